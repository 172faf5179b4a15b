/*
 * The MIDI Setup window: the constructor makes the controls, opens them, then reads the session
 * into them. Two tabbed pages share one content area, and SetViews parks every page widget before
 * placing the chosen page's. The check boxes write straight into session().midiOptions, and the
 * channel box goes to Global_Module. Each activation reloads the CC mapping and keyboard port
 * state and relists devices. Showing starts two timers that hiding and closing stop. The session
 * flag Win_MIDI_IO is set on opening and cleared on closing, or on destruction of the window the
 * accessor holds.
 */
#include "editor/MIDI_IO.h"

#include "controls/MenuBarApp.h"
#include "controls/WindowUtils.h"
#include "core/app/Declarations.h"
#include "core/app/Global_Module.h"
#include "core/app/Key_Piano_Module.h"
#include "core/app/Session.h"
#include "controls/SkinFonts.h"
#include "editor/Global_Module_Panel.h"
#include "editor/Global_Setup.h"
#include "editor/MChannelClass.h"
#include "editor/MSButton.h"
#include "editor/msCheckClass.h"
#include "core/midi/MIDI_Module_Options.h"
#include "core/midi/MIDI_Module_Ports.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/MidiSenders.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Splits 0xRRGGBB into its channels: 0xF2F2FF gives red 242, green 242, blue 255.
QColor rgb(unsigned value)
{
    return QColor((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

// A one-line caption in a wide desktop font can outgrow its fixed width: its font is made just
// small enough for the whole text to show.
void fitOneLine(QLabel *label)
{
    QFont f = label->font();
    // Steps the pixel size down one at a time until the text's advance fits the label's width,
    // stopping at 9 px at the smallest. A font set in points reports pixelSize -1, so the loop
    // does not run and that font is kept.
    for (int px = f.pixelSize(); px > 8; --px) {
        f.setPixelSize(px);
        if (QFontMetrics(f).horizontalAdvance(label->text()) <= label->width())
            break;
    }
    label->setFont(f);
}

QLabel *makeLabel(QWidget *parent, const QString &text, const QRect &at, int size, unsigned colour,
                  bool centred = false, bool wrapping = false, bool visible = true)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(at);
    label->setFont(SkinFonts::Font(QStringLiteral("System"), size));
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    label->setWordWrap(wrapping);
    QPalette pal = label->palette();
    pal.setColor(QPalette::All, QPalette::WindowText, rgb(colour));
    label->setPalette(pal);
    label->setVisible(visible);
    // Only single-line labels are fitted; wrapped ones keep the given size and break over lines
    // instead.
    if (!wrapping)
        fitOneLine(label);
    return label;
}

QPushButton *makeButton(QWidget *parent, const QString &text, const QRect &at)
{
    auto *button = new QPushButton(text, parent);
    button->setGeometry(at);
    button->setFont(SkinFonts::Font(QStringLiteral("System"), 11));
    // With auto-default off, Return does not go to whichever button has focus; the OK button is
    // made the default on its own.
    button->setAutoDefault(false);
    return button;
}

QCheckBox *makeCheck(QWidget *parent, const QString &text, const QRect &at)
{
    auto *box = new QCheckBox(text, parent);
    box->setGeometry(at);
    box->setFont(SkinFonts::Font(QStringLiteral("System"), 11));
    return box;
}

MSButton *makeTab(QWidget *parent, const QString &caption, const QRect &at, qint64 commandFlag)
{
    auto *tab = new MSButton(parent);
    tab->setGeometry(at);
    tab->Style = 16;
    tab->FontSize = 12;
    tab->ForeColor = QColor(0, 0, 0);
    tab->topOffset = 0;
    tab->Down = false;
    tab->CommandFlag = commandFlag;
    tab->Caption = caption;
    return tab;
}

const QString StaticText2Text = QStringLiteral("To control the VER 2 in real-time:\n\nMIDI Controller Enable:: ON\n"
                                               "MIDI Parameter Send: NRPN\nMIDI Parameter Receive:: NRPN\n\n");
const QString StaticText4Text = QStringLiteral("For data communication:\n\nMIDI Sysex Enable: ON\n"
                                               "MIDI Sysex Cable: USB or MIDI (depending on the connection)\n\n");

} // namespace

void MIDI_IO::Show()
{
    openWindow();
}

void MIDI_IO::closeInstance()
{
    if (MIDI_IO *window = existing()) {
        window->close();
        delete window;
    }
}

MIDI_IO::MIDI_IO(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowMinimizeButtonHint)
{
    setWindowTitle(QStringLiteral("MIDI Setup"));
    // Closing deletes the window; closeEvent and the destructor both drop it from the accessor and
    // clear Win_MIDI_IO.
    setAttribute(Qt::WA_DeleteOnClose);

    // No menu bar of its own: the window carries the application's, above its 610 x 350 area.
    QMenuBar *bar = MenuBarApp::instance().create(this);
    const int barHeight = bar->sizeHint().height();
    bar->setGeometry(0, 0, InnerWidth, barHeight);
    m_content = new QWidget(this);
    m_content->setGeometry(0, barHeight, InnerWidth, InnerHeight);
    setFixedSize(InnerWidth, InnerHeight + barHeight);

    // CreateControls must run first, because OpenControls and Event_Open use the controls it
    // makes. Event_Open reads the session only after the tabs and boxes have been opened.
    CreateControls();
    OpenControls();
    Event_Open();
}

MIDI_IO::~MIDI_IO()
{
    // Only the window the accessor still holds clears the session flag, so deleting an already
    // forgotten window leaves a newer window's flag standing.
    if (held() == this) {
        forget(this);
        session().setupWindow.Win_MIDI_IO = false;
    }
}

void MIDI_IO::CreateControls()
{
    QWidget *c = m_content;
    m_Welcl = makeButton(c, QStringLiteral("OK"), QRect(497, 318, 69, 20));
    // As the default button it also takes Return, and keyPressEvent sends Return and Enter to it
    // as well.
    m_Welcl->setDefault(true);
    connect(m_Welcl, &QPushButton::clicked, this, &MIDI_IO::Welcl_Action);
    m_Gtt = makeButton(c, QStringLiteral("Poll"), QRect(404, 317, 69, 20));
    m_Gtt->setToolTip(QStringLiteral("Request  Device ID"));
    connect(m_Gtt, &QPushButton::clicked, this, &MIDI_IO::Gtt_Action);
    m_StatC = makeLabel(c, QStringLiteral("-"), QRect(5, 0, 579, 19), 12, 0xF2F2FF, true, true);
    m_CheckMS = makeCheck(c, QStringLiteral("Activate CC Mapping"), QRect(536, 454, 230, 19));
    connect(m_CheckMS, &QCheckBox::clicked, this, &MIDI_IO::CheckMS_Action);
    m_StatIn = makeLabel(c, QStringLiteral("-"), QRect(707, 423, 246, 12), 10, 0x000040, false, false, false);
    m_StatOut = makeLabel(c, QStringLiteral("-"), QRect(707, 386, 252, 12), 10, 0x000000, false, false, false);
    m_StatK = makeLabel(c, QStringLiteral("-"), QRect(660, 350, 252, 12), 10, 0x000000, false, false, false);
    m_RealCheck = makeCheck(c, QStringLiteral("Enable editor's controls real time update."), QRect(536, 387, 266, 20));
    connect(m_RealCheck, &QCheckBox::clicked, this, &MIDI_IO::RealCheck_Action);
    m_SysChk = makeCheck(c, QStringLiteral("Use Sysex parameter messages"), QRect(536, 406, 266, 20));
    connect(m_SysChk, &QCheckBox::clicked, this, &MIDI_IO::SysChk_Action);
    m_StaticText2 = makeLabel(c, StaticText2Text, QRect(27, 240, 200, 83), 11, 0xD9D9FF, false, true);
    m_StaticText4 = makeLabel(c, StaticText4Text, QRect(248, 240, 318, 83), 11, 0xD9D9FF, false, true);
    // The label's only child; its place is given in window coordinates.
    m_Gtt1 = makeButton(m_StaticText4, QStringLiteral("Global Settings"), QRect(424 - 248, 250 - 240, 103, 20));
    m_Gtt1->setToolTip(QStringLiteral("Request  Device ID"));
    m_Gtt1->setVisible(false);
    connect(m_Gtt1, &QPushButton::clicked, this, &MIDI_IO::Gtt1_Action);
    m_MSButton1 = makeTab(c, QStringLiteral("MIDI PORTS"), QRect(4, 20, 198, 16), 0);
    connect(m_MSButton1, &MSButton::Changed, this, [this] { SetViews(0); });
    m_MSButton2 = makeTab(c, QStringLiteral("MIDI IN - KEYBOARD CONTROLLER"), QRect(205, 20, 198, 16), 1);
    connect(m_MSButton2, &MSButton::Changed, this, [this] { SetViews(1); });
    m_MSButton3 = makeTab(c, QString(), QRect(406, 20, 198, 16), 3);
    // This is connected before OpenControls calls Open, so when Declarations::MACX() is true the
    // third tab hides itself as it opens.
    connect(m_MSButton3, &MSButton::OpenMe, this, [this] {
        if (Declarations::MACX())
            m_MSButton3->setVisible(false);
    });
    m_cbi_LB = makeLabel(c, QStringLiteral("MIDI IN PORT"), QRect(7, 46, 170, 20), 12, 0xFFFFFF, true);
    m_cbo_LB = makeLabel(c, QStringLiteral("MIDI OUT PORT"), QRect(154, 46, 170, 20), 12, 0xFFFFFF, true);
    m_cbk_LB = makeLabel(c, QStringLiteral("MIDI IN (Midi Controller) "), QRect(331, 46, 170, 20), 12, 0xFFFFFF, true);
    m_mSChanCap = makeLabel(c, QStringLiteral("MIDI Global Channel:"), QRect(85, 323, 122, 20), 12, 0xFFFFFF);
    m_MChannel = new MChannelClass(c);
    // This geometry is only a start: Open resizes the box to 110 x 18, and SetViews moves it to
    // (152, 180).
    m_MChannel->setGeometry(209, 325, 100, 16);
    connect(m_MChannel, &MChannelClass::Changed, this, &MIDI_IO::MChannel_Changed);
    m_StatVIP = makeLabel(c,
                          QStringLiteral("Important : In order for the editor to control the VER 2 correctly set "
                                         "Global Settings:"),
                          QRect(17, 209, 501, 16), 11, 0xFFFFFF, false, true);
    // These places hold only until Event_Open calls SetViews, which resizes every list to 270 x
    // 100 and moves it.
    m_cbi = makePortList(&MIDI_IO::cbi_Change);
    m_cbi->setGeometry(25, 370, 97, 39);
    m_Cbo = makePortList(&MIDI_IO::Cbo_Change);
    m_Cbo->setGeometry(134, 370, 86, 39);
    m_cbk = makePortList(&MIDI_IO::cbk_Change);
    m_cbk->setGeometry(242, 370, 117, 39);
    m_ChKbd_LB = makeLabel(c, QStringLiteral("Activate MIDI Controller port"), QRect(685, 227, 213, 20), 12, 0xFFFFFF);
    m_MIDIClock1_LB =
        makeLabel(c, QStringLiteral("Enable MIDI Clock Thru to Midi Out"), QRect(685, 259, 213, 20), 12, 0xFFFFFF);
    m_ChKbd = new msCheckClass(c);
    m_ChKbd->setGeometry(651, 227, 22, 16);
    connect(m_ChKbd, &msCheckClass::Clicked, this, &MIDI_IO::ChKbd_Clicked);
    m_MIDIClock1 = new msCheckClass(c);
    m_MIDIClock1->setGeometry(651, 267, 22, 16);
    connect(m_MIDIClock1, &msCheckClass::Clicked, this, &MIDI_IO::MIDIClock1_Clicked);

    // Started when the window comes on screen: its first tick turns the hint white and stops it.
    m_TimerConn = new QTimer(this);
    m_TimerConn->setInterval(ConnectionTickMs);
    connect(m_TimerConn, &QTimer::timeout, this, &MIDI_IO::TimerConn_Action);

    // Starts hidden and empty; ShowDropped runs on each tick of the timer below while the window
    // is on screen.
    m_Dropped = makeLabel(c, QString(), QRect(302, 182, 270, 16), 11, 0xFFD966, false, false, false);
    m_TimerDropped = new QTimer(this);
    m_TimerDropped->setInterval(ConnectionTickMs);
    connect(m_TimerDropped, &QTimer::timeout, this, &MIDI_IO::ShowDropped);
}

void MIDI_IO::OpenControls()
{
    m_StatC->setText(
        QStringLiteral("Important: Some MIDI Interfaces require device connections in the Utilities/AudioMIDISetup"));
    m_RealCheck->setChecked(session().midiOptions.RealTmCnt);
    m_SysChk->setChecked(session().midiOptions.VsysexOn);
    // Open runs on each tab only after every connection to it is made, so signals raised while
    // opening reach their handlers.
    for (MSButton *tab : {m_MSButton1, m_MSButton2, m_MSButton3})
        tab->Open();
    m_MChannel->Open();
    m_ChKbd->Open();
    m_MIDIClock1->Open();
}

void MIDI_IO::Event_Open()
{
    session().setupWindow.Win_MIDI_IO = true;
    // The lists are filled at the first activation; until then the port layer's lists stand.
    m_listedSources = session().ports.MIDIPORT_IN_COUNT;
    m_listedDestinations = session().ports.MIDIPORT_OUT_COUNT;
    m_MIDIClock1->SetValue(session().midiOptions.ClockOn);
    // The box shows MIDI_CH() + 1, so a MIDI_CH() of 0 reads "Channel 1" and -1 reads "All
    // Channels".
    m_MChannel->SetChannel(Key_Piano_Module::MIDI_CH() + 1);
    // The window opens on the ports page.
    SetViews(0);
}

void MIDI_IO::SetViews(qint64 page)
{
    // Every call resets the shared layout first: tabs at y 24, the status line at y 3 and 18 high,
    // the channel box and its caption at y 180, the lists 270 x 100 and their captions 270 wide.
    for (MSButton *tab : {m_MSButton1, m_MSButton2, m_MSButton3})
        tab->move(tab->x(), 24);
    m_StatC->setGeometry(m_StatC->x(), 3, m_StatC->width(), 18);
    m_mSChanCap->move(27, 180);
    m_MChannel->move(152, 180);
    m_StatVIP->move(27, 214);
    for (QTreeWidget *list : {m_cbi, m_Cbo, m_cbk})
        list->resize(270, 100);
    for (QLabel *caption : {m_cbi_LB, m_cbo_LB, m_cbk_LB})
        caption->resize(270, 20);

    const auto park = [](QWidget *w, int left, int top) {
        w->move(left, top);
        w->setVisible(false);
    };
    // Every page widget is parked far above or left of the content area and hidden, so a page
    // other than 0 or 1 leaves none of them showing.
    park(m_cbi, m_cbi->x(), -156);
    park(m_Cbo, m_Cbo->x(), -156);
    park(m_cbi_LB, m_cbi_LB->x(), -176);
    park(m_cbo_LB, m_cbo_LB->x(), -176);
    park(m_cbk, m_cbk->x(), -1156);
    park(m_cbk_LB, m_cbk_LB->x(), -196);
    park(m_ChKbd, -1350, m_ChKbd->y());
    park(m_ChKbd_LB, -1350, m_ChKbd_LB->y());
    park(m_MIDIClock1, m_MIDIClock1->x(), -1128);
    park(m_MIDIClock1_LB, m_MIDIClock1_LB->x(), -1128);

    const auto place = [](QWidget *w, int left, int top) {
        w->move(left, top);
        w->setVisible(true);
    };
    // Page 0 sets the IN and OUT lists side by side: the IN list ends at 20 + 270 = 290, 12 px
    // before the OUT list at 302, which ends at 572, inside the 610-wide area.
    if (page == 0) {
        place(m_cbi_LB, 20, 44);
        place(m_cbo_LB, 302, 44);
        place(m_cbi, 20, 70);
        place(m_Cbo, 302, 70);
    } else if (page == 1) {
        // Page 1 shows the controller list alone, with its two check boxes at x 350 and their
        // captions 30 px to their right.
        place(m_cbk, 20, 70);
        place(m_cbk_LB, 20, 44);
        place(m_ChKbd, 350, 90);
        place(m_MIDIClock1, 350, 128);
        place(m_ChKbd_LB, 380, 90);
        place(m_MIDIClock1_LB, 380, 128);
    }
}

void MIDI_IO::Welcl_Action()
{
    // OK only hides the window, so closeEvent does not run: the window stays held and Win_MIDI_IO
    // stays set, while hideEvent stops both timers.
    hide();
}

void MIDI_IO::Gtt_Action()
{
    MIDI_Module::Poll();
}

void MIDI_IO::Gtt1_Action()
{
    Global_Setup *help = Global_Setup::instance();
    help->show();
    help->raise();
}

void MIDI_IO::CheckMS_Action()
{
    // When Declarations::GONOT() is true the tick never reaches the session; the box keeps its
    // shown state until the next activation sets it back from CCMapActive.
    if (!Declarations::GONOT())
        session().midiOptions.CCMapActive = m_CheckMS->isChecked();
}

void MIDI_IO::RealCheck_Action()
{
    session().midiOptions.RealTmCnt = m_RealCheck->isChecked();
}

void MIDI_IO::SysChk_Action()
{
    session().midiOptions.VsysexOn = m_SysChk->isChecked();
}

void MIDI_IO::MChannel_Changed(qint64 channel)
{
    // The channel arrives as the box raised it: 0 for all channels, 1-16 otherwise.
    Global_Module::SetMidiChan(channel);
}

void MIDI_IO::MIDIClock1_Clicked()
{
    // mValue is read once the box has raised Clicked, so the session gets the state the click
    // left.
    session().midiOptions.ClockOn = m_MIDIClock1->mValue;
}

void MIDI_IO::Event_Activate()
{
    {
        // Both controls are set while applying lasts; it ends at the closing brace, before
        // DisplayDevices lists the ports.
        Declarations::ApplyingScope applying;
        m_CheckMS->setChecked(session().midiOptions.CCMapActive);
        // The keyboard box shows on whenever a controller port number of 0 or more is set.
        m_ChKbd->SetValue(session().ports.MIDI_KBD_NUMBER >= 0);
    }
    DisplayDevices();
}

bool MIDI_IO::event(QEvent *event)
{
    // Each activation, the first one included, refreshes from the session; the event then goes on
    // to QWidget as usual.
    if (event->type() == QEvent::WindowActivate)
        Event_Activate();
    return QWidget::event(event);
}

void MIDI_IO::closeEvent(QCloseEvent *event)
{
    // The window ends here: the next use of the accessor makes a new one.
    forget(this);
    session().setupWindow.Win_MIDI_IO = false;
    // Stopping both timers here keeps their ticks from reaching a window that is about to be
    // deleted.
    m_TimerConn->stop();
    m_TimerDropped->stop();
    event->accept();
}

void MIDI_IO::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_onScreen = true;
    if (offLine()) {
        // The blink starts again from the shown text; ports that came or went while the
        // window was hidden are listed at once.
        m_StatC->setVisible(true);
        if (DeviceList_Changed())
            DisplayDevices();
    }
    // Starting again times the first connection tick from this showing, even if the timer was
    // already running.
    m_TimerConn->start(ConnectionTickMs);
    // ShowDropped runs once at once, so the label is current before the first tick of its timer.
    ShowDropped();
    m_TimerDropped->start();
}

void MIDI_IO::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_onScreen = false;
    m_TimerConn->stop();
    m_TimerDropped->stop();
}

void MIDI_IO::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter act as OK only while the button is visible; otherwise the key goes on to
    // QWidget.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_Welcl->isVisible()) {
        m_Welcl->click();
        return;
    }
    // Escape closes the window as its close box does.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MIDI_IO::paintEvent(QPaintEvent *)
{
    // With a dark appearance this handler paints nothing; otherwise it fills the whole window with
    // 0x414141 grey.
    if (Additions_Module::isDarkAppearance())
        return;
    QPainter g(this);
    g.fillRect(rect(), QColor(0x41, 0x41, 0x41));
}
