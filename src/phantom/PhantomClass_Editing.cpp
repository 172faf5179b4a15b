/*
 * Carries out the phantom bank store's editing commands: storing the current edit program into a
 * slot, initializing, renaming and recategorizing programs, copying to and pasting from the
 * library's copy buffer, removing a bank, and the program list's context menu. Program commands
 * pick PHAN_P rows from phan_PROG or get_Selected(), redraw those rows, reselect them in
 * LIST_PROG, and then call readSelectionBack so phan_BANK and phan_PROG follow the highlight. Copy
 * and paste share state through NewLibrary_Module::PLIB()'s COPY_COUNT and COPY. Each context menu
 * entry carries a tag that EXE_PROG_menu maps back to one of these commands.
 */
#include "phantom/PhantomClass.h"

#include "controls/YesNoBox.h"
#include "core/app/Declaration_Module.h"
#include "core/app/MenuTree.h"
#include "core/app/UserMessage.h"
#include "controls/MenuTreePopup.h"
#include "controls/LibraryCategoryMenu.h"
#include "core/files/Library_Class.h"
#include "core/app/NewLibrary_Module.h"
#include "core/midi/ZUZ_MIDI_Module_Requesters.h"
#include "phantom/PhantomListRows.h"

#include <QCursor>
#include <QPoint>

#include <algorithm>

namespace {

// The rows the store's program list is told to select after an edit.
void selectProgramRun(QTableWidget *list, qint64 first, qint64 count)
{
    if (list)
        PhantomListRows::selectRun(*list, first, count);
}

// Returns empty text for a null list, a row outside the list, or a cell with no item.
QString listText(const QTableWidget *list, qint64 row, int column)
{
    if (!list || row < 0 || row >= list->rowCount())
        return {};
    const QTableWidgetItem *item = list->item(int(row), column);
    return item ? item->text() : QString();
}

} // namespace

// Both indices become the lowest highlighted row, or -1 when none is highlighted, so later
// commands act on what the user sees.
void PhantomClass::readSelectionBack()
{
    if (LIST_BANK)
        phan_BANK = PhantomListRows::first(*LIST_BANK);
    if (LIST_PROG)
        phan_PROG = PhantomListRows::first(*LIST_PROG);
}

bool PhantomClass::EXE_AddCurrentProg(const QByteArray &name, qint64 category, bool ask)
{
    if (!ACTIVE)
        return false;
    if (ask) {
        // The rows highlighted now are the destination, however they were chosen (a click on a
        // row's number or the arrow keys leave the remembered row as it was).
        readSelectionBack();
        if (uCount < 0 || (LIST_BANK && LIST_BANK->rowCount() == 0)) {
            UserMessage::show(QStringLiteral("No banks avaiable!"));
            return false;
        }
        // The silent path skips the messages but rejects the same bad destinations.
        if (!bankInStore(phan_BANK) || phan_PROG < 0 || phan_PROG >= Programs) {
            UserMessage::show(QStringLiteral("Select program destination."));
            return false;
        }
    } else if (!bankInStore(phan_BANK) || phan_PROG < 0 || phan_PROG >= Programs) {
        return false;
    }
    // The slot reference is taken only after the bank and program index have been checked.
    V2_program &slot = PHAN_P[size_t(phan_PROG)];
    if (ask) {
        V2_program initial;
        initial.INITIALIZE();
        // Letter case counts: only the initial program's own name needs no question.
        if (initial.trimName() != slot.trimName()
            && App::askYesNoCancel(QStringLiteral("Replace ") + slot.trimName() + QLatin1Char('?')) != App::Answer::Yes)
            return false;
    }
    // The name and category are written into the shared edit program first, and its whole image is
    // then copied into the slot.
    Declaration_Module::EVL_EDIT().SetNameA(name);
    Declaration_Module::EVL_EDIT().SetCat(category);
    slot.SetData(Declaration_Module::EVL_EDIT().image());
    const qint64 row = phan_PROG;
    writeRow(row);
    selectProgramRun(LIST_PROG, row, 1);
    readSelectionBack();
    return true;
}

void PhantomClass::menu_EditAddCurrentProgram()
{
    // This only sends the dump request through ZUZ_MIDI_Module; nothing is written to the store
    // here.
    ZUZ_MIDI_Module::req_DUMP_toPHAN();
}

