/*
 * Shows the session's snapshot programs as a four-column list (number, name, category, send) and
 * lets the user send, rename, recategorise, copy, paste, load, save and clear them. Rows follow
 * session().snapshots.SnapPrg in order, and each row's number cell minus one is the index the
 * handlers act on. CurSnap holds the snapshot last clicked or selected; the context menu, Send and
 * the category and send columns act on it, each after checking it with
 * QSnapShots::isValidSnapshot. Name and category edits and clearing set the modified flag that the
 * save-all checks, and closing only hides the window unless the program is quitting.
 */
#include "app/SNAP.h"

#include "controls/KeyboardKeys.h"
#include "controls/PopupMenus.h"
#include "app/SnapshotCellDelegate.h"
#include "controls/WindowUtils.h"
#include "core/app/Additions_Module.h"
#include "core/app/CommandDispatch.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Declarations.h"
#include "core/app/Key_Piano_Module.h"
#include "core/app/Session.h"
#include "banks/renwin.h"
#include "controls/MenuTreePopup.h"
#include "controls/SkinFonts.h"
#include "core/files/File_Manager.h"
#include "core/files/QSnapShots.h"
#include "core/files/ZUZ_FileL_Module_Snapshots.h"
#include "core/files/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/ZZZZZ_ProgramSend.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace {

// The creation size; resizeEvent compares against it to tell the first real resize from the
// window's own first layout.
constexpr int WindowWidth = 387;
constexpr int WindowHeight = 389;
constexpr int GridLeft = 8;
constexpr int GridTop = 27;
constexpr int GridBottomMargin = 14;
// How long a send started from the send column shows its status before TimerStat_Action clears it.
constexpr int StatusPeriodMs = 1000;

// No bounds check: every caller here checks the index first, through isValidSnapshot or the vector
// size.
V2_program &snapshot(qint64 index) { return session().snapshots.SnapPrg[size_t(index)]; }

QPushButton *makeButton(QWidget *parent, const QString &text, int left)
{
    auto *button = new QPushButton(text, parent);
    button->setGeometry(left, 3, 56, 20);
    button->setFont(SkinFonts::Font(QStringLiteral("System"), 11));
    return button;
}

} // namespace

void SNAP::showSnapshots()
{
    openWindow();
}


