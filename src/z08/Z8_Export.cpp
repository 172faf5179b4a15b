/*
 * A single importer window that shows the '08 bank and one of four Ver2 user banks side by side,
 * and moves programs from the first into the second. instance() builds the window and runs
 * Event_Open once. Closing the window deletes it, so the next call builds a new one. Selecting a
 * row records the current program and, when "Send to Edit buffer" is on, sends a converted or
 * stored program to the instrument. The move button, the menu commands and copy/paste all convert
 * through Z8_Conversion, using the four options that flags() reads from the switches. The lists
 * are filled through fill() from row texts supplied by Z8_Module.
 */
#include "z08/Z8_Export.h"

#include "controls/PopupMenus.h"
#include "controls/WindowUtils.h"
#include "controls/YesNoBox.h"
#include "core/app/CommandDispatch.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Declarations.h"
#include "core/app/Key_Piano_Module.h"
#include "core/app/NewLibrary_Module.h"
#include "controls/PROG_Lib_Module.h"
#include "controls/LedCheckBox.h"
#include "controls/QlbBut.h"
#include "controls/SkinFonts.h"
#include "core/files/Library_Class.h"
#include "core/midi/ZZZZZ_ProgramSend.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"
#include "z08/MenuBank_Z8.h"
#include "z08/Z8_Conversion.h"
#include "z08/Z8_File_Module.h"
#include "z08/Z8_MIDI_MOdule.h"
#include "z08/Z8_Module.h"
#include "z08/Z8_V2_Conv_Module.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {

constexpr int ContentWidth = 965;
constexpr int ContentHeight = 544;
// Both lists always show this many rows, one per program of a bank.
constexpr int Rows = 128;

const QColor WindowFill(0x0F, 0x0F, 0x0F);
const QColor LabelColour(0xC0, 0xC0, 0xC0);

// Black cells; the text of the list's current row black on the selection, else the column's
// colour: numbers gold, names white, categories blue.
class CellDelegate final : public QStyledItemDelegate
{
public:
    // The delegate keeps its list so that it can ask which row is current while painting.
    explicit CellDelegate(QTableWidget *list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The cell is painted black first, and the highlight over it only when the cell is
        // selected.
        painter->fillRect(option.rect, Qt::black);
        const bool selected = option.state & QStyle::State_Selected;
        if (selected)
            painter->fillRect(option.rect, option.palette.color(QPalette::Active, QPalette::Highlight));
        QColor text;
        // The current row is the lowest selected row (listIndex), so with several rows selected
        // only that one gets black text over the highlight.
        if (index.row() == Z8_Export::listIndex(m_list)) {
            text = Qt::black;
        } else {
            switch (index.column()) {
            case 0: text = QColor(0xD3, 0xA4, 0x12); break;
            case 1: text = Qt::white; break;
            case 2: text = QColor(0x60, 0x98, 0xD7); break;
            // The hidden fourth column and any other column paint only their background and draw
            // no text.
            default: return;
            }
        }
        painter->save();
        painter->setPen(text);
        painter->setFont(option.font);
        // The text sits 3 pixels in from the left and 2 from the right, and is cut short with an
        // ellipsis when it is wider than that area.
        const QRect area = option.rect.adjusted(3, 0, -2, 0);
        const QString shown = option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, area.width());
        painter->drawText(area, Qt::AlignVCenter | Qt::AlignLeft, shown);
        painter->restore();
    }

private:
    QTableWidget *m_list;
};

// The move button's arrow, drawn: a dark arrow pointing right.
QIcon arrowIcon()
{
    // The arrow is drawn into a transparent 28×40 pixmap, the same size the button's icon is set
    // to below.
    QPixmap picture(28, 40);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(2, 14);
    arrow.lineTo(14, 14);
    arrow.lineTo(14, 4);
    arrow.lineTo(26, 20);
    arrow.lineTo(14, 36);
    arrow.lineTo(14, 26);
    arrow.lineTo(2, 26);
    arrow.closeSubpath();
    p.fillPath(arrow, QColor(0x30, 0x30, 0x30));
    return QIcon(picture);
}

// Labels have a fixed position and size, a 12-point font, light grey text and no background of
// their own, so the content area's fill shows through behind them.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &bounds, bool bold)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(bounds);
    label->setFont(SkinFonts::Font(QStringLiteral("Arial"), 12, bold));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, LabelColour);
    label->setPalette(palette);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

