/*
 * Builds the pop-up menus for value fields and shows them. A destination or source tree puts value
 * 0 first as a plain entry, then headed submenus over runs of consecutive values, then any loose
 * values; every other type gets a flat list of its SndValDes texts. Each entry carries its value,
 * and the Menu_ functions hand the tree to MenuPresenter at the given x offset and return whatever
 * it returns. ParameterMenuTree and Menu_Parameter pick the same tree for types 77, 7 and 17.
 */
#include "core/model/Ver_2_Module_ValueMenus.h"

#include "core/app/Declaration_Module.h"
#include "core/app/MenuPresenter.h"
#include "core/model/Ver_2_Module_ValueTexts.h"

namespace Ver_2_Module {

namespace {

constexpr qint64 kLastListedValue = 100;
constexpr qint64 kSeqSlewValue = 53;

using TextOf = QString (*)(qint64);

// Adds one entry per value from first to last, both included, each showing text(v). A first above
// last adds nothing, and 49 to 49 adds exactly one entry.
void appendEntries(MenuNode &menu, TextOf text, qint64 first, qint64 last)
{
    for (qint64 v = first; v <= last; ++v)
        menu.children.push_back(MenuNode::entry(text(v), v));
}

// The heading is only the submenu's text; the values inside come from the same inclusive range.
MenuNode submenu(const char *heading, TextOf text, qint64 first, qint64 last)
{
    MenuNode group;
    group.text = QString::fromLatin1(heading);
    appendEntries(group, text, first, last);
    return group;
}

// MenuPresenter takes an int, so the offset is narrowed here.
qint64 popUpMenu(const MenuNode &tree, qint64 xOffset)
{
    return MenuPresenter::popUp(tree, static_cast<int>(xOffset));
}

} // namespace

MenuNode DestinationMenuTree(bool withSlew)
{
    MenuNode root;
    // Children show in the order they are pushed, so "Off" (value 0) stays loose at the top rather
    // than inside a submenu.
    appendEntries(root, ValDes_Destination, 0, 0);

    // Value 49 is appended after 1-9, so the oscillator submenu is not in numeric order, and
    // EFFECT starts at 50.
    MenuNode oscillators = submenu("OSCILLATORS", ValDes_Destination, 1, 9);
    appendEntries(oscillators, ValDes_Destination, 49, 49);  // "Osc Slop" sits with the oscillators
    root.children.push_back(oscillators);

    root.children.push_back(submenu("FILTERS", ValDes_Destination, 10, 12));
    root.children.push_back(submenu("VCA", ValDes_Destination, 13, 14));
    root.children.push_back(submenu("LFO", ValDes_Destination, 15, 24));
    root.children.push_back(submenu("ENVELOPE", ValDes_Destination, 25, 40));
    root.children.push_back(submenu("MOD AMOUNT", ValDes_Destination, 41, 48));
    root.children.push_back(submenu("EFFECT", ValDes_Destination, 50, 52));
    // 53 is one past the last destination text (0-52), so the slew item is a loose last entry.
    if (withSlew)
        root.children.push_back(MenuNode::entry(QStringLiteral("Sequencer Slew"), kSeqSlewValue));
    return root;
}

MenuNode SourcesMenuTree()
{
    MenuNode root;
    appendEntries(root, ValDes_Sources, 0, 0);
    root.children.push_back(submenu("SEQ TRACK", ValDes_Sources, 1, 4));
    root.children.push_back(submenu("LFO", ValDes_Sources, 5, 8));
    root.children.push_back(submenu("ENVELOPES", ValDes_Sources, 9, 11));
    root.children.push_back(submenu("CONTROLS", ValDes_Sources, 12, 18));
    // Values 19-22 go loose at the root, after the CONTROLS submenu.
    appendEntries(root, ValDes_Sources, 19, 22);
    return root;
}

MenuNode ParameterMenuTree(qint64 type)
{
    if (type == 77)
        return DestinationMenuTree(true);
    if (type == 7)
        return DestinationMenuTree(false);
    if (type == 17)
        return SourcesMenuTree();

    // The list ends before the first value without a text.
    MenuNode root;
    // With type 2, values 0-4 have texts and 5 is empty, so the list has 5 entries. Type 0 texts
    // are never empty, so it lists all 101 values 0-100.
    for (qint64 v = 0; v <= kLastListedValue; ++v) {
        const QString text = SndValDes(type, v);
        if (text.isEmpty())
            break;
        root.children.push_back(MenuNode::entry(text, v));
    }
    return root;
}

qint64 Menu_Destination(qint64 xOffset, bool withSlew)
{
    return popUpMenu(DestinationMenuTree(withSlew), xOffset);
}

qint64 Menu_Sources(qint64 xOffset)
{
    return popUpMenu(SourcesMenuTree(), xOffset);
}

qint64 Menu_Parameter(qint64 type, qint64 xOffset)
{
    if (type == 77)
        return Menu_Destination(xOffset, true);
    if (type == 7)
        return Menu_Destination(xOffset, false);
    if (type == 17)
        return Menu_Sources(xOffset);
    // Any type other than the three checked above gets the flat list.
    return popUpMenu(ParameterMenuTree(type), xOffset);
}

} // namespace Ver_2_Module
