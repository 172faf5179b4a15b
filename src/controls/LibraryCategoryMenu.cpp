/*
 * Builds a menu from the library's first NamedCategories labels, pops it up at the mouse pointer
 * and returns whatever Program_Module::PopMenu answers.
 */
#include "controls/LibraryCategoryMenu.h"

#include "controls/PopupMenus.h"
#include "core/files/Library_Class.h"

#include <QCursor>
#include <QStringList>

namespace LibraryCategoryMenu {

qint64 pop_Category(const Library_Class &library)
{
    QStringList names;
    for (int c = 0; c < Library_Class::NamedCategories; ++c)
        names << library.Cat_Label[size_t(c)];
    const QPoint at = QCursor::pos();
    return Program_Module::PopMenu(names, at.x(), at.y());
}

} // namespace LibraryCategoryMenu
