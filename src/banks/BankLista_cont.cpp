/*
 * A panel of program lists, one per bank, with each list's index used as its bank and each row as
 * its program. The constructor makes the lists and routes their events to the PgGrid_* handlers
 * here. It also registers a redraw for bank changes, a view-mode listener and the "BN" category
 * handler, and lends its timer to the session's program exchange. The destructor takes these back.
 * Layout keeps the lists at fixed pitch and full height, and it hides lists the parent's edge
 * cuts. Files dropped on the panel itself are accepted only as all-banks files.
 */
#include "banks/BankLista_cont.h"

#include "controls/KeyboardKeys.h"
#include "controls/PopupMenus.h"
#include "core/app/Bank_Module.h"
#include "core/app/Declaration_Module.h"
#include "core/app/NewLibrary_Module.h"
#include "core/app/Session.h"
#include "controls/BankListHooks.h"
#include "controls/Program_Module_Selection.h"
#include "controls/Miscellinous.h"
#include "controls/ProgramRows.h"
#include "controls/SkinFonts.h"
#include "core/files/FileType.h"
#include "core/files/File_Manager.h"
#include "core/midi/SingleShotTimer.h"
#include "core/midi/ZZZZZ_ProgramSend.h"
#include "core/model/V2_program.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QUrl>

#include <algorithm>

namespace {

constexpr QRgb PanelBack = 0x202124;
constexpr QRgb HeadingColour = 0xD7D7D7;
constexpr int HeadingSize = 14;
constexpr int HeadingLeft = 4;
// The heading text sits on a baseline 16 pixels below the panel's top.
constexpr int HeadingBaseline = 16;
// The free margin at the right of an expanded row, kept for the list's scroll bar.
constexpr int ExpandedRightMargin = 24;

// The local file a drop carries, when its type is the all-banks file.
QString allBanksFile(const QMimeData &data)
{
    // Only the first URL of a drop counts, and only when it is a local file.
    const QList<QUrl> urls = data.urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return {};
    const QString path = urls.first().toLocalFile();
    const QString suffix = QFileInfo(path).suffix();
    const QStringList types = V2_FileTypes::X6_AllData().extensionList();
    // The file's suffix matches an entry of the all-banks type with or without a leading dot:
    // suffix "abc" matches "abc" or ".abc".
    if (types.contains(suffix, Qt::CaseInsensitive) || types.contains(QLatin1Char('.') + suffix, Qt::CaseInsensitive))
        return path;
    return {};
}

} // namespace

// The tag handed to the drag and drop hooks for rows dragged from these lists.
const QString BankLista_cont::DragTag = QStringLiteral("drag prx prg");

BankLista_cont::BankLista_cont(QWidget *parent, const TimerService &timers) : QWidget(parent)
{
    setObjectName(QStringLiteral("BankHolder"));
    // Strong focus lets the panel receive the key events that keyPressEvent passes on.
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole rect, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_timerEX = timers.makeTimer();
    // The exchange uses this timer, and its timeout ends the exchange.
    m_timerEX->onTimeout = [this] { TimerEX_Action(); };
    for (int i = 0; i < ListCount; ++i) {
        auto *list = new PgGridElement(i, this);
        list->setObjectName(QStringLiteral("PgGrid%1").arg(i));
        list->setFont(SkinFonts::Font(QStringLiteral("System"), 12));
        list->setFocusPolicy(Qt::StrongFocus);
        // List i starts at x = i * ListPitch: list 2 sits two pitches from the left.
        list->setGeometry(i * ListPitch, ListTop, ListWidth, MinListHeight);
        m_lists[size_t(i)] = list;
        routeEvents(*list);
        // Tab moves through the lists in bank order.
        if (i > 0)
            setTabOrder(m_lists[size_t(i - 1)], list);
    }
    // The lists open now, so program selection finds their rows before the view first shows.
    for (PgGridElement *list : m_lists)
        list->Event_Open();
    Event_Open();

    // The session's exchange starts this timer; the destructor clears the pointer again.
    session().exchange.exchangeTimer = m_timerEX.get();
    m_refresher = NewLibrary_Module::addBankListRefresher([this](int bank) {
        // A bank outside the lists has no list, and nothing is redrawn.
        if (List_Box_Class *list = PgGrid(bank))
            list->RefreshMe();
    });
    m_viewModeListener = NewLibrary_Module::addViewModeListener([this](int mode) {
        for (PgGridElement *list : m_lists)
            list->Change_View(mode);
    });
    // A category chosen for a bank slot from its row.
    Declaration_Module::setCategoryHandler(QStringLiteral("BN"), [](qint64 category, qint64 bank, qint64 program) {
        // The slot is copied and the copy's category byte is set. The changed copy goes out
        // through Send_Write_Program; the stored slot is not written here.
        V2_program changed;
        changed.CopyFrom(Declaration_Module::V2_PROG()[size_t(bank)][size_t(program)]);
        changed.setByteAt(ProgramLayout::CategoryByte, int(category));
        ZZZZZ::Send_Write_Program(changed, int(bank), int(program), true);
    });
}

