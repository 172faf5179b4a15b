// The context menu of a bank slot in the bank lists.
#include "app/ModPop_ProgBankMenu.h"

#include "core/app/Bank_Module.h"
#include "core/app/CommandDispatch.h"
#include "core/app/Declaration_Module.h"
#include "core/app/MenuTree.h"
#include "core/app/NewLibrary_Module.h"
#include "controls/MenuTreePopup.h"
#include "core/files/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "core/model/ProgramLayout.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

namespace ModPop {

namespace {

// The tags the entries carry.
enum Tag : qint64 { CopyTag = 1, PasteTag = 2, RenameTag = 4, SaveTag = 5, LoadTag = 6, InitializeTag = 7, ExchangeTag = 77 };

// The entries that name the slot's program, with the text before the name.
constexpr std::pair<Tag, const char *> NamingEntries[] = {{CopyTag, "Copy "}, {RenameTag, "Rename "}, {SaveTag, "Save "}};

// An entry's text that names the program.
QString namingText(Tag tag, const QString &name)
{
    for (const auto &[entry, text] : NamingEntries) {
        if (entry == tag)
            return QString::fromLatin1(text) + name;
    }
    return name;
}

// Keeps the entries that name the slot's program up to date while the menu is open: the
// right-click that opened it also asked the instrument for that program, whose answer may
// change the slot after the menu was filled.
void followSlotName(QMenu &menu, qint64 bank, qint64 program)
{
    auto refresher = std::make_shared<NewLibrary_Module::ListRegistration>(
        NewLibrary_Module::addBankListRefresher([&menu, bank, program](int refreshed) {
        if (refreshed != bank || bank < 0 || bank >= ProgramLayout::Banks || program < 0
            || program >= ProgramLayout::ProgramsPerBank)
            return;
        const QString name = Declaration_Module::V2_PROG()[size_t(bank)][size_t(program)].trimName();
        for (QAction *action : menu.actions()) {
            for (const auto &entry : NamingEntries) {
                if (action->data().isValid() && action->data().value<qint64>() == entry.first)
                    action->setText(namingText(entry.first, name));
            }
        }
    }));
    QObject::connect(&menu, &QObject::destroyed, [refresher] { refresher->reset(); });
}

} // namespace

void ProgBankMenu(const QString &name, qint64 bank, qint64 program)
{
    const QString trimmed = name.trimmed();
    MenuNode root;
    root.children.push_back(MenuNode::entry(namingText(CopyTag, trimmed), CopyTag));
    const Library_Class *library = NewLibrary_Module::PLIB().get();
    if (library && !library->Copy_RangeString(false).isEmpty())
        root.children.push_back(MenuNode::entry(QStringLiteral("Paste ") + library->Copy_RangeString(true), PasteTag));
    // This slot is the exchange's second slot from now on, whatever is chosen.
    Bank_Module::Exchange_SetSource_B(int(bank), int(program));
    if (Bank_Module::is_Exchange_Ready())
        root.children.push_back(MenuNode::entry(Bank_Module::ExchangeTwoProgNames(), ExchangeTag));
    root.children.push_back(MenuNode::entry(namingText(RenameTag, trimmed), RenameTag));
    root.children.push_back(MenuNode::separatorLine());
    root.children.push_back(MenuNode::entry(namingText(SaveTag, trimmed), SaveTag));
    root.children.push_back(MenuNode::entry(QStringLiteral("Load Program"), LoadTag));
    root.children.push_back(MenuNode::separatorLine());
    root.children.push_back(MenuNode::entry(QStringLiteral("Initialize "), InitializeTag));

    const std::optional<qint64> chosen =
        MenuTreePopup::exec(root, QCursor::pos(), [bank, program](QMenu &menu) { followSlotName(menu, bank, program); });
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

} // namespace ModPop
