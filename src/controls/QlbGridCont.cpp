/*
 * Draws the program picker grid on top of DrawnGrid and handles its input and program drags.
 * Set_Style copies one of two style tables into the per-column arrays. The Populate methods fill
 * BN and PR, then fillDone sizes the scroll model and resets its top row. A press goes through
 * pressAt, which selects a row, raises Pop or Pop_Menu, or arms a drag from the modifiers saved in
 * mousePressEvent. dragTo then starts the drag, and on the receiving style-0 grid drag moves set
 * the second exchange source and the drop runs the exchange through Bank_Module.
 */
#include "controls/QlbGridCont.h"

#include "core/app/App_DoubleClick.h"
#include "core/app/Bank_Module.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Declaration_Module_MW_Kid.h"
#include "core/app/MenuPresenter.h"
#include "core/app/ProgramDragItem.h"
#include "controls/Back_Module.h"
#include "core/model/ProgramLayout.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr qint64 UserAndFactoryBanks = ProgramLayout::Banks;
// Rows from Populate_FromKids are stored under this bank index, one past the last user or factory
// bank.
constexpr qint64 KidsBank = ProgramLayout::Banks; // the bank after the user and factory banks
constexpr qint64 Programs = ProgramLayout::ProgramsPerBank;

// The tag a grid's program drag carries.
constexpr char DragTag[] = "Obj_Bank";

// The modifiers that arm a program drag: Option (Alt), Shift and Command (Ctrl in Qt's terms).
constexpr Qt::KeyboardModifiers DragModifiers = Qt::AltModifier | Qt::ShiftModifier | Qt::ControlModifier;

// The style tables: columns, rows before the first fill, row height, and per column the
// width, text size, text x, text baseline, colour and selected colour.
struct StyleTable
{
    qint64 cols;
    qint64 rows;
    qint64 rowHeight;
    std::array<qint64, 6> widths;
    std::array<qint64, 6> sizes;
    std::array<qint64, 6> lefts;
    std::array<qint64, 6> tops;
    std::array<QRgb, 6> fore;
    std::array<QRgb, 6> foreSel;
};

// Style 0 uses entries 0 to 5 of each column array, since Set_Style copies up to and including
// cols.
const StyleTable Style0{5, 128, 46,
                        {40, 140, 140, 20, 20, 20},
                        {12, 12, 11, 10, 10, 10},
                        {6, 6, 116, 90, 130, 170},
                        {13, 27, 41, 13, 13, 13},
                        {0xEFEFEF, 0xEFEFEF, 0x61D0DA, 0xF0D6B3, 0x009FEC, 0xE85757},
                        {0xFFFFFF, 0xFFFFFF, 0x61D0DA, 0xFFFFFF, 0x009FEC, 0xE85757}};
const StyleTable Style1{1, 127, 22,
                        {40, 140, 0, 0, 0, 0},
                        {12, 12, 0, 0, 0, 0},
                        {4, 64, 0, 0, 0, 0},
                        {13, 13, 0, 0, 0, 0},
                        {0xEFEFEF, 0xFFFFFF, 0, 0, 0, 0},
                        {0xFFFFFF, 0xFFFFFF, 0, 0, 0, 0}};

} // namespace

QlbGridCont::QlbGridCont(int style, QWidget *parent)
    : DrawnGrid(parent)
{
    m_columnBack = QColor(0x20, 0x21, 0x24);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Set_Style runs before setAcceptDrops, which reads the Style it stores. A style other than 0
    // or 1 keeps the columns and colours the grid already had.
    Set_Style(style);
    // Only a style-0 grid takes program drags.
    setAcceptDrops(Style == 0);
    ExecDrag = [](QDrag &drag) { drag.exec(Qt::MoveAction); };
}

void QlbGridCont::Set_Style(qint64 style)
{
    Style = style;
    const StyleTable *t = style == 0 ? &Style0 : style == 1 ? &Style1 : nullptr;
    if (!t)
        return;
    m_cols = t->cols;
    m_scroll.Rows = t->rows;
    m_scroll.RowHeight = t->rowHeight;
    // The bound is inclusive: cols = 5 copies six columns, and cols = 1 copies two.
    for (qint64 i = 0; i <= m_cols; ++i) {
        m_colWidth[size_t(i)] = t->widths[size_t(i)];
        m_textSizes[size_t(i)] = t->sizes[size_t(i)];
        m_textLefts[size_t(i)] = t->lefts[size_t(i)];
        m_textTops[size_t(i)] = t->tops[size_t(i)];
        m_colorFore[size_t(i)] = QColor::fromRgb(t->fore[size_t(i)]);
        m_colorForeSel[size_t(i)] = QColor::fromRgb(t->foreSel[size_t(i)]);
    }
    m_colorBack = QColor::fromRgb(0x000000);
    m_colorBackSel = QColor::fromRgb(0x4E4E4E);
    m_colorGrid = QColor::fromRgb(0x7C7C7C);
}

void QlbGridCont::SetMax()
{
    model().SetMax();
}

void QlbGridCont::reDraw(bool)
{
    update();
}