BankLista_cont::~BankLista_cont()
{
    // An empty handler removes the "BN" handler registered in the constructor.
    Declaration_Module::setCategoryHandler(QStringLiteral("BN"), {});
    m_viewModeListener.reset();
    m_refresher.reset();
    // The pointer is cleared only while it is still this panel's timer, so a timer set since then
    // stays.
    if (session().exchange.exchangeTimer == m_timerEX.get())
        session().exchange.exchangeTimer = nullptr;
}

void BankLista_cont::routeEvents(PgGridElement &list)
{
    const int i = list.Index;
    // Every handler receives the list and its index, and that index is the bank the list shows.
    list.ACTION = [this, &list, i](int bank, int program) { PgGrid_ACTION(list, i, bank, program); };
    list.CellBackgroundPaint = [this, &list, i](QPainter &g, int row, int column, const QRect &cell) {
        return PgGrid_CellBackgroundPaint(list, i, g, row, column, cell);
    };
    list.CellTextPaint = [this, &list, i](QPainter &g, int row, int column, const QRect &cell) {
        return PgGrid_CellTextPaint(list, i, g, row, column, cell);
    };
    list.DragOver = [this, &list, i](int x, int y, const QMimeData &data, Qt::DropAction) {
        return PgGrid_DragOver(list, i, x, y, data);
    };
    list.get_BankNo = [this, &list, i](int row) { return PgGrid_get_BankNo(list, i, row); };
    list.get_ProgNo = [this, &list, i](int row) { return PgGrid_get_ProgNo(list, i, row); };
    list.OpenMe = [this, &list, i] { PgGrid_OpenMe(list, i); };
    list.Pop_Cat = [this, &list, i](int bank, int program, int x, int y) {
        PgGrid_Pop_Cat(list, i, bank, program, x, y);
    };
    list.Pop_Menu = [this, &list, i](int bank, int program, int x, int y) {
        PgGrid_Pop_Menu(list, i, bank, program, x, y);
    };
    list.DragRow = [this, &list, i](QDrag &drag, int row) { return PgGrid_DragRow(list, i, drag, row); };
    list.DropObject = [this, &list, i](const QMimeData &data, Qt::DropAction) { PgGrid_DropObject(list, i, data); };
}

List_Box_Class *BankLista_cont::PgGrid(int index) const
{
    // An index outside the lists gives null.
    if (index < 0 || index >= ListCount)
        return nullptr;
    return m_lists[size_t(index)];
}

void BankLista_cont::TimerEX_Action()
{
    // When the exchange timer runs out, the exchange is switched off.
    session().exchange.EXCH_ENA = false;
}

void BankLista_cont::PgGrid_OpenMe(List_Box_Class &list, int)
{
    list.setAcceptDrops(true);
    // Each list gets RowsPerList rows, one for each program of its bank.
    list.AppendRows(RowsPerList);
}

int BankLista_cont::PgGrid_get_BankNo(List_Box_Class &, int index, int) const
{
    // The bank is the list's index, whatever the row.
    return index;
}

int BankLista_cont::PgGrid_get_ProgNo(List_Box_Class &, int, int row) const
{
    return row;
}

