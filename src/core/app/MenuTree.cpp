/*
 * Counts choosable leaves recursively, skipping separators and disabled entries, including a
 * disabled submenu with everything under it.
 */
#include "core/app/MenuTree.h"

qsizetype MenuNode::choosableCount() const
{
    qsizetype n = 0;
    for (const MenuNode &child : children) {
        if (child.separator || !child.enabled)
            continue;
        n += child.children.empty() ? 1 : child.choosableCount();
    }
    return n;
}