SNAP::SNAP() : QWidget(nullptr, Qt::Window)
{
    setWindowTitle(QStringLiteral("Snapshots"));
    // Closing never deletes the window: closeEvent hides it instead, unless the program is
    // quitting.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(WindowWidth, WindowHeight);
    // Only the height can change, down to 312; the width stays fixed.
    setMinimumSize(WindowWidth, 312);
    setMaximumSize(WindowWidth, 32000);

    // The stored snapshots are in the list before it is filled.
    m_pushFile = makeButton(this, QStringLiteral("File"), 12);
    if (!session().snapshots.SnapShots_PreLoaded)
        ZUZ_FileL_Module::PreLoad_SnapShots();

    m_stat = new QLabel(QStringLiteral("-"), this);
    m_stat->setGeometry(80, 1, 172, 20);
    m_stat->setFont(SkinFonts::Font(QStringLiteral("System"), 10));
    m_stat->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_stat->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette statPalette = m_stat->palette();
    // White text on the black that paintEvent fills when the appearance is not dark.
    statPalette.setColor(QPalette::WindowText, QColor(QRgb(0xFFFFFF)));
    m_stat->setPalette(statPalette);

    m_pushEdit = makeButton(this, QStringLiteral("Edit"), 256);
    m_pushSend = makeButton(this, QStringLiteral("Send"), 322);
    // Return and Enter also click this button, through keyPressEvent.
    m_pushSend->setDefault(true);

    m_grid = new QTableWidget(0, 4, this);
    m_grid->setGeometry(GridLeft, GridTop, 371, 355);
    m_grid->setFont(SkinFonts::Font(QStringLiteral("Helvetica"), 12));
    m_grid->setHorizontalHeaderLabels(
        {QStringLiteral("No."), QStringLiteral("Program"), QStringLiteral("Category"), QStringLiteral("Send")});
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    QHeaderView *header = m_grid->horizontalHeader();
    header->setSectionsClickable(false); // the list is never sorted
    header->setSectionsMovable(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    // Category takes the width left over by the three fixed columns, so the four always fill the
    // list.
    header->setSectionResizeMode(ColCategory, QHeaderView::Stretch);
    m_grid->setColumnWidth(ColNo, 38);
    m_grid->setColumnWidth(ColProgram, 160);
    m_grid->setColumnWidth(ColSend, 55);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // No standard edit trigger: a double-click makes only the name cell editable for one edit, and
    // SnGrid_CellLostFocus removes the flag again.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setDragEnabled(false);
    m_grid->setSortingEnabled(false);
    m_grid->setShowGrid(false);
    m_grid->setWordWrap(false);
    m_grid->setAttribute(Qt::WA_MacShowFocusRect, false);
    // A right press first passes through eventFilter to SnGrid_CellClick, which sets CurSnap; the
    // popup then acts on that snapshot.
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The delegate reads the live snapshot count and hands each committed cell text back through
    // SnGrid_CellTextChange.
    auto *delegate = new SnapshotCellDelegate([] { return session().snapshots.SnapPrgCount; },
                                              [this](int row, int column, const QString &text) {
                                                  SnGrid_CellTextChange(row, column, text);
                                              },
                                              m_grid);
    m_grid->setItemDelegate(delegate);
    // The viewport filter sees mouse presses; the list's own filter sees key presses and loss of
    // focus.
    m_grid->viewport()->installEventFilter(this);
    m_grid->installEventFilter(this);

    m_timerStat = new QTimer(this);
    m_timerStat->setInterval(StatusPeriodMs);
    // Single-shot: each click in the send column restarts the wait, so the status clears once,
    // after the last send.
    m_timerStat->setSingleShot(true);

    connect(m_pushFile, &QPushButton::clicked, this, [this] { PushFile_Action(); });
    connect(m_pushEdit, &QPushButton::clicked, this, [this] { PushEdit_Action(); });
    connect(m_pushSend, &QPushButton::clicked, this, [this] { PushSend_Action(); });
    connect(m_timerStat, &QTimer::timeout, this, [this] { TimerStat_Action(); });
    connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { SnGrid_Change(); });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { SnGrid_DoubleClick(); });
    connect(delegate, &QAbstractItemDelegate::closeEditor, this, [this] { SnGrid_CellLostFocus(); });
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { showContextualMenu(m_grid->viewport()->mapToGlobal(pos)); });

    // Fills the list now, so the window opens with one row per stored snapshot.
    Event_Open();
}

SNAP::~SNAP() = default;

void SNAP::Event_Open()
{
    // CurSnap -1 means nothing is chosen yet: SendOne and the context menu then do nothing.
    Declaration_Module::Win_Open_SN() = true;
    CurSnap = -1;
    // Emptied first, so a second open does not append every row again.
    m_grid->setRowCount(0);
    for (qint64 i = 0; i < session().snapshots.SnapPrgCount; ++i)
        appendRow(i);
}

void SNAP::appendRow(qint64 index)
{
    // Each row gets four plain items, selectable but not editable, so SnapList and the item()
    // calls elsewhere never meet a null item.
    const int row = m_grid->rowCount();
    m_grid->insertRow(row);
    for (int column = 0; column < 4; ++column) {
        auto *item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_grid->setItem(row, column, item);
    }
    // The row's content comes from its position, not from index; Event_Open appends in index
    // order, so the two agree.
    Q_UNUSED(index);
    SnapList(row);
}

void SNAP::SnapList(qint64 row)
{
    // Rows beyond the list, or beyond the stored programs, are left untouched.
    if (row < 0 || row >= m_grid->rowCount() || row >= qint64(session().snapshots.SnapPrg.size()))
        return;
    V2_program &program = snapshot(row);
    // Numbers start at 1: row 0 reads "1", and selectedSnapshot subtracts 1 to get back 0.
    m_grid->item(int(row), ColNo)->setText(QString::number(row + 1));
    m_grid->item(int(row), ColProgram)->setText(QString::fromUtf8(program.Name()));
    m_grid->item(int(row), ColCategory)->setText(program.Category());
}