void BankLista_cont::PgGrid_ACTION(List_Box_Class &, int, int bank, int program)
{
    Program_Module::SelectBankProgram(bank, program);
}

void BankLista_cont::drawRow(QPainter &g, const QRect &cell, int rowHeight, int bank, int row, int rowCount,
                             bool selected)
{
    // A row past the list's rows, past RowsPerList or in a bank outside the lists is filled black.
    if (row < 0 || row >= rowCount || row >= RowsPerList || bank < 0 || bank >= ListCount) {
        g.fillRect(cell, Qt::black);
        return;
    }
    V2_program &program = Declaration_Module::V2_PROG()[size_t(bank)][size_t(row)];
    // A slot that holds no program image (the store not loaded) shows as an empty row.
    if (program.image().size() != ProgramLayout::ImageSize) {
        g.fillRect(cell, Qt::black);
        return;
    }
    // The row height picks the layout: the expanded row, names only, or else name with category.
    if (rowHeight == NewLibrary_Module::ExpandedRowsHeight)
        ProgramRows::ROW_DRAW_exp(program, selected, bank, row, g, cell, ExpandedRightMargin);
    else if (rowHeight == NewLibrary_Module::NamesRowsHeight)
        ProgramRows::ROW_DRAW_nn(program, selected, bank, row, g, cell);
    else
        ProgramRows::ROW_DRAW_ncat(program, selected, bank, row, g, cell);
}

bool BankLista_cont::PgGrid_CellBackgroundPaint(List_Box_Class &list, int index, QPainter &g, int row, int,
                                                const QRect &cell)
{
    // The background step draws the whole row, so the text step has nothing to add except for
    // selected rows.
    drawRow(g, cell, list.RowHeight(), index, row, list.ListCount(), list.isSelectedRow(row));
    return true;
}

bool BankLista_cont::PgGrid_CellTextPaint(List_Box_Class &list, int index, QPainter &g, int row, int,
                                          const QRect &cell)
{
    // A selected row is drawn again over whatever highlight came between the two steps.
    if (row < list.ListCount() && list.isSelectedRow(row))
        drawRow(g, cell, list.RowHeight(), index, row, list.ListCount(), true);
    return true;
}

void BankLista_cont::PgGrid_Pop_Menu(List_Box_Class &, int, int bank, int program, int, int)
{
    // An out-of-range slot gives no menu, and without installed hooks nothing pops up.
    if (bank < 0 || bank >= ListCount || program < 0 || program >= RowsPerList)
        return;
    const QString name = Declaration_Module::V2_PROG()[size_t(bank)][size_t(program)].trimName();
    if (BankListHooks::Targets *targets = BankListHooks::targets())
        targets->ProgBankMenu(name, bank, program);
}

void BankLista_cont::PgGrid_Pop_Cat(List_Box_Class &, int, int bank, int program, int, int)
{
    // The choice comes back through the "BN" category handler set in the constructor.
    Declaration_Module::PopCatMenu(QStringLiteral("BN"), bank, program);
}

bool BankLista_cont::PgGrid_DragRow(List_Box_Class &list, int index, QDrag &drag, int row)
{
    BankListHooks::Targets *targets = BankListHooks::targets();
    // A negative row or missing hooks gives false, and otherwise the result is the hook's.
    return row >= 0 && targets && targets->drag_row_PRG(list, drag, DragTag, index, row);
}

bool BankLista_cont::PgGrid_DragOver(List_Box_Class &list, int index, int x, int y, const QMimeData &)
{
    // Over no row the last target stays; the drop is never refused here.
    const int row = list.RowAt(QPoint(x, y));
    BankListHooks::Targets *targets = BankListHooks::targets();
    if (row >= 0 && targets)
        targets->Source_B(list, index, row);
    // Returns false in every case.
    return false;
}

void BankLista_cont::PgGrid_DropObject(List_Box_Class &list, int index, const QMimeData &data)
{
    if (BankListHooks::Targets *targets = BankListHooks::targets())
        targets->drop_toBanks(list, data, index, DragTag);
}

