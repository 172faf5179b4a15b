/*
 * A table view of the current bank's program slots, where row r is slot (session().slot.Cur_SBn,
 * r) and is drawn from the bank store each time it is painted. Selection changes go through
 * Event_Change to Action. Action records the row in session().slot.Cur_SPr and then either selects
 * the bank program or, when the owner's isAUTO answers true, sends the stored program as the edit
 * program. A right click builds the menu from PopUpItems and dispatches the chosen place to the
 * EXE_ commands, and a double click renames. Owner hooks are std::function members, and repaints
 * come from two library registrations held for the view's lifetime.
 */
#include "banks/ListBox_Prog_Class.h"

#include "controls/PopupMenus.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Declarations.h"
#include "core/app/NewLibrary_Module.h"
#include "core/app/Session.h"
#include "controls/PROG_Lib_Module.h"
#include "banks/Program_Module_Selection.h"
#include "banks/renwin.h"
#include "controls/ProgramRows.h"
#include "core/files/Library_Class.h"
#include "core/midi/Program_Module.h"
#include "core/midi/ZZZZZ_ProgramSend.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"

#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionViewItem>

namespace {

// Every use of Cur_SBn as an index is checked here first: a bank is valid only in 0 to Banks-1.
bool validBank(int bank) { return bank >= 0 && bank < ProgramLayout::Banks; }

// Indexes the store with no range check, so callers check the bank and the row beforehand.
V2_program &slotProgram(int row)
{
    return Declaration_Module::V2_PROG()[size_t(session().slot.Cur_SBn)][size_t(row)];
}

} // namespace

ListBox_Prog_Class::ListBox_Prog_Class(QWidget *parent) : ProgramTableView(parent)
{
    // Extended selection lets Copy and Initialize act on several rows at once.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Also runs for selections set from code, such as setListindex; only Declarations::GONOT stops
    // it.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { Event_Change(); });
    // Any change of a bank slot, and a new view mode, show at once.
    m_refresher = NewLibrary_Module::addBankListRefresher([this](int) { RefreshMe(); });
    // A new view mode changes the row height before the repaint, so rows are laid out at the new
    // size.
    m_viewModeListener = NewLibrary_Module::addViewModeListener([this](int mode) {
        setRowHeight(NewLibrary_Module::rowsHeightOfMode(mode));
        RefreshMe();
    });
}

ListBox_Prog_Class::~ListBox_Prog_Class()
{
    // Both registrations are released first, before any other part of the view is torn down.
    m_refresher.reset();
    m_viewModeListener.reset();
}

// Example: with rows 5 and 9 selected, a current row of 9 gives 9, while a current row of 2 (not
// selected) gives 5, the lowest selected row.
int ListBox_Prog_Class::ListIndex() const
{
    const QModelIndex current = selectionModel()->currentIndex();
    if (current.isValid() && selectionModel()->isRowSelected(current.row(), {}))
        return current.row();
    const QList<int> selected = get_Selected();
    return selected.isEmpty() ? -1 : selected.first();
}

void ListBox_Prog_Class::opened()
{
    // The order is owner setup, then row height, then the row count.
    if (OpenMe)
        OpenMe();
    setRowHeight(NewLibrary_Module::RowsHeight());
    setRows(Rows);
}

void ListBox_Prog_Class::Event_Change()
{
    if (Declarations::GONOT())
        return;
    // An empty list or no selection gives no Action, so a cleared selection leaves Cur_SPr as it
    // was.
    if (assertSelected())
        Action(ListIndex());
}

void ListBox_Prog_Class::Action(int row)
{
    if (row < 0 || row >= ListCount() || Declarations::GONOT() || !validBank(session().slot.Cur_SBn))
        return;
    // Cur_SPr is set before either branch, so a later audition of a damaged program still moves
    // it.
    session().slot.Cur_SPr = row;
    // An empty isAUTO counts as false, which means program selection.
    if (!(isAUTO && isAUTO())) {
        Program_Module::SelectBankProgram(session().slot.Cur_SBn, row);
        return;
    }
    // Audition: the instrument plays the stored program; the editor and the lists stay.
    V2_program &program = slotProgram(row);
    if (!program.OK())
        return;
    // The scope object is held until the send returns.
    Declarations::ApplyingScope applying;
    // A send that failed, or a damaged program, has been reported by the sender.
    (void)ZZZZZ::Send_Edit_Program(program, false);
}

QList<int> ListBox_Prog_Class::get_Selected() const { return selectedRowList(); }