// The content area: every paint fills it with the window colour.
class Background final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), WindowFill);
    }
};

} // namespace

// The window is built and adopted only when none exists; Event_Open runs once, right after
// building. Later calls return the same window until it is closed and deleted.
Z8_Export *Z8_Export::instance()
{
    if (!existing()) {
        adopt(new Z8_Export());
        existing()->Event_Open();
    }
    return existing();
}

// The window is centred only when it is not already visible, so a window that is already open
// stays where it was moved. Clearing the minimized state before raising brings a minimized window
// back.
void Z8_Export::showWindow()
{
    Z8_Export *window = instance();
    if (!window->isVisible())
        Declaration_Module::CenterWithSize(window);
    window->show();
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
}

Z8_Export::Z8_Export(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Z8_Export"));
    setWindowTitle(QStringLiteral("Zarezev~8 Program Importer"));
    // With delete-on-close, closing frees the window, and the next instance() call builds a fresh
    // one with its switches reset.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    // The menu bar is made before AddMenuHandlers, which finds the items by their object names.
    m_menuBar = MenuBank_Z8::create(this);
    setMenuBar(m_menuBar);

    auto *content = new Background(this);
    content->setObjectName(QStringLiteral("Z8_ExportContent"));
    content->setFixedSize(ContentWidth, ContentHeight);
    setCentralWidget(content);

    m_z8Grid = makeList(content, "Z8Grid", QRect(14, 50, 330, 433), 50);
    // Four bank buttons sit 70 pixels apart, at x = 444, 514, 584 and 654. Each one passes its own
    // index to ButV2_Changed.
    for (int i = 0; i < 4; ++i) {
        auto *button = new QlbBut(content);
        button->setObjectName(QStringLiteral("ButV2_%1").arg(i));
        button->setBounds(444 + 70 * i, 22, 60, 18);
        button->SetMe(QString(), QlbBut::NoCommand, 202);
        button->SetCaption(QStringLiteral("User %1").arg(i + 1));
        connect(button, &QlbBut::Changed, this, [this, i] { ButV2_Changed(i); });
        m_bankButtons[size_t(i)] = button;
    }
    m_v2Grid = makeList(content, "V2Grid", QRect(444, 50, 330, 433), 60);
    m_text1 = makeLabel(content, "StaticText1", QStringLiteral("Zarezev '08 Bank:"), QRect(14, 0, 292, 20), true);
    m_text2 = makeLabel(content, "StaticText2", QStringLiteral("Zarezev VER 2 Banks:"), QRect(444, 0, 292, 20), true);

    m_move = new QPushButton(content);
    m_move->setObjectName(QStringLiteral("ButtEx"));
    m_move->setGeometry(378, 148, 34, 141);
    m_move->setIcon(arrowIcon());
    m_move->setIconSize(QSize(28, 40));
    m_move->setText(QStringLiteral(" "));
    connect(m_move, &QPushButton::clicked, this, [this] { ButtEx_Action(); });

    // The switches all start off (makeSwitch sets Value false). Their captions and tooltips are
    // what flags() reads as the conversion options.
    m_gsa = makeSwitch(content, "checkGSA", QRect(793, 52, 152, 14), QStringLiteral("VER2 Geted Seq A"),
                       QStringLiteral("If enabled, Zarezev 08 Gate Sequencer will NOR be copied to VER2 programs "), 11);
    m_text3 = makeLabel(content, "StaticText3", QStringLiteral("Filters:"), QRect(795, 22, 146, 20), false);
    m_gsb = makeSwitch(content, "checkGSB", QRect(793, 78, 152, 14), QStringLiteral("VER2 Geted Seq B"),
                       QStringLiteral("If enabled, Zarezev 08 Gate Sequencer will NOT be copied to VER2 programs "), 11);
    m_fxa = makeSwitch(content, "checkFXA", QRect(793, 111, 152, 14), QStringLiteral("Effect Settings A"),
                       QStringLiteral("If enabled, effect settings will NOT be reset on Layer A"), 11);
    m_fxb = makeSwitch(content, "checkFXB", QRect(793, 137, 152, 14), QStringLiteral("Effect Settings B"),
                       QStringLiteral("If enabled, effect settings will NOT be reset on Layer B"), 11);
    m_auto = makeSwitch(content, "AutoBLD", QRect(44, 26, 130, 14), QStringLiteral("Send to Edit buffer"),
                        QStringLiteral("If enabled, selected programs in the bank will be automatically sent to VER 2 "
                                       "edit buffer instead of changing programs in the VER2 bank."),
                        10);
    // Sending to the edit buffer is the only switch that starts on.
    m_auto->SetValue(true);

    AddMenuHandlers();
    // The layout is sized first and then fixed at its hint, so the window cannot be resized.
    adjustSize();
    setFixedSize(sizeHint());
}