qint64 SNAP::selectedSnapshot() const
{
    const QModelIndexList rows = m_grid->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return -1;
    const QTableWidgetItem *number = m_grid->item(rows.first().row(), ColNo);
    // -1 when no row is selected; otherwise the number cell gives the index, e.g. "12" gives 11.
    return number ? number->text().toLongLong() - 1 : -1;
}

void SNAP::markChanged() { session().snapshots.SnapShots_Modified = true; }

// Runs for each left or right press on the list. It returns true only for a right press on a row,
// which stops the list from handling that press itself. While Declarations::GONOT() is set, or
// below the last row where rowAt gives -1, it does nothing.
bool SNAP::SnGrid_CellClick(int row, int column, bool contextual)
{
    if (Declarations::GONOT() || row < 0 || row >= m_grid->rowCount())
        return false;
    // Set even for an invalid snapshot, so a right click still opens the menu, with unnamed
    // entries.
    CurSnap = m_grid->item(row, ColNo)->text().toLongLong() - 1;
    if (contextual)
        return true;
    if (!QSnapShots::isValidSnapshot(CurSnap))
        return false;

    // A click in the category column asks for a category; a negative answer is taken as no choice.
    if (column == ColCategory) {
        const qint64 category = ModPop::SetCategory();
        // The menu runs its own event loop: the list may have changed meanwhile.
        if (category >= 0 && QSnapShots::isValidSnapshot(CurSnap)) {
            snapshot(CurSnap).SetCat(category);
            markChanged();
            SnapList(CurSnap);
        }
    } else if (column == ColSend) {
        const Declarations::ApplyingScope applying;
        m_timerStat->start();
        // Shows the program only when LIVEEDIT() is set; the Send button always passes true.
        sendSnapshot(CurSnap, Declaration_Module::LIVEEDIT());
    }
    // Every left click on a valid snapshot, in any column, ends with Set_Silence.
    Key_Piano_Module::Set_Silence();
    return false;
}

void SNAP::SnGrid_Change()
{
    // A cleared selection keeps the last CurSnap.
    const qint64 selected = selectedSnapshot();
    if (selected >= 0)
        CurSnap = selected;
}

void SNAP::SnGrid_DoubleClick()
{
    const QModelIndexList rows = m_grid->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    const int row = rows.first().row();
    CurSnap = selectedSnapshot();
    if (!QSnapShots::isValidSnapshot(CurSnap))
        return;
    // Remembers the row given the editable flag, so SnGrid_CellLostFocus can take it away again.
    lastrow = row;
    QTableWidgetItem *item = m_grid->item(row, ColProgram);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    m_grid->editItem(item);
}

void SNAP::SnGrid_CellTextChange(int row, int column, const QString &text)
{
    // RenameOne names the selected snapshot; row is not read.
    Q_UNUSED(row);
    if (column == ColProgram)
        RenameOne(text);
}

void SNAP::RenameOne(const QString &text)
{
    const qint64 index = selectedSnapshot();
    if (!QSnapShots::isValidSnapshot(index))
        return;
    snapshot(index).SetNameA(text);
    markChanged();
}

void SNAP::SnGrid_CellLostFocus()
{
    // Nothing is done when there are no rows, or when lastrow is left over from a longer list,
    // e.g. after Clear the list.
    if (m_grid->rowCount() == 0 || lastrow < 0 || lastrow >= m_grid->rowCount())
        return;
    if (QTableWidgetItem *item = m_grid->item(int(lastrow), ColProgram))
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
}

