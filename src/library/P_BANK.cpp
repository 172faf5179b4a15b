/*
 * Builds and runs the Program Bank Manager window. A content widget paints the background and
 * forwards resizes. The constructor lays out the window and creates the bank buttons, command
 * buttons, category boxes and both lists, then runs Event_Open, which lines up the middle and
 * right columns after the bank list's right edge. The window is the Owner of the library list and
 * the category boxes, and answers the bank list through lambdas; its destructor detaches those
 * callbacks first. Activation turns the lists' press handling on and off, closing only hides the
 * window until the program quits, and every key goes to the keyboard handler.
 */
#include "library/P_BANK.h"

#include "controls/KeyboardKeys.h"
#include "core/app/Additions_Module.h"
#include "core/app/CommandDispatch.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Declarations.h"
#include "core/app/NewLibrary_Module.h"
#include "core/app/Session.h"
#include "library/ListBox_Prog_Class.h"
#include "controls/ArrowButton.h"
#include "controls/LedCheckBox.h"
#include "controls/SkinFonts.h"
#include "core/files/Library_Class.h"
#include "library/Menu_Bank.h"
#include "library/NewLibrary_Module.h"
#include "core/midi/Program_Module.h"

#include <QAction>
#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>
#include <utility>

// The window's content area: the background, the heading "Banks:" and the controls.
class P_BANK::Content : public QWidget
{
public:
    // Forwards painting and resizing to the owner window, which holds the drawing and layout code.
    explicit Content(P_BANK *owner) : QWidget(owner), m_owner(owner) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter g(this);
        m_owner->Event_Paint(g);
    }
    // The base handler runs first, then ResizeMe fits the lists to the new height.
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        m_owner->ResizeMe();
    }

private:
    P_BANK *m_owner;
};

namespace {

// The bank buttons' lefts: two groups of four, 47 pixels apart, the factory group 8 pixels
// further on.
int bankButtonLeft(int index)
{
    // Index 0 gives 6 and index 3 gives 147; index 4 jumps to 198 and index 5 gives 245, so each
    // group steps by 47.
    return index < 4 ? 6 + 47 * index : 198 + 47 * (index - 4);
}

// One category box's starting place. A false visible hides boxes 20 to 25 until Event_Open shows
// every box.
struct BoxPlace
{
    int left;
    int top;
    bool visible;
};

// Where the layout puts the category boxes before the window's opening moves them into one
// column.
constexpr std::array<BoxPlace, P_BANK::CategoryBoxes> BoxPlaces{{
    {454, 66, true},   {485, 87, true},   {485, 109, true},  {485, 131, true},  {485, 151, true},
    {498, 177, true},  {498, 198, true},  {498, 220, true},  {498, 242, true},  {498, 262, true},
    {485, 294, true},  {485, 315, true},  {485, 337, true},  {485, 359, true},  {485, 379, true},
    {485, 417, true},  {485, 438, true},  {485, 460, true},  {485, 482, true},  {485, 502, true},
    {485, 534, false}, {485, 555, false}, {485, 577, false}, {485, 599, false}, {485, 619, false},
    {485, 645, false},
}};

} // namespace

P_BANK::ButB_Class::ButB_Class(int index, P_BANK *owner) : QlbBut(owner->content())
{
    Index = index;
    setObjectName(QStringLiteral("ButB%1").arg(index));
    setGeometry(bankButtonLeft(index), 45, 43, 18);
    Caption = QStringLiteral("BANKS");
    setFocusPolicy(Qt::NoFocus);
    // The lambdas capture the button, so the owner's handlers learn which bank button changed or
    // opened. With the owner as context, the connections end when the owner goes.
    connect(this, &QlbBut::Changed, owner, [this, owner] { owner->ButB_Changed(*this); });
    connect(this, &QlbBut::OpenMe, owner, [this, owner] { owner->ButB_OpenMe(*this); });
}

P_BANK::CatBox_Item::CatBox_Item(int index, P_BANK *owner) : CatBox_Class(index, owner->content())
{
    setObjectName(QStringLiteral("CatBox%1").arg(index));
    // The index must be below CategoryBoxes, the size of BoxPlaces, because the array is read
    // without a check.
    const BoxPlace &place = BoxPlaces[size_t(index)];
    // The box makes itself 210 wide; its height is the layout's.
    move(place.left, place.top);
    resize(BoxWidth, 20);
    setVisible(place.visible);
    setFocusPolicy(Qt::NoFocus);
    // Makes the window the box's owner; the window's destructor undoes this.
    setOwner(owner);
}

