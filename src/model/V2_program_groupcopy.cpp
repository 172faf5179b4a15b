// Copy and paste of one parameter group of a layer through the group clipboard, and the
// group panel's pop-up that offers them.
#include "model/ProgramLayout.h"
#include "model/V2_program.h"

#include "app/core/Declaration_Module.h"
#include "app/core/MenuPresenter.h"
#include "model/CopyGroupClass.h"
#include "model/Ver_2_Module.h"
#include "model/Ver_2_Module_Switches.h"
#include "model/newUpdateModule.h"

namespace {

// Only these parameter indexes take part in a group copy, whatever the panel shows.
constexpr int LastMember = 140;
// Groups above this have no clipboard use.
constexpr qint64 LastCopyGroup = 18;

enum MenuTag : qint64 { CopyTag = 1, PasteTag = 2, SyncTag = 3 };

bool hasSlot(qint64 group) { return group >= 0 && group <= LastCopyGroup; }

// The parameter indexes of a group among 0-140, ascending.
QList<int> members(qint64 group)
{
    QList<int> indexes;
    for (int i = 0; i <= LastMember; ++i) {
        if (Ver_2_Module::ParV[i] && Ver_2_Module::ParV[i]->Group == group)
            indexes.append(i);
    }
    return indexes;
}

QString groupName(qint64 group)
{
    if (group < 0 || group >= qint64(Ver_2_Module::GrpName.size()))
        return QString();
    return Ver_2_Module::GrpName[group];
}

} // namespace

bool V2_program::Group_FilterCopyOK(qint64 group) const
{
    switch (group) {
    case 12: case 15: case 16: case 17: case 18:
        return false;
    default:
        return true;
    }
}

MenuNode V2_program::Group_MenuTree(qint64 group) const
{
    MenuNode root;
    // Groups without a clipboard slot offer nothing either: copy and paste could not work.
    if (!Group_FilterCopyOK(group) || !hasSlot(group) || group < 1)
        return root;
    const QString name = groupName(group);
    root.children.push_back(MenuNode::entry(QStringLiteral("Copy ") + name, CopyTag));
    MenuNode paste = MenuNode::entry(QStringLiteral("Paste ") + name, PasteTag);
    paste.enabled = V2_FunctionsModule::GroupCopy[group] != nullptr;
    root.children.push_back(paste);
    root.children.push_back(MenuNode::separatorLine());
    MenuNode sync = MenuNode::entry(QStringLiteral("Sync Layer Parameters"), SyncTag);
    sync.checked = Ver_2_Module::PAR_SYNC;
    root.children.push_back(sync);
    return root;
}

void V2_program::Group_PopParMenu(Layer layer, qint64 group, qint64 xOffset, qint64 /*y*/)
{
    const MenuNode menu = Group_MenuTree(group);
    if (menu.children.empty())
        return;
    switch (MenuPresenter::popUp(menu, int(xOffset))) {
    case CopyTag:
        Group_Copy(layer, group);
        break;
    case PasteTag:
        Group_Paste(layer, group);
        break;
    case SyncTag:
        Ver_2_Module::set_PAR_SYNC(!Ver_2_Module::PAR_SYNC);
        break;
    default:
        break;
    }
}

void V2_program::Group_Copy(Layer layer, qint64 group)
{
    if (!hasSlot(group))
        return;
    const qint64 offset = layerOffset(layer);
    QList<qint64> values;
    for (int i : members(group))
        values.append(byteAt(offset + i));
    auto copy = std::make_unique<CopyGroupClass>();
    copy->MakeCopy(values);
    V2_FunctionsModule::GroupCopy[group] = std::move(copy);
}

void V2_program::Group_Paste(Layer layer, qint64 group)
{
    if (!hasSlot(group) || !V2_FunctionsModule::GroupCopy[group])
        return;
    const CopyGroupClass &copy = *V2_FunctionsModule::GroupCopy[group];
    newUpdateModule::UNDO_PARAM.Add_Data(QStringLiteral("Paste ") + groupName(group));
    const qint64 offset = layerOffset(layer);
    qsizetype j = 0;
    for (int i : members(group)) {
        // The table decides the members at paste time; a shorter copy fills what it holds.
        if (j >= copy.Par.size())
            break;
        setByteAt(offset + i, int(copy.Par[j]));
        ++j;
    }
    Send_Edit(QString());
}
