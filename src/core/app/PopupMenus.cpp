/*
 * Builds the data trees of the list and category pop-ups and maps a chosen tag back to its list
 * position.
 */
#include "core/app/PopupMenus.h"

namespace Program_Module {

MenuNode PopMenuTree(const QStringList &items)
{
    MenuNode root;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString &text = items.at(i);
        if (text == QLatin1String("-"))
            root.children.push_back(MenuNode::separatorLine());
        else if (!text.isEmpty())
            root.children.push_back(MenuNode::entry(text, i + 1));
    }
    return root;
}

qint64 PopMenuResult(std::optional<qint64> chosenTag)
{
    // Tags start at 1 so that 0 can mean no entry: the item at position 3 is tagged 4 and gives
    // back 3.
    if (!chosenTag || *chosenTag == 0)
        return -1;
    return *chosenTag - 1;
}

} // namespace Program_Module

namespace Declaration_Module {

MenuNode CategoryMenuTree(const QStringList &categoryNames)
{
    MenuNode root;
    // There are always 26 entries; a missing name gives an entry with empty text, still tagged
    // with its number.
    for (qint64 c = 0; c <= 25; ++c) {
        const QString name = c < categoryNames.size() ? categoryNames.at(c) : QString();
        root.children.push_back(MenuNode::entry(name, c));
    }
    return root;
}

} // namespace Declaration_Module