void P_BANK::ShowMe()
{
    openWindow();
}

// Deletes the single instance that SingleWindow holds.
void P_BANK::destroy() { delete existing(); }

P_BANK::P_BANK(QWidget *parent) : QMainWindow(parent)
{
    // Layout must come first: it makes the content widget that every control in CreateControls is
    // parented to.
    Layout();
    CreateControls();
    // The controls open, then the window: the buttons take their faces, the boxes their width.
    for (ButB_Class *button : m_ButB)
        ButB_OpenMe(*button);
    setUpButton(*m_but_Bank_LOAD, QStringLiteral("Load"));
    setUpButton(*m_but_Bank_SAVE, QStringLiteral("Save"));
    setUpButton(*m_but_Bank_REC, QStringLiteral("Receive"));
    setUpButton(*m_but_Bank_TRAN, QStringLiteral("Transmit"));
    setUpButton(*m_PushEdB, QStringLiteral("Edit"));
    setUpButton(*m_but_Lib_AddCur, QStringLiteral("Add Current Program"));
    setUpButton(*m_but_Lib_NEW, QStringLiteral("New"));
    setUpButton(*m_but_Lib_LOAD, QStringLiteral("Load"));
    setUpButton(*m_but_Lib_SAVE, QStringLiteral("Save"));
    setUpButton(*m_but_Lib_IMPORT, QStringLiteral("Import"));
    setUpButton(*m_PushEdL, QStringLiteral("Edit"));
    m_AutoBLD->Caption = QStringLiteral("Use Loaded Data");
    m_AutoBLD->tSize = 10;
    m_AutoLAA->Caption = QStringLiteral("Auto Audition");
    m_AutoLAA->tSize = 10;
    // The bank list opens before Event_Open refreshes it through DISPLAY_BANK.
    m_PrgGrid->Event_Open();
    m_LibGrid->setDefaultRowHeight(NewLibrary_Module::RowsHeight());
    AddMenuHandlers();
    Event_Open();
    // A new view mode: both lists take its row height, and the library side is drawn again.
    m_viewModeListener = NewLibrary_Module::addViewModeListener([this](int) {
        m_LibGrid->setDefaultRowHeight(NewLibrary_Module::RowsHeight());
        DISPLAY_CATS();
    });
}

P_BANK::~P_BANK()
{
    // Ending the view mode registration first keeps a mode change during teardown from calling the
    // lambda on a window that is being destroyed.
    m_viewModeListener.reset();
    // The lists' owner goes first.
    m_LibGrid->setOwner(nullptr);
    // The boxes and the library list are child widgets that outlive this destructor body, so they
    // must stop calling back into this window as their Owner.
    for (CatBox_Item *box : m_CatBox)
        box->setOwner(nullptr);
}