qint64 QlbGridCont::get_Row(qint64, qint64 y) const
{
    return m_scroll.rowAt(y);
}

void QlbGridCont::Increment(qint64 step)
{
    stepRow(step, [this](qint64 row) { emit ValueChanged(row); });
}

// ---- Input ----

bool QlbGridCont::pressAt(QPoint at, bool contextual)
{
    const qint64 x = at.x();
    const qint64 y = at.y();
    // Ends any thumb drag of the scroll bar and clears both drag flags, so a leftover flag from an
    // earlier press can neither start a drag nor keep releaseAt from setting the exchange source.
    releaseThumb();
    drag_OBJ = false;
    Bank_Module::dragprg_OBJ() = false;
    // A double click counts only left of the scroll bar; it is reported on its own, without
    // selecting a row.
    if (x < width() - GridScrollModel::BarWidth && App::is_DoubleClick(x, y)) {
        emit mouse_DoubleClick();
        return false;
    }
    if (const std::optional<bool> taken = pressBesideRows(at))
        return *taken;
    const GridScrollModel &m = model();
    setToolTip(QString());
    const qint64 row = get_Row(x, y);
    // With 46-pixel rows, y = 130 gives inLine = 130 % 46 = 38, above 30, so the press lies in a
    // row's lower part. A zero row height gives 0 instead of dividing by zero.
    const qint64 inLine = m.RowHeight > 0 ? y % m.RowHeight : 0;
    if (Style == 0) {
        if (contextual) {
            // A contextual press in style 0 reports the row and column and repaints, but leaves
            // Row unchanged.
            emit Pop_Menu(row, find_column(x), x, y);
            Action();
            return false;
        }
        // In style 0, m_textLefts[3] is 90: a press at x = 100 and 38 pixels into a row raises Pop
        // for column 2 and selects nothing.
        if (x > m_textLefts[3] && inLine > 30) {
            emit Pop(row, 2, x, y);
            return false;
        }
    }
    Row = row;
    emit ValueChanged(row);
    Action();
    // The modifiers come from mousePressEvent, since pressAt gets only the point; any one of Alt,
    // Shift or Ctrl arms the drag.
    if (m_pressModifiers & DragModifiers)
        drag_OBJ = true;
    return true;
}

void QlbGridCont::mousePressEvent(QMouseEvent *event)
{
    // Stored before the press is passed on, so pressAt can read them.
    m_pressModifiers = event->modifiers();
    DrawnGrid::mousePressEvent(event);
}

void QlbGridCont::dragTo(QPoint at)
{
    if (!drag_OBJ) {
        DrawnGrid::dragTo(at);
        return;
    }
    // One press starts at most one program drag.
    Bank_Module::dragprg_OBJ() = true;
    drag_OBJ = false;
    Bank_Drag_start(at.x(), at.y(), Index, Row);
}

// dragprg_OBJ stays set from dragTo until the next press, so the release that ends a program drag
// does not set the first source again.
void QlbGridCont::releaseAt(QPoint)
{
    // A plain click in a style-0 list makes its selected program the first exchange source.
    if (Style == 0 && !Bank_Module::dragprg_OBJ())
        Bank_Module::Exchange_SetSource_A(int(Index), int(Row));
}

// ---- Program drag ----

QByteArray QlbGridCont::dragPayload()
{
    // isGridDrag compares the whole payload, so a drag carrying a different run number is not
    // taken.
    return QByteArray(DragTag) + ' ' + QByteArray::number(ProgramDragItem::thisRun());
}

bool QlbGridCont::isGridDrag(const QMimeData &item)
{
    return item.hasFormat(DragMimeType) && item.data(DragMimeType) == dragPayload();
}

QImage QlbGridCont::drawRow(qint64 row)
{
    // The picture leaves out the scroll column and is at least 1 by 1 pixel, even for a zero-width
    // grid or a zero row height.
    const int w = std::max(width() - int(GridScrollModel::ColumnWidth), 1);
    const int h = std::max(int(m_scroll.RowHeight), 1);
    QImage picture(w, h, QImage::Format_ARGB32_Premultiplied);
    picture.fill(m_colorBack);
    QPainter g(&picture);
    // A row past the last, such as row 128 in a 128-row grid, gets only the selection colour or a
    // 208 by 45 part of Plistrow.bmp stretched over it.
    if (row > m_scroll.Rows - 1) {
        // Past the last row: the background alone.
        if (row == Row)
            g.fillRect(picture.rect(), m_colorBackSel);
        else
            g.drawImage(picture.rect(), Back_Module::Picture(QStringLiteral("Plistrow.bmp")), QRect(0, 0, 208, 45));
        return picture;
    }
    paintRow(g, row, 0, w);
    return picture;
}