Z8_Export::~Z8_Export() = default;

void Z8_Export::redrawZ8() { FillZ8Grid(); }

void Z8_Export::selectZ8Row(int row)
{
    if (row >= 0 && row < m_z8Grid->rowCount())
        m_z8Grid->selectRow(row);
}

void Z8_Export::redrawV2() { FillV2Grid(); }

// Each list has four columns, the fourth hidden, 18-pixel rows that cannot be resized, row-wise
// extended selection and no editing. The list's event filter sends its typed keys to this window.
QTableWidget *Z8_Export::makeList(QWidget *parent, const char *name, const QRect &bounds, int numberWidth)
{
    auto *list = new QTableWidget(0, 4, parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setGeometry(bounds);
    list->setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("Program"), QStringLiteral("Category"), QString()});
    list->verticalHeader()->hide();
    list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list->verticalHeader()->setDefaultSectionSize(18);
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list->horizontalHeader()->setSectionsMovable(false);
    list->horizontalHeader()->setSortIndicatorShown(false);
    list->horizontalHeader()->setHighlightSections(false);
    list->setColumnWidth(0, numberWidth);
    list->setColumnWidth(1, 130);
    list->setColumnWidth(2, 130);
    list->setColumnHidden(3, true);
    list->setSortingEnabled(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setShowGrid(false);
    list->setWordWrap(false);
    list->setFocusPolicy(Qt::StrongFocus);
    list->setFont(SkinFonts::Font(QStringLiteral("System"), 13));
    list->setItemDelegate(new CellDelegate(list));
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    list->installEventFilter(this);
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, Qt::black);
    list->setPalette(palette);
    return list;
}

LedCheckClassLb *Z8_Export::makeSwitch(QWidget *parent, const char *name, const QRect &bounds, const QString &caption,
                                       const QString &tip, int textSize)
{
    auto *check = new LedCheckClassLb(parent);
    check->setObjectName(QString::fromLatin1(name));
    check->setGeometry(bounds);
    check->GroupType = 1;
    check->tSize = textSize;
    check->fcolor = Qt::white;
    check->Value = false;
    check->Caption = caption;
    check->setToolTip(tip);
    return check;
}

// Z8_StartMeUp and the bank display run before the selection signals are connected, so filling the
// lists on opening triggers no audition.
void Z8_Export::Event_Open()
{
    Z8_Module::Z8_StartMeUp();
    Z8_Module::Z8_Bank_DisplayAll();
    ResizeMe();

    connect(m_z8Grid, &QTableWidget::itemSelectionChanged, this, [this] { Z8Grid_Change(); });
    connect(m_v2Grid, &QTableWidget::itemSelectionChanged, this, [this] { V2Grid_Change(); });
    connect(m_z8Grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { Z8Grid_ConstructContextualMenu(at); });
    connect(m_v2Grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { V2Grid_ConstructContextualMenu(at); });
}

// Both lists stretch to 20 pixels above the content's bottom: with the top at 50, their height is
// 544 − 50 − 20 = 474.
void Z8_Export::ResizeMe()
{
    const int top = m_z8Grid->y();
    const int height = ContentHeight - top - 20;
    m_z8Grid->resize(m_z8Grid->width(), height);
    m_v2Grid->resize(m_v2Grid->width(), height);
}

QAction *Z8_Export::menuItem(const QString &name) const { return MenuBank_Z8::item(m_menuBar, name); }