bool ListBox_Prog_Class::assertSelected() const { return ListCount() > 0 && selectionModel()->hasSelection(); }

QString ListBox_Prog_Class::slotText(int row) const
{
    // The label is the formatted bank/program number, two spaces, then the trimmed program name.
    return Declaration_Module::FormatPrg(session().slot.Cur_SBn, row) + QStringLiteral("  ") + slotProgram(row).trimName();
}

QStringList ListBox_Prog_Class::PopUpItems() const
{
    // There are nine empty places; only the first four are filled, and an empty list comes back
    // when nothing is selected or the bank is invalid.
    QStringList items(9);
    const QList<int> selected = get_Selected();
    if (selected.isEmpty() || !validBank(session().slot.Cur_SBn))
        return items;
    const int bank = session().slot.Cur_SBn;
    // Several selected rows offer only Copy and Initialize, over the range first..last of the
    // ascending selection.
    if (selected.size() > 1) {
        const QString range = PROG_Lib_Module::String_ProgramRange(bank, selected.first(), bank, selected.last());
        items[0] = QStringLiteral("Copy: ") + range;
        items[3] = QStringLiteral("Initialize: ") + range;
        return items;
    }
    // A single row reads Cur_SPr, clamped to 0..Rows-1, which PopUp has already brought in line
    // with ListIndex.
    const int program = qBound(0, session().slot.Cur_SPr, Rows - 1);
    const QString text = slotText(program);
    items[0] = QStringLiteral("Copy: ") + text;
    const Library_Class *library = NewLibrary_Module::PLIB().get();
    // Paste is offered only while the library holds copied programs.
    if (library && library->COPY_COUNT > 0)
        items[1] = QStringLiteral("Paste: ") + library->Copy_RangeString(true);
    items[2] = QStringLiteral("Rename: ") + text;
    items[3] = QStringLiteral("Initialize: ") + text;
    return items;
}

bool ListBox_Prog_Class::PopUp(int x, int y)
{
    if (!assertSelected())
        return false;
    // If needed, the clicked row is selected first so the menu texts describe it; this can also
    // audition it.
    if (ListIndex() != session().slot.Cur_SPr)
        Action(ListIndex());
    const QStringList items = PopUpItems();
    // The menu position adds the parent's offset, the view's position in its parent and the click
    // point.
    const int left = (getParentLeft ? getParentLeft() : 0) + this->x() + x;
    const int top = (getParentTop ? getParentTop() : 0) + this->y() + y;
    // Places 0 to 3 map to the four commands; any other answer does nothing, and the call still
    // reports a menu as shown.
    switch (Program_Module::PopMenu(items, left, top)) {
    case 0: EXE_CopyFromBank(); break;
    case 1: EXE_PasteToBank(); break;
    case 2: EXE_RenameProgram(); break;
    case 3: EXE_InitializeInBank(); break;
    default: break;
    }
    return true;
}

void ListBox_Prog_Class::EXE_CopyFromBank()
{
    Library_Class *library = NewLibrary_Module::PLIB().get();
    if (!library || !validBank(session().slot.Cur_SBn))
        return;
    // The count is reset, so a copy replaces the library's buffer rather than adding to it.
    library->COPY_COUNT = 0;
    // Each entry is a copy of the program as it is now.
    for (int row : get_Selected())
        library->copy_Add_OneProgram(slotProgram(row), false);
}

void ListBox_Prog_Class::EXE_PasteToBank()
{
    const Library_Class *library = NewLibrary_Module::PLIB().get();
    if (!assertSelected() || !library || library->COPY_COUNT <= 0 || !validBank(session().slot.Cur_SBn))
        return;
    const int bank = session().slot.Cur_SBn;
    const int first = ListIndex();
    // The qint64 arithmetic keeps a large copy count from overflowing, and the last row is clipped
    // to the bank. Example: first 120 with 20 copied gives 139, clipped to 127.
    const int last = int(qMin(qint64(first) + library->COPY_COUNT - 1, qint64(Rows - 1)));
    QString title;
    QString question;
    // A single target row names the program; a range names only its first and last slots.
    if (first == last) {
        title = QStringLiteral("Write/Replace Program: ");
        question = Declaration_Module::FormatPrg(bank, first) + QStringLiteral(" ") + slotProgram(first).trimName()
            + QStringLiteral(" in the Bank?");
    } else {
        title = QStringLiteral("Write/Replace Programs: ");
        question = Declaration_Module::FormatPrg(bank, first) + QStringLiteral("  . . . ")
            + Declaration_Module::FormatPrg(bank, last) + QStringLiteral(" in the Bank?");
    }
    NewLibrary_Module::EXE_PasteToProgramBank(first, last, title, question, bank);
}