void QlbGridCont::Bank_Drag_start(qint64 x, qint64 y, qint64 bank, qint64 program)
{
    // The first source is noted before the drag runs, because drag moves set the second source
    // while ExecDrag is still running.
    Bank_Module::Exchange_SetSource_A(int(bank), int(program));
    auto *drag = new QDrag(this);
    auto *item = new QMimeData;
    item->setData(DragMimeType, dragPayload());
    drag->setMimeData(item);
    // The picture is of the selected Row, not of the program argument.
    const QImage picture = drawRow(Row);
    drag->setPixmap(QPixmap::fromImage(picture));
    // The picture's top-left corner stands at the pointer, (x, y) of the grid.
    Q_UNUSED(x);
    Q_UNUSED(y);
    drag->setHotSpot(QPoint(0, 0));
    if (ExecDrag)
        ExecDrag(*drag);
    // QDrag takes ownership of the MIME data set on it; both are released after ExecDrag has
    // returned.
    drag->deleteLater();
}

void QlbGridCont::Bank_Drag_End(const QMimeData &item)
{
    // Only this run's payload runs Exchange_Execute, whose sources come from the press and from
    // the last drag move.
    if (isGridDrag(item))
        Bank_Module::Exchange_Execute();
}

void QlbGridCont::dragEnterEvent(QDragEnterEvent *event)
{
    // Grids of any style but 0 refuse every drag, their own included, and any item without the
    // payload is refused.
    if (Style == 0 && isGridDrag(*event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void QlbGridCont::dragMoveEvent(QDragMoveEvent *event)
{
    if (Style != 0 || !isGridDrag(*event->mimeData())) {
        event->ignore();
        return;
    }
    // The second source follows the pointer.
    const QPoint at = event->position().toPoint();
    // Source B is reset on every move, so the drop exchanges with the row last under the pointer.
    Bank_Module::Exchange_SetSource_B(int(Index), int(get_Row(at.x(), at.y())));
    event->acceptProposedAction();
}

void QlbGridCont::dropEvent(QDropEvent *event)
{
    if (Style != 0 || !isGridDrag(*event->mimeData())) {
        event->ignore();
        return;
    }
    Bank_Drag_End(*event->mimeData());
    event->acceptProposedAction();
}

// ---- Contents ----

void QlbGridCont::fillDone()
{
    // Rows follows PR's length, so an empty category gives a grid with no rows; the top row is
    // reset on every fill.
    m_scroll.Rows = PR.size();
    ResetTopIndex();
}

void QlbGridCont::Populate_Bank(qint64 bank)
{
    BN.clear();
    PR.clear();
    for (qint64 p = 0; p < Programs; ++p) {
        BN.append(bank);
        PR.append(p);
    }
    fillDone();
}

void QlbGridCont::Populate_Arp()
{
    BN.clear();
    PR.clear();
    // Banks outer and programs inner, so rows keep bank order and, within a bank, program order;
    // Populate_Cat fills the same way.
    for (qint64 b = 0; b < UserAndFactoryBanks; ++b) {
        for (qint64 p = 0; p < Programs; ++p) {
            if (Declaration_Module::V2_PROG()[size_t(b)][size_t(p)].Arp_A_ON()) {
                BN.append(b);
                PR.append(p);
            }
        }
    }
    fillDone();
}

void QlbGridCont::Populate_Cat(qint64 category)
{
    BN.clear();
    PR.clear();
    for (qint64 b = 0; b < UserAndFactoryBanks; ++b) {
        for (qint64 p = 0; p < Programs; ++p) {
            if (Declaration_Module::V2_PROG()[size_t(b)][size_t(p)].Cat() == category) {
                BN.append(b);
                PR.append(p);
            }
        }
    }
    fillDone();
}

void QlbGridCont::Populate_FromKids()
{
    // With an empty first offspring the grid keeps its old rows, and Rows is left as it was.
    if (Declaration_Module::MW_Kid()[0].image().isEmpty())
        return;
    BN.clear();
    PR.clear();
    for (qint64 i = 0; i < Programs; ++i) {
        V2_program copy;
        // Each copy overwrites the kids bank's stored program at the same index, so the rows point
        // at those bank slots.
        copy.CopyFrom(Declaration_Module::MW_Kid()[size_t(i)]);
        Declaration_Module::V2_PROG()[size_t(KidsBank)][size_t(i)] = std::move(copy);
        BN.append(KidsBank);
        PR.append(i);
    }
    fillDone();
}

void QlbGridCont::Populate_Cat_Menu()
{
    MenuNode root;
    for (int i = 0; i < ProgramLayout::Categories; ++i)
        root.children.push_back(MenuNode::entry(V2_program::categoryName(i), i));
    const qint64 chosen = MenuPresenter::popUp(root, 0);
    // The menu id is the category number; any value outside 0 to Categories - 1 leaves the grid
    // unchanged.
    if (chosen < 0 || chosen >= ProgramLayout::Categories)
        return;
    Populate_Cat(chosen);
}

// ---- Painting ----

QString QlbGridCont::cellText(qint64 row, qint64 column)
{
    return GetCaption ? GetCaption(row, column) : QString();
}

void QlbGridCont::RepaintMe(QPainter &g)
{
    // SetMax runs first so the scroll model matches the current rows before painting; styles other
    // than 0 and 1 paint only the scroll column.
    model().SetMax();
    if (Style == 0 || Style == 1)
        paintRows(g, Style == 1);
    paintScrollColumn(g);
}
