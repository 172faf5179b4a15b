/*
 * Builds the four-column program list on PhantomNameList and routes its input to the store from
 * FileH::PhC(). ProgCellDelegate paints every cell: a stripe or highlight, the send picture, then
 * the text. A left press first goes to Event_CellClick, which may act on the store and then either
 * swallow the press or let QTableWidget select. A right press opens the store's program menu.
 * Renaming flows from the editor through Event_CellTextChange into the cell and
 * EXE_renamePhantomRow; when the edit ends, the cell is rewritten from PHAN_P. Drags go to the
 * Miscellinous drag manager when it exists.
 */
#include "phantom/PhantomProgListClass.h"

#include "controls/Miscellinous.h"
#include "core/app/Declarations.h"
#include "core/app/Key_Piano_Module.h"
#include "controls/drag_Class_Prg.h"
#include "controls/Back_Module.h"
#include "controls/SkinFonts.h"
#include "core/midi/ZZZZZ_ProgramSend.h"
#include "phantom/FileH.h"
#include "phantom/PhantomClass.h"
#include "phantom/PhantomListCells.h"
#include "phantom/PhantomListRows.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int Programs = PhantomClass::Programs;
const QPoint SendPictureAt(4, 4);

// Paints a cell: the background, the send picture, the text.
class ProgCellDelegate : public PhantomListCells::NameDelegate<PhantomProgListClass>
{
public:
    using NameDelegate::NameDelegate;

    void paint(QPainter *g, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int row = index.row();
        const int column = index.column();
        const bool highlighted = m_list->isSelectedRow(row);
        // Only the number and name cells of a selected row turn blue; the category and send cells
        // keep their stripe.
        const bool blue = highlighted && column <= PhantomProgListClass::NameColumn;
        g->save();
        g->setClipRect(option.rect);
        // Before painting anything else, the cell is filled with its highlight or stripe colour.
        g->fillRect(option.rect, blue ? PhantomProgListClass::highlight() : PhantomProgListClass::stripe(row));
        // The send picture is drawn only in rows that map to a store program.
        if (column == PhantomProgListClass::SendColumn && row < Programs)
            g->drawImage(option.rect.topLeft() + SendPictureAt, Back_Module::Picture(QStringLiteral("SendPh_up.png")));
        PhantomListCells::drawText(*g, option.rect, PhantomProgListClass::textColour(highlighted, column),
                                   m_list->font(), index);
        g->restore();
    }
};

} // namespace

PhantomProgListClass::PhantomProgListClass(QWidget *parent) : PhantomNameList(4, parent)
{
    setUpCells(new ProgCellDelegate(this), RowHeight);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Number, name and send have fixed widths of 38, 240 and 55 pixels, and the category column
    // takes the rest.
    horizontalHeader()->setSectionResizeMode(CategoryColumn, QHeaderView::Stretch);
    horizontalHeader()->resizeSection(0, 38);
    horizontalHeader()->resizeSection(NameColumn, 240);
    horizontalHeader()->resizeSection(SendColumn, 55);
    setFont(SkinFonts::Font(QStringLiteral("Helvetica"), 11));
    QPalette pal = palette();
    // The base colour behind the rows is the even-row stripe.
    pal.setColor(QPalette::Base, stripe(0));
    setPalette(pal);
}

QColor PhantomProgListClass::textColour(bool highlighted, int column)
{
    if (highlighted && column <= NameColumn)
        return QColor::fromRgb(0x000000);
    switch (column) {
    case 0: return QColor::fromRgb(0xEEC139);
    case NameColumn: return QColor::fromRgb(0xFFFFFF);
    case CategoryColumn: return QColor::fromRgb(0x6098D7);
    default: return QColor::fromRgb(0xFFFFFF);
    }
}

void PhantomProgListClass::makeCurrent(int row)
{
    // The list is reselected when the row is not selected or shares the selection with others, so
    // the category change or send that follows is highlighted on this row alone.
    if (!isSelectedRow(row) || selectedRowList().size() != 1)
        PhantomListRows::selectRun(*this, row, 1);
}