void PhantomClass::EXE_InitializePhantom()
{
    if (!ACTIVE || !assert_BP())
        return;
    const QList<int> rows = get_Selected();
    // The reselection starts at phan_PROG and spans as many rows as were initialized.
    const qint64 first = phan_PROG;
    for (int row : rows) {
        PHAN_P[size_t(row)].INITIALIZE();
        Update_Row(row);
    }
    selectProgramRun(LIST_PROG, first, rows.size());
    readSelectionBack();
}

void PhantomClass::menu_EditInitialize()
{
    EXE_InitializePhantom();
}

void PhantomClass::EXE_renamePhantomRow(qint64 row)
{
    if (row < 0 || row >= Programs)
        return;
    // The new name is the list's name-column text, which is empty when the row has no item.
    PHAN_P[size_t(row)].SetNameA(listText(LIST_PROG, row, 1));
    // The row is redrawn only while the store is active and a bank is selected.
    if (ACTIVE && LIST_BANK && PhantomListRows::first(*LIST_BANK) >= 0)
        Update_Row(row);
}

void PhantomClass::EXE_ChangeCategory()
{
    if (!ACTIVE || !assert_BP() || !NewLibrary_Module::PLIB())
        return;
    const qint64 category = LibraryCategoryMenu::pop_Category(*NewLibrary_Module::PLIB());
    // A negative result means the category menu was dismissed, and nothing changes.
    if (category < 0)
        return;
    const qint64 row = phan_PROG;
    PHAN_P[size_t(row)].SetCat(category);
    Update_Row(row);
    selectProgramRun(LIST_PROG, row, 1);
    readSelectionBack();
}

void PhantomClass::EXE_CopyFromPhantom()
{
    if (!assert_BP() || !NewLibrary_Module::PLIB())
        return;
    Library_Class &library = *NewLibrary_Module::PLIB();
    // The copy buffer is emptied first, so a copy replaces earlier contents instead of adding to
    // them. Unlike paste, copying does not require ACTIVE.
    library.COPY_COUNT = 0;
    for (int row : get_Selected())
        library.copy_Add_OneProgram(PHAN_P[size_t(row)], false);
}

void PhantomClass::menu_EditCopyX()
{
    EXE_CopyFromPhantom();
}

void PhantomClass::EXE_PasteToPhantom()
{
    if (!ACTIVE || !assert_BP() || !NewLibrary_Module::PLIB() || NewLibrary_Module::PLIB()->COPY_COUNT <= 0)
        return;
    const Library_Class &library = *NewLibrary_Module::PLIB();
    const qint64 first = phan_PROG;
    qint64 target = first;
    // Pasting stops at whichever comes first: the buffer's count, its real size, or the end of the
    // bank. For example, with phan_PROG two below Programs and five programs copied, only two are
    // pasted and the reselection covers those two rows.
    const qint64 count = std::min<qint64>(library.COPY_COUNT, qint64(library.COPY.size()));
    for (qint64 i = 0; i < count && target < Programs; ++i, ++target) {
        PHAN_P[size_t(target)].CopyFrom(library.COPY[size_t(i)]);
        Update_Row(target);
    }
    selectProgramRun(LIST_PROG, first, target - first);
    readSelectionBack();
}

void PhantomClass::menu_EditPaste()
{
    EXE_PasteToPhantom();
}

QString PhantomClass::String_PhantomRange(qint64 first, qint64 last) const
{
    first = std::clamp<qint64>(first, 0, Programs - 1);
    last = std::clamp<qint64>(last, 0, Programs - 1);
    // Each part is the row's formatted number, two spaces, and its trimmed name.
    const auto part = [this](qint64 row) {
        return FormatPhan(row) + QStringLiteral("  ") + PHAN_P[size_t(row)].trimName();
    };
    if (first == last)
        return part(first);
    // Adjacent rows read "A and B"; any wider range reads "A... to B".
    if (last == first + 1)
        return part(first).trimmed() + QStringLiteral(" and ") + part(last).trimmed();
    return part(first).trimmed() + QStringLiteral("... to ") + part(last).trimmed();
}