void ListBox_Prog_Class::EXE_RenameProgram()
{
    if (!assertSelected() || !validBank(session().slot.Cur_SBn))
        return;
    // Cur_SPr is brought in line with the selection before it is read.
    if (ListIndex() != session().slot.Cur_SPr)
        Action(ListIndex());
    const int bank = session().slot.Cur_SBn;
    const int program = session().slot.Cur_SPr;
    // The range is checked again because Action returns early without setting Cur_SPr.
    if (program < 0 || program >= Rows)
        return;
    renwin::instance()->Set_Rename(Declaration_Module::V2_PROG()[size_t(bank)][size_t(program)], bank, program,
                                   QStringLiteral("BN"));
}

void ListBox_Prog_Class::EXE_InitializeInBank()
{
    const QList<int> selected = get_Selected();
    if (selected.isEmpty() || !validBank(session().slot.Cur_SBn))
        return;
    const int bank = session().slot.Cur_SBn;
    QString title;
    QString question;
    if (selected.size() == 1) {
        title = QStringLiteral("Write/Replace Program: ");
        question = Declaration_Module::FormatPrg(bank, selected.first()) + QStringLiteral(" ")
            + slotProgram(selected.first()).trimName() + QStringLiteral(" in the Bank?");
    } else {
        title = QStringLiteral("Write/Replace Programs: ");
        question = Declaration_Module::FormatPrg(bank, selected.first()) + QStringLiteral("  . . . ")
            + Declaration_Module::FormatPrg(bank, selected.last()) + QStringLiteral(" in the Bank?");
    }
    // Only the selected rows are passed. Example: with rows 3 and 7 selected, the question names 3
    // . . . 7, but only slots 3 and 7 are listed.
    QList<qint64> slotNumbers;
    for (int row : selected)
        slotNumbers.append(row);
    NewLibrary_Module::EXE_Initialize_Programs_In_Bank(bank, title, question, slotNumbers);
}

void ListBox_Prog_Class::mousePressEvent(QMouseEvent *event)
{
    // A right click that shows a menu is not passed on; with nothing selected it falls through and
    // the base handler selects the row under the pointer.
    if (event->button() == Qt::RightButton) {
        const QPoint at = event->position().toPoint();
        // A shown menu takes the click: the selection it acts on stays as it was.
        if (PopUp(at.x(), at.y())) {
            event->accept();
            return;
        }
    }
    QTableView::mousePressEvent(event);
}

void ListBox_Prog_Class::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base handler runs first, so the selection and Cur_SPr follow the clicked row before the
    // rename.
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        EXE_RenameProgram();
}

void ListBox_Prog_Class::pointerEntered()
{
    if (MouseEnter)
        MouseEnter();
}

void ListBox_Prog_Class::setListindex(int row)
{
    // An out-of-range row, including -1, clears the selection.
    if (row < 0 || row >= ListCount()) {
        selectionModel()->clearSelection();
        return;
    }
    // ClearAndSelect with Rows leaves exactly this row selected and raises selectionChanged, so
    // Event_Change runs unless GONOT is set.
    selectionModel()->setCurrentIndex(model()->index(row, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(model()->index(row, 0));
}

void ListBox_Prog_Class::paintCell(QPainter &g, const QStyleOptionViewItem &option, int row, int)
{
    // Every row is the slot's program drawn in the look of the row height.
    if (!validBank(session().slot.Cur_SBn) || row < 0 || row >= Rows) {
        // With no valid bank or row there is no program to draw, so the cell is filled black.
        g.fillRect(option.rect, Qt::black);
        return;
    }
    const bool selected = option.state & QStyle::State_Selected;
    ProgramRows::drawListRow(slotProgram(row), selected, session().slot.Cur_SBn, row, g, option.rect, 24);
}

bool ListBox_Prog_Class::refusesDropAt(const QPoint &at, const QMimeData &data, Qt::DropAction)
{
    // Without a DragOver hook, no drop is refused.
    return DragOver && DragOver(at.x(), at.y(), data);
}

void ListBox_Prog_Class::takeDrop(const QMimeData &data, Qt::DropAction)
{
    // Without a DropObject hook, the drop is taken and dropped.
    if (DropObject)
        DropObject(data);
}