void BankLista_cont::Event_Open()
{
    PositionAllGrids();
    setAcceptDrops(true);
}

void BankLista_cont::Event_DropObject(const QString &path)
{
    // An empty path is ignored.
    if (path.isEmpty())
        return;
    // The file is handed on as the "AllData" type.
    File_Manager::Drop_File(path, QStringLiteral("AllData"));
}

bool BankLista_cont::Event_KeyDown(const QKeyEvent &event)
{
    KeyboardKeys::keyDown(event, false);
    // Reports every key as handled.
    return true;
}

void BankLista_cont::setGridMode(int mode)
{
    // A negative mode leaves the layout as it is.
    if (mode >= 0)
        PositionAllGrids();
}

int BankLista_cont::getGridH() const
{
    // The panel height minus the top and bottom margins, never below MinListHeight, so a very
    // short panel still gives lists of the minimum height.
    return std::max(height() - ListTop - BottomMargin, MinListHeight);
}

void BankLista_cont::setGridHeight()
{
    const int h = getGridH();
    for (PgGridElement *list : m_lists)
        list->resize(list->width(), h);
}

void BankLista_cont::PositionAllGrids()
{
    const int h = getGridH();
    for (PgGridElement *list : m_lists)
        list->setGeometry(list->Index * ListPitch, ListTop, ListWidth, h);
}

void BankLista_cont::showWholeLists()
{
    // With no parent there is nothing to measure against, and the lists keep their state.
    const QWidget *parent = parentWidget();
    if (!parent)
        return;
    bool changed = false;
    for (PgGridElement *list : m_lists) {
        const int left = x() + list->x();
        // List edges are taken in parent coordinates. With a parent 800 wide, a list at 700 and
        // 200 wide ends at 900: it is not whole but overlaps, so it counts as cut.
        const bool whole = left >= 0 && left + list->width() <= parent->width();
        // A list wholly outside the parent is not cut, so it stays shown.
        const bool cut = !whole && left < parent->width() && left + list->width() > 0;
        if (list->isHidden() != cut) {
            list->setHidden(cut);
            changed = true;
        }
    }
    if (changed)
        update();
}

void BankLista_cont::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.fillRect(rect(), QColor::fromRgb(PanelBack));
    g.setFont(SkinFonts::Font(QStringLiteral("System"), HeadingSize, true));
    g.setPen(QColor::fromRgb(HeadingColour));
    for (const PgGridElement *list : m_lists) {
        // A list the view's edge would cut is hidden, and so is its heading.
        if (list->isHidden())
            continue;
        const int i = list->Index;
        // Indexes below UserBanks become "USER n" counted from 1, and the rest restart at "FACTORY
        // 1": index UserBanks + 1 gives "FACTORY 2".
        const QString heading = i < ProgramLayout::UserBanks ? QStringLiteral("USER %1").arg(i + 1)
                                                     : QStringLiteral("FACTORY %1").arg(i - ProgramLayout::UserBanks + 1);
        g.drawText(list->x() + HeadingLeft, HeadingBaseline, heading);
    }
}

void BankLista_cont::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A resize lays out the list heights again before checking which lists are cut.
    setGridMode(0);
    showWholeLists();
}

void BankLista_cont::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // A move changes only which lists the parent's edge cuts.
    showWholeLists();
}

void BankLista_cont::keyPressEvent(QKeyEvent *event)
{
    Event_KeyDown(*event);
    event->accept();
}

void BankLista_cont::keyReleaseEvent(QKeyEvent *event)
{
    KeyboardKeys::keyUp(*event);
    event->accept();
}

void BankLista_cont::dragEnterEvent(QDragEnterEvent *event)
{
    // The panel accepts only all-banks files, and rows dropped on a list go through that list's
    // own handler.
    if (!allBanksFile(*event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void BankLista_cont::dropEvent(QDropEvent *event)
{
    // The file is checked again on drop, since accepting the enter does not keep the path.
    const QString path = allBanksFile(*event->mimeData());
    if (path.isEmpty()) {
        event->ignore();
        return;
    }
    Event_DropObject(path);
    event->acceptProposedAction();
}