bool SNAP::SnGrid_ConstructContextualMenu(MenuNode &menu)
{
    // No menu when CurSnap is outside the list, e.g. -1 before any click or after a clear, which
    // sets the count to 0.
    if (CurSnap < 0 || CurSnap >= session().snapshots.SnapPrgCount)
        return false;
    const bool valid = QSnapShots::isValidSnapshot(CurSnap);
    const QString label =
        valid ? QStringLiteral("%1 %2").arg(CurSnap, 3, 10, QLatin1Char('0')).arg(snapshot(CurSnap).trimName())
              : QString();
    QString paste = QStringLiteral("Paste");
    // Paste names the copied range when the library holds copies.
    if (NewLibrary_Module::PLIB() && NewLibrary_Module::PLIB()->COPY_COUNT != 0)
        paste += QLatin1Char(' ') + NewLibrary_Module::PLIB()->Copy_RangeString(true);
    menu = MenuNode();
    menu.children.push_back(MenuNode::entry(valid ? QStringLiteral("Copy ") + label : QStringLiteral("Copy"), TagCopy));
    menu.children.push_back(MenuNode::entry(paste, TagPaste));
    menu.children.push_back(
        MenuNode::entry(valid ? QStringLiteral("Rename ") + label : QStringLiteral("Rename"), TagRename));
    return true;
}

void SNAP::SnGrid_ContextualMenuAction(qint64 tag)
{
    switch (tag) {
    case TagCopy: mnuCopy(); break;
    case TagPaste: mnuPaste(); break;
    case TagRename: mnuRename(); break;
    default: break;
    }
}

void SNAP::showContextualMenu(const QPoint &globalPos)
{
    MenuNode menu;
    if (!SnGrid_ConstructContextualMenu(menu))
        return;
    // Nothing is done when the popup is dismissed without a choice.
    if (const std::optional<qint64> tag = MenuTreePopup::exec(menu, globalPos))
        SnGrid_ContextualMenuAction(*tag);
}

void SNAP::mnuCopy()
{
    // The copy takes the snapshot the menu was opened on, the one its text names.
    if (!QSnapShots::isValidSnapshot(CurSnap) || !NewLibrary_Module::PLIB())
        return;
    NewLibrary_Module::PLIB()->copy_Add_ProgramsFromSnap({CurSnap});
}

void SNAP::mnuPaste()
{
    if (NewLibrary_Module::PLIB())
        NewLibrary_Module::PLIB()->copy_PasteToSnaps();
}

void SNAP::mnuRename()
{
    if (!QSnapShots::isValidSnapshot(CurSnap))
        return;
    renwin::instance()->Set_Rename(snapshot(CurSnap), 0, CurSnap, QStringLiteral("SN"));
}

void SNAP::PushFile_Action()
{
    const QPoint at = QCursor::pos();
    // The entries are indices 0 to 3; index 2 is the "-" entry, which does nothing here.
    const qint64 chosen = Program_Module::PopMenu(
        {QStringLiteral("Save Programs"), QStringLiteral("Load Programs"), QStringLiteral("-"),
         QStringLiteral("Clear the list")},
        at.x(), at.y());
    switch (chosen) {
    case 0: (void)File_Manager::Save_Snap_Shots(QString()); break; // a failed write has been reported
    case 1: File_Manager::Load_Snap_Shots(); break;
    case 3: ClearTheList(); break;
    default: break;
    }
}

void SNAP::ClearTheList()
{
    // The count and the vector are both emptied, so every index check fails until snapshots are
    // loaded again.
    session().snapshots.SnapPrgCount = 0;
    session().snapshots.SnapPrg.clear();
    m_grid->setRowCount(0);
    // An emptied list is saved like any other change, so it stays empty at the next start.
    markChanged();
}

void SNAP::PushEdit_Action()
{
    const QModelIndexList rows = m_grid->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    // Here the row position is the index, not the number cell; the two agree because rows follow
    // the stored order and the list is never sorted.
    const qint64 index = rows.first().row();
    if (!QSnapShots::isValidSnapshot(index))
        return;
    // A send that failed, or a damaged program, has been reported by the sender.
    (void)ZZZZZ::Send_Edit_Program(snapshot(index), true);
    // Whatever the send's result, the window hides and the main window is shown when the command
    // targets exist.
    hide();
    if (CommandTargets::Windows *targets = CommandTargets::windows())
        targets->ShowMainWindow();
}