void PhantomClass::menu_EditClearBank()
{
    if (!ACTIVE || !LIST_BANK)
        return;
    const qint64 bank = PhantomListRows::first(*LIST_BANK);
    if (!bankInStore(bank))
        return;
    // Every bank above the removed one moves down one place. uCount is the highest used bank
    // index, so the slot at uCount becomes the empty leftover.
    for (qint64 i = bank; i < uCount; ++i) {
        DATA[size_t(i)] = DATA[size_t(i + 1)];
        BANK_NAME[size_t(i)] = BANK_NAME[size_t(i + 1)];
    }
    DATA[size_t(uCount)].clear();
    BANK_NAME[size_t(uCount)].clear();
    --uCount;
    phan_BANK = bank;
    populate(LIST_BANK, LIST_PROG);
    // When the last bank has gone (uCount below 0), the program list is emptied and no program is
    // current.
    if (uCount < 0 && LIST_PROG) {
        LIST_PROG->setRowCount(0);
        phan_PROG = -1;
    }
}

void PhantomClass::EXE_renamePhantomBank(qint64 row)
{
    if (!ACTIVE || !LIST_BANK || PhantomListRows::first(*LIST_BANK) < 0 || !bankInStore(row)
        || row >= LIST_BANK->rowCount())
        return;
    // The bank name is the list's edited text, stored as UTF-8.
    BANK_NAME[size_t(row)] = listText(LIST_BANK, row, 1).toUtf8();
}

void PhantomClass::menu_EditAddIntializedbank()
{
    if (ACTIVE)
        EXE_AddInitializedBank();
}

// ---- The program list's context menu ----

MenuNode PhantomClass::PROG_Popmenu()
{
    MenuNode root;
    // An empty menu makes construct_PROG_Popmenu show nothing.
    if (!assert_BP())
        return root;
    const QList<int> rows = get_Selected();
    const qint64 first = rows.isEmpty() ? phan_PROG : rows.first();
    const qint64 last = rows.isEmpty() ? phan_PROG : rows.last();
    // Single-row labels use phan_PROG's name, even when the selection's first row differs.
    const QString name = QString::fromUtf8(PHAN_P[size_t(phan_PROG)].Name());
    const bool one = rows.size() <= 1;
    root.children.push_back(MenuNode::entry(QStringLiteral("Add Current Program "), 5));
    root.children.push_back(MenuNode::entry(one ? QStringLiteral("Copy ") + name
                                                : QStringLiteral("Copy: ") + String_PhantomRange(first, last),
                                            1));
    // The Paste entry appears only while the copy buffer holds programs. A multi-program paste
    // label joins the first and last copied names.
    if (NewLibrary_Module::PLIB() && NewLibrary_Module::PLIB()->COPY_COUNT > 0 && !NewLibrary_Module::PLIB()->COPY.empty()) {
        const Library_Class &library = *NewLibrary_Module::PLIB();
        const qint64 count = std::min<qint64>(library.COPY_COUNT, qint64(library.COPY.size()));
        QString paste = QStringLiteral("Paste ") + library.COPY[0].trimName();
        if (count > 1)
            paste += QStringLiteral("...") + library.COPY[size_t(count - 1)].trimName();
        root.children.push_back(MenuNode::entry(paste, 2));
    }
    root.children.push_back(MenuNode::separatorLine());
    root.children.push_back(MenuNode::entry(one ? QStringLiteral("Initialize ") + name
                                                : QStringLiteral("Initialize: ") + String_PhantomRange(first, last),
                                            4));
    return root;
}

void PhantomClass::construct_PROG_Popmenu(int x, int y)
{
    const MenuNode menu = PROG_Popmenu();
    if (menu.children.empty())
        return;
    if (const std::optional<qint64> tag = MenuTreePopup::exec(menu, QPoint(x, y)))
        EXE_PROG_menu(int(*tag));
}

void PhantomClass::EXE_PROG_menu(int tag)
{
    if (!assert_BP())
        return;
    // These tags match the numbers given to the entries in PROG_Popmenu.
    switch (tag) {
    case 1:
        EXE_CopyFromPhantom();
        break;
    case 2:
        EXE_PasteToPhantom();
        break;
    case 4:
        EXE_InitializePhantom();
        break;
    case 5:
        ZUZ_MIDI_Module::req_DUMP_toPHAN();
        break;
    default:
        break;
    }
}
