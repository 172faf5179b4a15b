// The context menu of a bank slot in the bank lists.
#include "app/PopupMenus.h"

#include "app/MenuTreePopup.h"
#include "app/core/Bank_Module.h"
#include "app/core/CommandDispatch.h"
#include "app/core/MenuTree.h"
#include "banks/BankListHooks.h"
#include "library/Library_Class.h"
#include "library/NewLibrary_Module.h"

#include <QCursor>

namespace ModPop {

namespace {

// The tags the entries carry.
enum Tag : qint64 { CopyTag = 1, PasteTag = 2, RenameTag = 4, SaveTag = 5, LoadTag = 6, InitializeTag = 7, ExchangeTag = 77 };

} // namespace

void ProgBankMenu(const QString &name, qint64 bank, qint64 program)
{
    const QString trimmed = name.trimmed();
    MenuNode root;
    root.children.push_back(MenuNode::entry(QStringLiteral("Copy ") + trimmed, CopyTag));
    const Library_Class *library = NewLibrary_Module::PLIB.get();
    if (library && !library->Copy_RangeString(false).isEmpty())
        root.children.push_back(MenuNode::entry(QStringLiteral("Paste ") + library->Copy_RangeString(true), PasteTag));
    // This slot is the exchange's second slot from now on, whatever is chosen.
    Bank_Module::Exchange_SetSource_B(int(bank), int(program));
    if (Bank_Module::is_Exchange_Ready())
        root.children.push_back(MenuNode::entry(Bank_Module::ExchangeTwoProgNames(), ExchangeTag));
    root.children.push_back(MenuNode::entry(QStringLiteral("Rename ") + trimmed, RenameTag));
    root.children.push_back(MenuNode::separatorLine());
    root.children.push_back(MenuNode::entry(QStringLiteral("Save ") + trimmed, SaveTag));
    root.children.push_back(MenuNode::entry(QStringLiteral("Load Program"), LoadTag));
    root.children.push_back(MenuNode::separatorLine());
    root.children.push_back(MenuNode::entry(QStringLiteral("Initialize "), InitializeTag));

    const std::optional<qint64> chosen = MenuTreePopup::exec(root, QCursor::pos());
    if (!chosen)
        return;
    switch (*chosen) {
    case CopyTag: ProgramListMenu(ProgramCommand::CopySlot, bank, program); break;
    case PasteTag: ProgramListMenu(ProgramCommand::PasteToBank, bank, program); break;
    case ExchangeTag:
        // The slots may have changed while the menu was open.
        if (Bank_Module::is_Exchange_Ready())
            Bank_Module::Exchange_Execute();
        break;
    case RenameTag: ProgramListMenu(ProgramCommand::RenameSlot, bank, program); break;
    case SaveTag: ProgramListMenu(ProgramCommand::SaveSlot, bank, program); break;
    case LoadTag: ProgramListMenu(ProgramCommand::LoadSlot, bank, program); break;
    case InitializeTag: ProgramListMenu(ProgramCommand::InitializeSlot, bank, program); break;
    default: break;
    }
}

void installProgBankMenu()
{
    BankListHooks::ProgBankMenu = [](const QString &name, int bank, int program) { ProgBankMenu(name, bank, program); };
}

} // namespace ModPop