void SNAP::PushSend_Action() { SendOne(); }

void SNAP::SendOne()
{
    // Until a row has been clicked or selected, Send does nothing.
    if (CurSnap < 0)
        return;
    // A selection made since the last click, e.g. with the arrow keys, takes over.
    const qint64 selected = selectedSnapshot();
    if (selected >= 0)
        CurSnap = selected;
    if (!QSnapShots::isValidSnapshot(CurSnap))
        return;
    sendSnapshot(CurSnap, true);
}

void SNAP::sendSnapshot(qint64 index, bool show)
{
    const QString name = snapshot(index).trimName();
    // A failed send is blamed on the missing output first, and only then on the program.
    if (ZZZZZ::Send_Edit_Program(snapshot(index), show))
        m_stat->setText(QStringLiteral("Sent: ") + name);
    else if (!MIDI_Module::output())
        m_stat->setText(QStringLiteral("Not sent: no MIDI output"));
    else
        m_stat->setText(QStringLiteral("Not sent: ") + name);
}

void SNAP::TimerStat_Action() { m_stat->setText(QString()); }

void SNAP::ResizeMe()
{
    // E.g. a 387 x 500 window gives a 371 x 459 list: 8 px at each side, 27 above and 14 below.
    m_grid->resize(width() - 2 * GridLeft, height() - GridTop - GridBottomMargin);
}

bool SNAP::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // rowAt and columnAt take viewport coordinates, which is what this filter receives;
        // outside any cell they give -1.
        const QPoint pos = mouse->position().toPoint();
        const bool contextual = mouse->button() == Qt::RightButton;
        if (mouse->button() == Qt::LeftButton || contextual)
            return SnGrid_CellClick(m_grid->rowAt(pos.y()), m_grid->columnAt(pos.x()), contextual);
    }
    // The list would take a typed character for a search of its rows: a playing key, a digit
    // of the sequencer and arpeggiator switches and the other window keys play as everywhere.
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Only a single printable, non-space character typed without Control, Alt or Meta is
        // taken; arrows, Space and shortcuts still reach the list.
        if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && text.size() == 1
            && text.at(0).isPrint() && !text.at(0).isSpace()) {
            keyPressEvent(key);
            return true;
        }
    }
    // The list hands the focus to the cell's editor when editing starts: that is no loss.
    if (watched == m_grid && event->type() == QEvent::FocusOut) {
        const QWidget *to = QApplication::focusWidget();
        // The focus staying inside the list, e.g. in the name editor, keeps the flag; any other
        // target, or none, removes it.
        if (!to || !m_grid->isAncestorOf(to))
            SnGrid_CellLostFocus();
    }
    return QWidget::eventFilter(watched, event);
}

void SNAP::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    // In a dark appearance the system background stays; otherwise the window is painted black
    // behind the white status text.
    if (Additions_Module::isDarkAppearance())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
}

void SNAP::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The list keeps its creation size until the window is first resized.
    if (!m_resized && size() == QSize(WindowWidth, WindowHeight))
        return;
    // Once set, every later resize resizes the list, even one back to the creation size.
    m_resized = true;
    ResizeMe();
}

void SNAP::closeEvent(QCloseEvent *event)
{
    // Only during a quit does the window really close; otherwise the close box just hides it and
    // keeps the list and CurSnap.
    if (Additions_Module::QUITED()) {
        event->accept();
        return;
    }
    hide();
    event->ignore();
}

void SNAP::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter click Send; every other key goes to KeyboardKeys, so playing keys work
    // while this window has the focus.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_pushSend->click();
        return;
    }
    KeyboardKeys::keyDown(*event, true);
    event->accept();
}

void SNAP::keyReleaseEvent(QKeyEvent *event)
{
    // Playing keys are let go application-wide (KeyboardKeys).
    event->accept();
}
