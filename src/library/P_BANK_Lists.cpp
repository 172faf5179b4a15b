// The bank manager's two lists: their answers, program drags out of and onto them, and the two
// arrows that copy between the bank and the library.
#include "core/app/Session.h"
#include "library/P_BANK.h"

#include "controls/MesQ.h"
#include "controls/Miscellinous.h"
#include "controls/drag_Class_Prg.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Declaration_Module_TopKids.h"
#include "core/app/UserMessage.h"
#include "banks/ListBox_Prog_Class.h"
#include "core/files/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "core/midi/Program_Module.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"

#include <algorithm>

// This answers from the bank list, not the library list: the first selected bank row, or -1 when
// no row is selected.
qint64 P_BANK::LibGrid_getCurProgram() const
{
    const QList<int> rows = m_PrgGrid->get_Selected();
    return rows.isEmpty() ? -1 : rows.first();
}

bool P_BANK::PrgGrid_DragRow(QDrag &drag, int row)
{
    drag_Class_Prg *manager = Miscellinous::DRAG_P().get();
    // The drag is tagged as the bank manager's, with the current bank and row; it is false when
    // there is no drag manager.
    return manager
        && manager->drag_row_PRG(*m_PrgGrid, drag, drag_Class_Prg::TagBankManager, session().slot.Cur_SBn, row);
}

bool P_BANK::PrgGrid_DragOver(int x, int y)
{
    // This only tells the drag manager which row of the current bank is under the pointer, and it
    // always answers false.
    if (drag_Class_Prg *manager = Miscellinous::DRAG_P().get())
        manager->Source_B(session().slot.Cur_SBn, m_PrgGrid->RowAt(QPoint(x, y)), m_PrgGrid);
    return false;
}

void P_BANK::PrgGrid_DropObject(const QMimeData &item)
{
    if (drag_Class_Prg *manager = Miscellinous::DRAG_P().get())
        manager->drop_toBanks(*m_PrgGrid, item, session().slot.Cur_SBn, drag_Class_Prg::TagBankManager);
}

bool P_BANK::LibGrid_DragRow(QDrag &drag, qint64 row)
{
    drag_Class_Prg *manager = Miscellinous::DRAG_P().get();
    const Library_Class *library = NewLibrary_Module::PLIB().get();
    // A library drag carries the current category and the row; it is false without a manager or a
    // library.
    return manager && library && manager->drag_row_LIBLIST(drag, *m_LibGrid, library->Current_Cat, int(row));
}

bool P_BANK::LibGrid_DragOver(int x, int y)
{
    drag_Class_Prg *manager = Miscellinous::DRAG_P().get();
    const Library_Class *library = NewLibrary_Module::PLIB().get();
    if (manager && library)
        manager->Source_B(library->Current_Cat, m_LibGrid->RowAt(QPoint(x, y)), m_LibGrid);
    return false;
}

void P_BANK::LibGrid_DropObject(const QMimeData &item)
{
    drag_Class_Prg *manager = Miscellinous::DRAG_P().get();
    const Library_Class *library = NewLibrary_Module::PLIB().get();
    if (manager && library)
        manager->drop_toLibList(item, library->Current_Cat, drag_Class_Prg::TagLibrary, m_LibGrid);
}

void P_BANK::RefreshLibList() { m_LibGrid->RefreshMe(); }

void P_BANK::fun_MoveFromCurCatToOtherCat(qint64 category) { m_LibGrid->fun_MoveFromCurCatToOtherCat(category); }

void P_BANK::but_ARROW_toLib_Action()
{
    // assertSelected gates the copy; Add_FromBankToLib itself returns on an empty selection or a
    // bank out of range.
    if (m_PrgGrid->assertSelected())
        Add_FromBankToLib();
}

void P_BANK::Add_FromBankToLib()
{
    const int bank = session().slot.Cur_SBn;
    const QList<int> selected = m_PrgGrid->get_Selected();
    if (selected.isEmpty() || bank < 0 || bank >= ProgramLayout::Banks)
        return;
    // A single program is added without any question, into the category read from its own data.
    if (selected.size() == 1) {
        // A copy: reading the category never touches the slot.
        V2_program program;
        program.SetData(Declaration_Module::V2_PROG()[size_t(bank)][size_t(selected.first())].image());
        m_LibGrid->fun_Add_Program(program.image(), program.Cat());
        return;
    }
    // Cancel stops the copy; OK passes -1 and NO passes 0 as the category argument of the bulk
    // add.
    const ZZZZZ::Answer answer =
        ZZZZZ::MOKBox(QStringLiteral("Sort programs into corresponding library categories?"), true, true, true);
    if (answer == ZZZZZ::Answer::Cancel)
        return;
    QList<qint64> rows;
    // The bulk add takes 64-bit rows, so the int rows are widened one by one.
    for (int row : selected)
        rows.append(row);
    m_LibGrid->fun_Add_ProgramsFromBankToLIB(rows, bank, answer == ZZZZZ::Answer::OK ? -1 : 0);
}

void P_BANK::but_ARROW_toBank_Action() { m_LibGrid->fun_WriteProgramsFromLib(); }

void P_BANK::CopyFromTopToLib()
{
    using namespace Declaration_Module;
    // The count is capped by the size of the kept list, so a count larger than the list never
    // reads past its end.
    const qint64 count = std::min<qint64>(TopKidsCount(), qint64(TopKids().size()));
    Library_Class *lib = NewLibrary_Module::PLIB().get();
    // The generator window must exist, as well as at least one kept program and a library;
    // otherwise only the notice appears.
    if (!Win_GENE() || count <= 0 || !lib) {
        UserMessage::show(QStringLiteral("Nothing to paste!"));
        return;
    }
    // Copies into the category shown; the kept programs themselves stay as they are.
    const qint64 category = lib->Current_Cat;
    for (qint64 i = 0; i < count; ++i) {
        const QByteArray &image = TopKids()[size_t(i)].image();
        // Images of any other size, an empty one among them, are skipped without a notice.
        if (image.size() == ProgramLayout::ImageSize)
            lib->AddItem(image, category);
    }
    DISPLAY_CATS();
    // The window is brought forward so that the pasted programs can be seen.
    ShowMe();
}