void P_BANK::Layout()
{
    // The menu bar is set before the content, so the first resize can add its height.
    setMenuBar(Menu_Bank::instance(this));
    m_content = new Content(this);
    setCentralWidget(m_content);
    setWindowTitle(QStringLiteral("Program Bank Manager"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinMaxButtonsHint);
    m_content->setMinimumSize(400, 200);
    m_content->setMaximumSize(32000, 32000);
    m_content->setAutoFillBackground(true);
    QPalette p = m_content->palette();
    p.setColor(QPalette::Window, QColor::fromRgb(0x0F0F0F));
    m_content->setPalette(p);
    // The content area, below the menu bar, is 1025 x 760.
    resize(ContentWidth, ContentHeight + (menuBar() ? menuBar()->sizeHint().height() : 0));
    // Activating the layout settles the content's real size. The second resize adds the
    // difference: content that came out 1020 x 740 grows the window by 5 and 20.
    if (layout())
        layout()->activate();
    resize(width() + ContentWidth - m_content->width(), height() + ContentHeight - m_content->height());
}

QlbBut *P_BANK::commandButton(int left, int top, int width, const QString &toolTip)
{
    // Every command button is 18 high, sits in the content, never takes focus and shares the
    // caption BANKS. An empty tool tip is passed where one is set later.
    auto *button = new QlbBut(m_content);
    button->setGeometry(left, top, width, 18);
    button->Caption = QStringLiteral("BANKS");
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(toolTip);
    return button;
}

void P_BANK::CreateControls()
{
    QWidget *c = m_content;
    m_LibGrid = new ListBox_ProgLib_Class(c);
    m_LibGrid->setObjectName(QStringLiteral("LibGrid"));
    m_LibGrid->setGeometry(686, 70, 307, 291);
    m_LibGrid->setFont(SkinFonts::Font(QStringLiteral("System"), 13));
    // The window answers the library list's questions as its Owner.
    m_LibGrid->setOwner(this);

    m_PrgGrid = new ListBox_Prog_Class(c);
    m_PrgGrid->setObjectName(QStringLiteral("PrgGrid"));
    m_PrgGrid->setGeometry(6, 70, 376, 434);
    m_PrgGrid->setFont(SkinFonts::Font(QStringLiteral("System"), 13));
    m_PrgGrid->isAUTO = [this] { return PrgGrid_isAUTO(); };
    // These give the content's top-left in screen coordinates, not the window frame's.
    m_PrgGrid->getParentLeft = [this] { return m_content->mapToGlobal(QPoint(0, 0)).x(); };
    m_PrgGrid->getParentTop = [this] { return m_content->mapToGlobal(QPoint(0, 0)).y(); };
    m_PrgGrid->MouseEnter = [this] { CatText_Hide(); };
    m_PrgGrid->DragRow = [this](QDrag &drag, int row) { return PrgGrid_DragRow(drag, row); };
    // The mime data is not passed on; PrgGrid_DragOver decides from the position alone.
    m_PrgGrid->DragOver = [this](int x, int y, const QMimeData &) { return PrgGrid_DragOver(x, y); };
    m_PrgGrid->DropObject = [this](const QMimeData &item) { PrgGrid_DropObject(item); };
    setTabOrder(m_LibGrid, m_PrgGrid);

    // Bank buttons 0 to 3 are made here, button 4 after the command buttons, and the rest after
    // the category boxes. Later siblings stack above earlier ones.
    for (int i = 0; i < 4; ++i)
        m_ButB[size_t(i)] = new ButB_Class(i, this);
    m_but_Bank_LOAD = commandButton(6, 3, 60, {});
    m_but_Bank_SAVE = commandButton(70, 3, 60, {});
    m_but_Bank_REC = commandButton(134, 3, 60, {});
    m_but_Bank_TRAN = commandButton(198, 3, 60, {});
    m_but_Lib_LOAD = commandButton(738, 3, 56, {});
    m_but_Lib_AddCur = commandButton(515, 3, 140, {});
    m_but_Lib_NEW = commandButton(677, 3, 56, {});
    m_PushEdL = commandButton(919, 3, 56, QStringLiteral("Edit Program from Library"));
    m_PushEdB = commandButton(322, 3, 60, QStringLiteral("Edit Program from the Bank"));
    m_but_Lib_SAVE = commandButton(799, 3, 56, {});
    m_but_Lib_IMPORT = commandButton(859, 3, 56, {});
    // The table ties each command button's Changed to its handler; the bank buttons are wired in
    // their own constructor.
    const std::array<std::pair<QlbBut *, void (P_BANK::*)()>, 11> clicks{{
        {m_but_Bank_LOAD, &P_BANK::but_Bank_LOAD_Changed},
        {m_but_Bank_SAVE, &P_BANK::but_Bank_SAVE_Changed},
        {m_but_Bank_REC, &P_BANK::but_Bank_REC_Changed},
        {m_but_Bank_TRAN, &P_BANK::but_Bank_TRAN_Changed},
        {m_but_Lib_LOAD, &P_BANK::but_Lib_LOAD_Changed},
        {m_but_Lib_AddCur, &P_BANK::but_Lib_AddCur_Changed},
        {m_but_Lib_NEW, &P_BANK::but_Lib_NEW_Changed},
        {m_PushEdL, &P_BANK::PushEdL_Changed},
        {m_PushEdB, &P_BANK::PushEdB_Changed},
        {m_but_Lib_SAVE, &P_BANK::but_Lib_SAVE_Changed},
        {m_but_Lib_IMPORT, &P_BANK::but_Lib_IMPORT_Changed},
    }};
    for (const auto &[button, handler] : clicks)
        connect(button, &QlbBut::Changed, this, handler);
    m_ButB[4] = new ButB_Class(4, this);

    // Makes one LED check box, 16 high, with white text at size 11.
    const auto check = [c](int left, int top, int width, const QString &toolTip) {
        auto *box = new LedCheckClassLb(c);
        box->setGeometry(left, top, width, 16);
        box->fcolor = QColor::fromRgb(0xFFFFFF);
        box->tSize = 11;
        box->setFocusPolicy(Qt::NoFocus);
        box->setToolTip(toolTip);
        return box;
    };
    m_AutoBLD = check(122, 24, 130,
                      QStringLiteral("If enabled, selected programs in the bank will be automatically sent to the edit "
                                     "buffer instead of changing programs in the bank."));
    m_AutoLAA = check(689, 26, 116,
                      QStringLiteral("If enabled, selected library programs will be sent to automatically to the "
                                     "edit buffer."));
    // Only Auto Audition's clicks are connected; Use Loaded Data gets no handler here.
    connect(m_AutoLAA, &LedCheckBox::Clicked, this, &P_BANK::AutoLAA_Clicked);

    m_but_ARROW_toLib = new ArrowButton(c);
    m_but_ARROW_toLib->setGeometry(405, 87, 34, 141);
    // Facing differs between the two arrows: 1 on the one toward the library, 0 on the one toward
    // the bank.
    m_but_ARROW_toLib->Facing = 1;
    m_but_ARROW_toLib->setFocusPolicy(Qt::NoFocus);
    connect(m_but_ARROW_toLib, &ArrowButton::Action, this, &P_BANK::but_ARROW_toLib_Action);
    m_but_ARROW_toBank = new ArrowButton(c);
    m_but_ARROW_toBank->setGeometry(405, 245, 34, 141);
    m_but_ARROW_toBank->Facing = 0;
    m_but_ARROW_toBank->setFocusPolicy(Qt::NoFocus);
    connect(m_but_ARROW_toBank, &ArrowButton::Action, this, &P_BANK::but_ARROW_toBank_Action);

    // Shows the current category's name; Event_Open moves it to the library column.
    m_CurCLab = new QLabel(QStringLiteral("-"), c);
    m_CurCLab->setGeometry(714, 44, 354, 20);
    m_CurCLab->setFont(SkinFonts::Font(QStringLiteral("System"), 16, true));
    m_CurCLab->setAlignment(Qt::AlignCenter);
    m_CurCLab->setStyleSheet(QStringLiteral("color: #FFFFFF; background: transparent;"));
    m_CurCLab->setTextInteractionFlags(Qt::NoTextInteraction);

    // The second and third steps: the other category boxes, the notice, the factory bank
    // buttons and the rename field.
    for (int i = 0; i < CategoryBoxes; ++i)
        m_CatBox[size_t(i)] = new CatBox_Item(i, this);
    m_NotifyT = new QLabel(QStringLiteral("-"), c);
    m_NotifyT->setGeometry(485, 40, 172, 14);
    m_NotifyT->setFont(SkinFonts::Font(QStringLiteral("System"), 10));
    m_NotifyT->setStyleSheet(QStringLiteral("color: #FFFFFF; background: transparent;"));
    m_NotifyT->setTextInteractionFlags(Qt::NoTextInteraction);
    m_NotifyT->setAttribute(Qt::WA_Hover);
    // The window filters the notice's events, so pointing at it hides the rename field.
    m_NotifyT->installEventFilter(this);
    for (int i = 5; i < BankButtons; ++i)
        m_ButB[size_t(i)] = new ButB_Class(i, this);
    // The rename field starts hidden above the content's top edge. The filter ends editing on
    // Return or Enter, and raise keeps the field over the controls made before it.
    m_CatText = new QLineEdit(c);
    m_CatText->setGeometry(604, -16, 80, 22);
    m_CatText->setFont(SkinFonts::Font(QStringLiteral("System"), 11));
    m_CatText->setStyleSheet(QStringLiteral("QLineEdit { color: #FFFFFF; background: #000000; border: 1px solid #808080; }"));
    m_CatText->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_CatText->hide();
    m_CatText->installEventFilter(this);
    m_CatText->raise();
}

void P_BANK::setUpButton(QlbBut &button, const QString &caption)
{
    // Each command button gets no command of its own; its click reaches the window through
    // Changed.
    button.SetMe(QString(), QlbBut::NoCommand, 202);
    button.SetCaption(caption);
}

QlbBut *P_BANK::ButB(int index) const
{
    // An index out of range answers nullptr instead of reading past the array.
    return index >= 0 && index < BankButtons ? m_ButB[size_t(index)] : nullptr;
}

CatBox_Class *P_BANK::CatBox(int index) const
{
    return index >= 0 && index < CategoryBoxes ? m_CatBox[size_t(index)] : nullptr;
}

// Both Event_Open and DISPLAY_BANK call this, so the library buttons' tool tips are set again each
// time the bank side is shown.
void P_BANK::setLibraryToolTips()
{
    m_but_Lib_AddCur->setToolTip(QStringLiteral("Add current program to Library"));
    m_but_Lib_NEW->setToolTip(QStringLiteral("New Library"));
    m_but_Lib_LOAD->setToolTip(QStringLiteral("Load Library File"));
    m_but_Lib_SAVE->setToolTip(QStringLiteral("Save Library File"));
    m_but_Lib_IMPORT->setToolTip(QStringLiteral("Import/Add programs from files"));
}

void P_BANK::Event_Open()
{
    // Counts how often the window has opened.
    ++m_openRuns;
    QPalette p = m_content->palette();
    p.setColor(QPalette::Window, QColor::fromRgb(BackgroundColour));
    m_content->setPalette(p);
    const QString model = NewLibrary_Module::SYNTH_NAME;
    // The menu captions name the instrument model.
    setMenuCaption("File_LoadAll", QStringLiteral("Load All ") + model + QStringLiteral(" Data"));
    setMenuCaption("File_SaveAll", QStringLiteral("Save All ") + model + QStringLiteral(" Data"));
    setMenuCaption("Librarian_LoadFile", QStringLiteral("Load ") + model + QStringLiteral(" File"));
    setLibraryToolTips();

    // The middle and right columns follow the bank list's right edge. With the list at 6 + 376,
    // the arrows go to 398 and the category boxes to 398 + 34 + 16 = 448.
    const int a = m_PrgGrid->x() + m_PrgGrid->width() + 16;
    m_but_ARROW_toLib->move(a, m_but_ARROW_toLib->y());
    m_but_ARROW_toBank->move(a, m_but_ARROW_toBank->y());
    const int c = a + m_but_ARROW_toLib->width() + 16;
    // Every box, including 20 to 25 that the layout hid, goes into one column from the bank list's
    // top, 70, with 23 pixels between boxes.
    for (int i = 0; i < CategoryBoxes; ++i) {
        CatBox_Item *box = m_CatBox[size_t(i)];
        box->move(c, m_PrgGrid->y() + 23 * i);
        box->setVisible(true);
    }
    // Centres the Add button over the boxes' width less 40; the int cast drops the half pixel.
    m_but_Lib_AddCur->move(int(c + (m_CatBox[0]->width() - 40 - m_but_Lib_AddCur->width()) / 2.0),
                           m_but_Lib_AddCur->y());
    // The library list and the category label start 16 pixels to the right of the box column.
    const int r = c + m_CatBox[0]->width() + 16;
    m_LibGrid->move(r, m_LibGrid->y());
    m_CurCLab->move(r, m_CurCLab->y());

    // Both sides are drawn before ResizeMe fits the lists' heights to the content.
    DISPLAY_BANK();
    DISPLAY_CATS();
    ResizeMe();
}

void P_BANK::setMenuCaption(const char *item, const QString &text)
{
    // An item name that the menu bar lacks leaves nothing to change.
    if (QAction *entry = menuEntry(QString::fromLatin1(item)))
        entry->setText(text);
}

void P_BANK::Event_Paint(QPainter &g)
{
    // Paints the whole content in BackgroundColour, the same colour Event_Open put in the palette.
    g.fillRect(m_content->rect(), QColor::fromRgb(BackgroundColour));
    g.setFont(SkinFonts::Font(QStringLiteral("System"), 12));
    g.setPen(QColor::fromRgb(0xEBEBEB));
    // The heading sits 6 pixels above the first bank button, at 45 - 6 = 39.
    g.drawText(m_ButB[0]->x(), m_ButB[0]->y() - 6, QStringLiteral("Banks:"));
}

void P_BANK::ResizeMe()
{
    // Resizes can arrive from Layout before CreateControls has made the lists; nothing is done
    // until both exist.
    if (!m_PrgGrid || !m_LibGrid)
        return;
    // Keeps a 20-pixel margin below the bank list, never going below 0. With content 760 high and
    // the list at 70, its height becomes 670.
    m_PrgGrid->resize(m_PrgGrid->width(), std::max(0, m_content->height() - m_PrgGrid->y() - 20));
    m_LibGrid->setHeight();
}

// Answers with the content's height, not the window's, so the menu bar is left out.
qint64 P_BANK::getParentHeight() { return m_content->height(); }

void P_BANK::DISPLAY_BANK()
{
    // Reads the current bank from the session, so a call after Cur_SBn changes relabels the menus
    // and buttons.
    const int bank = session().slot.Cur_SBn;
    const QString name = NewLibrary_Module::Bank_Name_Long(bank);
    m_PrgGrid->RefreshMe();
    setMenuCaption("Bank_LoadUserBank", QStringLiteral("Load to Bank ") + name);
    setMenuCaption("Bank_SaveUserBank", QStringLiteral("Save Bank ") + name);
    setMenuCaption("MIDI_TransmitUserBank", QStringLiteral("Transmit Bank ") + name);
    setMenuCaption("MIDI_ReceiveUserBank", QStringLiteral("Receive Bank ") + name);
    m_but_Bank_LOAD->setToolTip(QStringLiteral("Load Bank"));
    m_but_Bank_SAVE->setToolTip(QStringLiteral("Save ") + name + QStringLiteral(" Bank"));
    m_but_Bank_REC->setToolTip(QStringLiteral("Receive ") + name + QStringLiteral(" Bank"));
    m_but_Bank_TRAN->setToolTip(QStringLiteral("Send ") + name + QStringLiteral(" Bank to ")
                                + NewLibrary_Module::SYNTH_NAME);
    setLibraryToolTips();
}

// --- Window events ---------------------------------------------------------------------------

void P_BANK::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Only activation changes matter here; every change event has already gone to the base class.
    if (event->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow())
        Event_Activate();
    else
        Event_Deactivate();
}