bool PhantomProgListClass::Event_CellClick(int row, int column)
{
    if (Declarations::GONOT() || row < 0 || row >= rowCount())
        return false;
    const QTableWidgetItem *name = item(row, NameColumn);
    // A row with no name swallows the click, so it is not even selected.
    if (!name || name->text().isEmpty())
        return true;
    PhantomClass *store = FileH::PhC().get();
    if (!store || row >= Programs)
        return false;
    switch (column) {
    case NameColumn:
        // A name-column click only sets the store's current program; returning false lets the list
        // select the row.
        store->phan_PROG = row;
        break;
    case CategoryColumn:
        makeCurrent(row);
        store->EXE_ChangeCategory();
        break;
    case SendColumn: {
        makeCurrent(row);
        const V2_program &program = store->PHAN_P[size_t(row)];
        // A send that failed, or a damaged program, has been reported by the sender.
        (void)ZZZZZ::Send_Edit_Program(program, true);
        emit updateStatus(QStringLiteral("Sent: ") + program.trimName());
        Key_Piano_Module::Set_Silence();
        break;
    }
    default:
        break;
    }
    // Every handled click returns false, so the list's own selection handling follows.
    return false;
}

void PhantomProgListClass::Event_DoubleClick()
{
    const int row = ListIndex();
    PhantomClass *store = FileH::PhC().get();
    // Only a row with a valid program and an existing name item can be renamed.
    if (row < 0 || row >= Programs || !store || !store->PHAN_P[size_t(row)].OK() || !item(row, NameColumn))
        return;
    openNameEditor(row);
}

void PhantomProgListClass::Event_CellTextChange(int row, int column, const QString &text)
{
    if (row >= Programs || !holdEditedName(row, column, text))
        return;
    // The store is renamed only when this list is its program list.
    if (FileH::PhC() && FileH::PhC()->LIST_PROG == this)
        FileH::PhC()->EXE_renamePhantomRow(row);
}

void PhantomProgListClass::Event_CellLostFocus()
{
    const int row = Lastrow;
    PhantomNameList::Event_CellLostFocus();
    // The editor leaves its own text in the cell: show the name as the program holds it.
    PhantomClass *store = FileH::PhC().get();
    if (store && store->LIST_PROG == this && row >= 0 && row < rowCount() && row < Programs) {
        if (QTableWidgetItem *cell = item(row, NameColumn)) {
            // Widget signals are blocked while the stored name is written back.
            const QSignalBlocker quiet(this);
            cell->setText(QString::fromUtf8(store->PHAN_P[size_t(row)].Name()));
        }
    }
}

void PhantomProgListClass::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // A right press never reaches QTableWidget, so it leaves the selection as it was.
    if (event->button() == Qt::RightButton) {
        // The menu acts on the selection as it is when the button goes down.
        const int current = ListIndex();
        if (current >= 0 && current < rowCount() && FileH::PhC()) {
            const QPoint global = viewport()->mapToGlobal(at);
            FileH::PhC()->construct_PROG_Popmenu(global.x(), global.y());
        }
        return;
    }
    if (event->button() == Qt::LeftButton) {
        const QModelIndex index = indexAt(at);
        if (index.isValid() && Event_CellClick(index.row(), index.column()))
            return;
    }
    QTableWidget::mousePressEvent(event);
}

void PhantomProgListClass::paintEvent(QPaintEvent *event)
{
    QTableWidget::paintEvent(event);
    // Below the last row the stripes go on, without the send picture.
    const int rows = rowCount();
    // top is the bottom edge of the last row in viewport coordinates, or 0 when there are no rows.
    const int top = rows > 0 ? rowViewportPosition(rows - 1) + rowHeight(rows - 1) : 0;
    if (top >= viewport()->height())
        return;
    QPainter g(viewport());
    // Numbering continues from rowCount so the stripe pattern carries on below the last row.
    const int firstRow = rows > 0 ? rows : 0;
    for (int y = top, row = firstRow; y < viewport()->height(); y += RowHeight, ++row)
        g.fillRect(QRect(0, y, viewport()->width(), RowHeight), stripe(row));
}

bool PhantomProgListClass::fillRowDrag(QDrag &drag, int row)
{
    // With no drag manager, no drag starts.
    return Miscellinous::DRAG_P() && Miscellinous::DRAG_P()->drag_row_PHAN(*this, drag, row);
}

bool PhantomProgListClass::refusesDropAt(const QPoint &at, const QMimeData &, Qt::DropAction)
{
    // The drag manager is told which row is under the cursor, and the drop is never refused here.
    if (Miscellinous::DRAG_P())
        Miscellinous::DRAG_P()->Source_B(0, RowAt(at), this);
    return false;
}

void PhantomProgListClass::takeDrop(const QMimeData &data, Qt::DropAction)
{
    if (Miscellinous::DRAG_P())
        Miscellinous::DRAG_P()->drop_toPhantom(*this, data);
}