// An item whose name is not found in the bar is simply left without a handler.
void Z8_Export::AddMenuHandlers()
{
    const auto bind = [this](const char *name, std::function<void()> handler) {
        if (QAction *action = menuItem(QString::fromLatin1(name)))
            connect(action, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    };
    bind("FileLoadZarezev08BankData", [] { Z8_File_Module::Z8_Load_Bank(); });
    bind("LoadFactoryPresetsZarezev08_A", [] { Z8_Module::Z8_PreLoad_Factory_A(); });
    bind("LoadFactoryPresetsZarezev08_B", [] { Z8_Module::Z8_PreLoad_Factory_B(); });
    bind("FileLoadaSingleZarezev08Program", [] { Z8_File_Module::Z8_Load_Single(); });
    bind("FileClose", [this] { close(); });
    bind("mnuCopy", [this] { Z8_CopyFromBank(); });
    bind("mnuPaste", [this] { Z8_PasteToBank(); });
    // Transmitting the bank uses the current Ver2 bank and the switches as they stand when the
    // item is chosen.
    bind("mnuTRNZ8", [this] {
        const Flags f = flags();
        Z8_MIDI_MOdule::Z8_Menu_Transmit_Bank(Z8_Module::Cur_V2_Bank(), f.keepEffectsA, f.copyGatedA, f.keepEffectsB,
                                              f.copyGatedB);
    });
}

// Returns the lowest selected row, whatever order the rows were selected in, or −1 when nothing is
// selected or there is no list.
int Z8_Export::listIndex(const QTableWidget *list)
{
    if (!list || !list->selectionModel())
        return -1;
    int lowest = -1;
    for (const QModelIndex &row : list->selectionModel()->selectedRows()) {
        if (lowest < 0 || row.row() < lowest)
            lowest = row.row();
    }
    return lowest;
}

// Returns the lowest and highest selected rows; selecting rows 3, 7 and 5 gives {3, 7}. With no
// selection the result is {0, 0}, not −1.
std::pair<int, int> Z8_Export::selectedEnds(const QTableWidget *list)
{
    int first = -1;
    int last = -1;
    if (list && list->selectionModel()) {
        for (const QModelIndex &row : list->selectionModel()->selectedRows()) {
            if (first < 0 || row.row() < first)
                first = row.row();
            last = qMax(last, row.row());
        }
    }
    if (first < 0)
        return {0, 0};
    return {first, last};
}

Z8_Export::Flags Z8_Export::flags() const
{
    // The captions and tooltips decide: "Effect Settings" on keeps that layer's effects,
    // "VER2 Geted Seq" on keeps the Ver2's gated sequence (the '08 one is not copied).
    return {m_fxa->Value, !m_gsa->Value, m_fxb->Value, !m_gsb->Value};
}

// ---- The lists ----

namespace {

// Signals are blocked, so clearing the selection and rows here does not call the selection
// handlers. Each row takes at most four cells; a row given fewer cells leaves the rest without
// items.
void fill(QTableWidget *list, const std::function<QStringList(int)> &texts)
{
    const QSignalBlocker quiet(list);
    list->clearSelection();
    list->setRowCount(0);
    list->setRowCount(Rows);
    for (int row = 0; row < Rows; ++row) {
        const QStringList cells = texts(row);
        for (int column = 0; column < 4 && column < cells.size(); ++column)
            list->setItem(row, column, new QTableWidgetItem(cells.at(column)));
    }
    list->scrollToTop();
    list->viewport()->update();
}

} // namespace

void Z8_Export::FillZ8Grid() { fill(m_z8Grid, Z8_Module::z8RowTexts); }

// Refilling the Ver2 list also updates the transmit item's caption from Z8_Module.
void Z8_Export::FillV2Grid()
{
    fill(m_v2Grid, Z8_Module::v2RowTexts);
    if (QAction *item = mnuTRNZ8())
        item->setText(Z8_Module::transmitCaption());
}

// ---- Audition ----

void Z8_Export::Z8Grid_Change()
{
    // The viewport is repainted first, even when the handler returns early, so the delegate's
    // current-row colour follows the new selection.
    m_z8Grid->viewport()->update();
    // Nothing is recorded or sent while Declarations::GONOT() is true.
    if (Declarations::GONOT())
        return;
    const int row = listIndex(m_z8Grid);
    if (row < 0 || m_z8Grid->rowCount() == 0)
        return;
    // The row is recorded as the current '08 program before the auto-send switch is checked, so it
    // is kept even when nothing is sent.
    Z8_Module::Cur_Z8_Prog() = row;
    if (!m_auto->Value)
        return;
    const Z8_program *source = Z8_Module::program(row);
    if (!source || !source->hasImage())
        return;
    // The audition ignores the switches: all four options are false, so effects are zeroed and the
    // gated sequence is not copied. The edit buffer is not reset first, so bytes the conversion
    // leaves alone keep their earlier values.
    Z8_Conversion::Convert_Zarezev_08(Declaration_Module::EVL_EDIT(), *source, false, false, false, false);
    // A send that failed, or a damaged program, has been reported by the sender.
    (void)ZZZZZ::Send_Edit_Program(Declaration_Module::EVL_EDIT(), true);
}

void Z8_Export::V2Grid_Change()
{
    m_v2Grid->viewport()->update();
    if (Declarations::GONOT())
        return;
    const int row = listIndex(m_v2Grid);
    if (row < 0 || m_v2Grid->rowCount() == 0)
        return;
    Z8_Module::Cur_V2_Prog() = row;
    if (!m_auto->Value)
        return;
    // The current bank is clamped to the user banks before indexing, so an out-of-range value
    // still picks bank 0 or the last bank.
    const int bank = qBound(0, Z8_Module::Cur_V2_Bank(), ProgramLayout::UserBanks - 1);
    // A send that failed, or a damaged program, has been reported by the sender.
    (void)ZZZZZ::Send_Edit_Program(Declaration_Module::V2_PROG()[size_t(bank)][size_t(row)], true);
}

void Z8_Export::ButV2_Changed(int index)
{
    // Button indexes outside 0 to 3 are clamped before they become the current bank.
    Z8_Module::Cur_V2_Bank() = qBound(0, index, 3);
    Z8_Module::Z8_Bank_Display_V2();
}

void Z8_Export::ButtEx_Action()
{
    const Flags f = flags();
    Z8_V2_Conv_Module::MoveFromZ8ToV2Bank(Z8_Module::Cur_V2_Bank(), f.keepEffectsA, f.copyGatedA, f.keepEffectsB,
                                          f.copyGatedB);
}

// ---- Copy and paste ----

namespace {

// The program starts from INITIALIZE(), so bytes the conversion does not write hold initial values
// rather than those of another program.
V2_program converted(const Z8_program &source, const Z8_Export::Flags &f)
{
    V2_program program;
    program.INITIALIZE();
    Z8_Conversion::Convert_Zarezev_08(program, source, f.keepEffectsA, f.copyGatedA, f.keepEffectsB, f.copyGatedB);
    return program;
}

} // namespace

// The range numbers count from 1 (program n − 1 is read). The count is reset first, so only this
// copy is counted. The buffer grows one slot at a time when it is full, and '08 slots without an
// image are skipped without taking a place.
void Z8_Export::Z8_CopyFromBank()
{
    Library_Class *library = NewLibrary_Module::PLIB().get();
    if (!library)
        return;
    const QList<int> numbers = PROG_Lib_Module::Get_ProgramRange(*m_z8Grid, 0);
    if (numbers.isEmpty())
        return;
    const Flags f = flags();
    library->COPY_COUNT = 0;
    for (int n : numbers) {
        const Z8_program *source = Z8_Module::program(n - 1);
        if (!source || !source->hasImage())
            continue;
        if (size_t(library->COPY_COUNT) >= library->COPY.size())
            library->COPY.resize(size_t(library->COPY_COUNT) + 1);
        library->COPY[size_t(library->COPY_COUNT)] = converted(*source, f);
        ++library->COPY_COUNT;
    }
}

void Z8_Export::V2_CopyFromBank()
{
    Library_Class *library = NewLibrary_Module::PLIB().get();
    if (!library)
        return;
    // Here the rows are used as 0-based indexes; rows outside 0 to 127 are skipped.
    const QList<int> rows = PROG_Lib_Module::Get_ProgramRange(*m_v2Grid, -1);
    if (rows.isEmpty())
        return;
    const int bank = qBound(0, Z8_Module::Cur_V2_Bank(), ProgramLayout::UserBanks - 1);
    library->COPY_COUNT = 0;
    for (int row : rows) {
        if (row < 0 || row >= Rows)
            continue;
        if (size_t(library->COPY_COUNT) >= library->COPY.size())
            library->COPY.resize(size_t(library->COPY_COUNT) + 1);
        library->COPY[size_t(library->COPY_COUNT)] = Declaration_Module::V2_PROG()[size_t(bank)][size_t(row)];
        ++library->COPY_COUNT;
    }
}

// After confirmation, every '08 program with an image replaces the same row of the current user
// bank; rows without an image keep the bank's program. The library's copy of the bank is then
// updated, the list redrawn and, when command targets exist, the bank transmitted.
void Z8_Export::Z8_PasteToBank()
{
    const int bank = qBound(0, Z8_Module::Cur_V2_Bank(), ProgramLayout::UserBanks - 1);
    if (!App::askYesNo(QStringLiteral("This will replace User Bank ") + QString::number(bank + 1)
                       + QStringLiteral(". Are you sure?")))
        return;
    const Flags f = flags();
    for (int i = 0; i < Rows; ++i) {
        const Z8_program *source = Z8_Module::program(i);
        if (!source || !source->hasImage())
            continue;
        Declaration_Module::V2_PROG()[size_t(bank)][size_t(i)] = converted(*source, f);
    }
    NewLibrary_Module::UpdateProgramBanks(bank);
    Z8_Module::Z8_Bank_Display_V2();
    if (CommandTargets::Windows *targets = CommandTargets::windows())
        targets->TransmitBank(bank);
    if (existing())
        Z8_Module::Z8_Bank_Display_V2();
}

// Pasting starts at the current row, or at row 0 when nothing is selected. Nothing happens when
// the copy buffer is empty.
void Z8_Export::V2_PasteCopyBuffer()
{
    Library_Class *library = NewLibrary_Module::PLIB().get();
    if (!library || library->COPY_COUNT <= 0)
        return;
    const int bank = qBound(0, Z8_Module::Cur_V2_Bank(), ProgramLayout::UserBanks - 1);
    library->copy_PasteToBank(bank, qMax(0, listIndex(m_v2Grid)));
    if (existing())
        Z8_Module::Z8_Bank_Display_V2();
}

// ---- Context menus ----

void Z8_Export::Z8Grid_ConstructContextualMenu(const QPoint &at)
{
    // PopMenu returns the index of the chosen item; index 0 is the only item here, the copy of the
    // selected range.
    const auto [first, last] = selectedEnds(m_z8Grid);
    const QPoint global = m_z8Grid->viewport()->mapToGlobal(at);
    const qint64 chosen = Program_Module::PopMenu(
        {QStringLiteral("Copy: ") + Z8_Module::Z8_String_ProgramRange(first, last)}, global.x(), global.y());
    if (chosen == 0)
        Z8_CopyFromBank();
}

void Z8_Export::V2Grid_ConstructContextualMenu(const QPoint &at)
{
    const auto [first, last] = selectedEnds(m_v2Grid);
    const int bank = qBound(0, Z8_Module::Cur_V2_Bank(), ProgramLayout::UserBanks - 1);
    QStringList items{QStringLiteral("Copy: ") + PROG_Lib_Module::String_ProgramRange(bank, first, bank, last)};
    Library_Class *library = NewLibrary_Module::PLIB().get();
    // The Paste item is offered only when the copy buffer describes a range, so index 1 exists
    // only then.
    if (library && !library->Copy_RangeString(false).isEmpty())
        items.append(QStringLiteral("Paste ") + library->Copy_RangeString(true));
    const QPoint global = m_v2Grid->viewport()->mapToGlobal(at);
    const qint64 chosen = Program_Module::PopMenu(items, global.x(), global.y());
    if (chosen == 0)
        V2_CopyFromBank();
    else if (chosen == 1)
        V2_PasteCopyBuffer();
}

// ---- Window events ----

bool Z8_Export::eventFilter(QObject *watched, QEvent *event)
{
    // Printable keys typed without Control, Meta or Alt go to the window's own key handler and are
    // consumed, so the table does not use them to jump between rows. Other keys take the usual
    // path.
    if (event->type() == QEvent::KeyPress && (watched == m_z8Grid || watched == m_v2Grid)) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool command = key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier);
        if (!command && !key->text().isEmpty() && key->text().at(0).isPrint()) {
            keyPressEvent(key);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void Z8_Export::keyPressEvent(QKeyEvent *event)
{
    // The key's text is offered to Key_Piano_Module::isShortcut and its answer is not used. The
    // event is accepted even when there is no text.
    if (!event->text().isEmpty())
        static_cast<void>(Key_Piano_Module::isShortcut(event->text(), false));
    event->accept();
}