void P_BANK::Event_Activate()
{
    // The lists take mouse presses only while this window is active.
    m_PrgGrid->setTakesPresses(true);
    m_LibGrid->setTakesPresses(true);
    {
        // Shown, not sent.
        Declarations::ApplyingScope applying;
        m_PrgGrid->setListindex(session().slot.Cur_SPr);
    }
    // Focus goes to the content, so key presses reach this window's key handlers.
    m_content->setFocus();
}

void P_BANK::Event_Deactivate()
{
    // Keys held now are released in another window: their notes go now.
    KeyboardKeys::keyboardLost();
    // A rename field left open closes when the window loses activation.
    CatText_Hide();
    m_PrgGrid->setTakesPresses(false);
    m_LibGrid->setTakesPresses(false);
}

void P_BANK::closeEvent(QCloseEvent *event)
{
    // Closing only hides the window, until the program quits.
    if (!Additions_Module::QUITED()) {
        // Ignoring the close keeps the window and its state for the next ShowMe.
        event->ignore();
        hide();
        return;
    }
    QMainWindow::closeEvent(event);
}

void P_BANK::keyPressEvent(QKeyEvent *event)
{
    // Every key is taken here: the playing keys and shortcuts, undo and redo excepted.
    KeyboardKeys::keyDown(*event, false);
    // The key is accepted, so it goes no further.
    event->accept();
}

void P_BANK::keyReleaseEvent(QKeyEvent *event)
{
    // A playing key lets its note go.
    KeyboardKeys::keyUp(*event);
    event->accept();
}

bool P_BANK::eventFilter(QObject *watched, QEvent *event)
{
    // Pointing at the notice closes the rename field; the event still goes on to the base filter.
    if (watched == m_NotifyT && event->type() == QEvent::Enter)
        CatText_Hide();
    if (watched == m_CatText && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            CatText_Hide();
            // Return or Enter is consumed, so the field never sees it; other keys reach the field.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
