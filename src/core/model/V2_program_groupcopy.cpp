// Copy and paste of one parameter group of a layer through the group clipboard, and the items
// of the group panel's pop-up that offers them (EditBuffer pops it up and pastes).
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"

#include "core/app/Declaration_Module.h"
#include "core/model/CopyGroupClass.h"
#include "core/model/EditBuffer.h"
#include "core/model/PanelGroup.h"
#include "core/model/Ver_2_Module.h"
#include "core/model/Ver_2_Module_Switches.h"

namespace {

// Only these parameter indexes take part in a group copy, whatever the panel shows.
constexpr int LastMember = 140;

bool hasSlot(qint64 group) { return group >= 0 && group <= PanelGroup::LastNamed; }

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

} // namespace

QString V2_program::Group_Name(qint64 group)
{
    if (group < 0 || group >= qint64(Ver_2_Module::GrpName.size()))
        return QString();
    return Ver_2_Module::GrpName[group];
}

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
    const QString name = Group_Name(group);
    root.children.push_back(MenuNode::entry(QStringLiteral("Copy ") + name, GroupCopyTag));
    MenuNode paste = MenuNode::entry(QStringLiteral("Paste ") + name, GroupPasteTag);
    paste.enabled = V2_FunctionsModule::GroupCopy()[group] != nullptr;
    root.children.push_back(paste);
    root.children.push_back(MenuNode::separatorLine());
    MenuNode sync = MenuNode::entry(QStringLiteral("Sync Layer Parameters"), GroupSyncTag);
    sync.checked = Ver_2_Module::PAR_SYNC();
    root.children.push_back(sync);
    return root;
}

void V2_program::Group_PopParMenu(Layer layer, qint64 group, qint64 xOffset)
{
    EditBuffer::popGroupMenu(*this, layer, group, xOffset);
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
    V2_FunctionsModule::GroupCopy()[group] = std::move(copy);
}

void V2_program::Group_Paste(Layer layer, qint64 group) { EditBuffer::pasteGroup(*this, layer, group); }

bool V2_program::Group_HasCopy(qint64 group)
{
    return hasSlot(group) && V2_FunctionsModule::GroupCopy()[group] != nullptr;
}

void V2_program::Group_WriteCopy(Layer layer, qint64 group)
{
    if (!Group_HasCopy(group))
        return;
    const CopyGroupClass &copy = *V2_FunctionsModule::GroupCopy()[group];
    const qint64 offset = layerOffset(layer);
    qsizetype j = 0;
    for (int i : members(group)) {
        // The table decides the members at paste time; a shorter copy fills what it holds.
        if (j >= copy.Par.size())
            break;
        setByteAt(offset + i, int(copy.Par[j]));
        ++j;
    }
}
