// The MIDI setup window offscreen: its controls and pages, the tabs, the channel box, the
// switches, the port lists over a MIDI service in memory, and the status line.
#include "MidiSetupFixture.h"
#include "core/app/Session.h"

#include "editor/MChannelClass.h"
#include "editor/MSButton.h"
#include "editor/msCheckClass.h"
#include "editor/Global_Module_Panel.h"
#include "editor/Global_Setup.h"
#include "support/FakeMenuPresenter.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Joins columns 0 and 1 of every top-level row with a space, for example "1 Dev0:s port", so that
// a whole list can be compared at once.
QStringList rows(const QTreeWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(0) + QLatin1Char(' ') + list->topLevelItem(i)->text(1);
    return out;
}

// Clearing the selection first leaves exactly one selected row, so the window's reaction to the
// selection sees only the row that was picked.
void pickRow(QTreeWidget *list, int row)
{
    list->clearSelection();
    list->topLevelItem(row)->setSelected(true);
}

// A global dump as the instrument sends it: F0 01 2F 0F, the values, F7.
QByteArray globalDump()
{
    // Builds a message of 35 bytes: the four header bytes, 30 value bytes all set to 1, and the
    // closing F7.
    return QByteArray("\xF0\x01\x2F\x0F", 4) + QByteArray(30, 1) + QByteArray(1, char(0xF7));
}

// Reads the widget's own hidden flag, not isVisible(), so that a control on the current page
// counts as shown even while the window itself is hidden.
bool shown(const QWidget *w)
{
    return !w->isHidden();
}

} // namespace

class MidiSetupWindow : public MidiSetupFixture
{
};

TEST_F(MidiSetupWindow, IsMadeHiddenWithItsControlsOpened)
{
    // The editor keeps the channel as a zero-based value: 4 is expected below as the caption
    // "Channel 5".
    Key_Piano_Module::MIDI_CH() = 4;
    session().midiOptions.ClockOn = true;
    session().midiOptions.RealTmCnt = true;
    MIDI_IO *w = MIDI_IO::instance();
    // A second call returns the same pointer, so only one setup window exists at a time.
    EXPECT_EQ(MIDI_IO::instance(), w);
    EXPECT_FALSE(w->isVisible());
    // Making the window sets the session's flag for it, even though the window is not shown.
    EXPECT_TRUE(session().setupWindow.Win_MIDI_IO);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("MIDI Setup"));
    EXPECT_EQ(w->content()->size(), QSize(610, 350));
    EXPECT_EQ(w->StatC()->text(),
              QStringLiteral("Important: Some MIDI Interfaces require device connections in the Utilities/AudioMIDISetup"));
    // Hidden, it runs no timer.
    EXPECT_FALSE(w->TimerConn()->isActive());
    // The timer is already set to 500 milliseconds while it is stopped; the show only starts it.
    EXPECT_EQ(w->TimerConn()->interval(), 500);
    EXPECT_TRUE(w->MSButton3()->isHidden());
    EXPECT_TRUE(w->Gtt1()->isHidden());
    EXPECT_EQ(w->MChannel()->size(), QSize(110, 18));
    EXPECT_EQ(w->MChannel()->Cap, QStringLiteral("Channel 5"));
    EXPECT_EQ(w->ChKbd()->size(), QSize(20, 20));
    EXPECT_TRUE(w->MIDIClock1()->mValue);
    EXPECT_TRUE(w->RealCheck()->isChecked());
    EXPECT_FALSE(w->SysChk()->isChecked());
    EXPECT_EQ(w->Gtt()->toolTip(), QStringLiteral("Request  Device ID"));
    EXPECT_TRUE(w->Welcl()->isDefault());
    EXPECT_EQ(w->cbk_LB()->text(), QStringLiteral("MIDI IN (Midi Controller) "));
    EXPECT_TRUE(w->StaticText2()->text().contains(QStringLiteral("MIDI Controller Enable:: ON")));
    // The option boxes lie below the window's area and stay there.
    for (QCheckBox *box : {w->CheckMS(), w->RealCheck(), w->SysChk()})
        EXPECT_GE(box->y(), 350) << qPrintable(box->text());
    for (QTreeWidget *list : {w->cbi(), w->Cbo(), w->cbk()})
        EXPECT_EQ(list->topLevelItemCount(), 0);
    // One-line captions show whole in their fixed widths.
    for (QLabel *label : {w->mSChanCap(), w->ChKbd_LB(), w->MIDIClock1_LB(), w->cbk_LB()})
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width())
            << qPrintable(label->text());
}

TEST_F(MidiSetupWindow, PagesPlaceTheirControlsAndParkTheOthers)
{
    MIDI_IO *w = MIDI_IO::instance();
    // Each entry gives a control's expected geometry on page 0 and on page 1. A null rectangle
    // means that the control is hidden on that page.
    struct Place
    {
        const char *name;
        QWidget *control;
        QRect page0; // empty: hidden
        QRect page1;
    };
    // A default-constructed QRect is null, and the checks below read that as "hidden".
    const QRect none;
    const Place places[] = {
        {"StatC", w->StatC(), {5, 3, 579, 18}, {5, 3, 579, 18}},
        {"MSButton1", w->MSButton1(), {4, 24, 198, 16}, {4, 24, 198, 16}},
        {"MSButton2", w->MSButton2(), {205, 24, 198, 16}, {205, 24, 198, 16}},
        {"MSButton3", w->MSButton3(), none, none},
        {"cbi_LB", w->cbi_LB(), {20, 44, 270, 20}, none},
        {"cbo_LB", w->cbo_LB(), {302, 44, 270, 20}, none},
        {"cbi", w->cbi(), {20, 70, 270, 100}, none},
        {"Cbo", w->Cbo(), {302, 70, 270, 100}, none},
        {"cbk_LB", w->cbk_LB(), none, {20, 44, 270, 20}},
        {"cbk", w->cbk(), none, {20, 70, 270, 100}},
        {"ChKbd", w->ChKbd(), none, {350, 90, 20, 20}},
        {"ChKbd_LB", w->ChKbd_LB(), none, {380, 90, 213, 20}},
        {"MIDIClock1", w->MIDIClock1(), none, {350, 128, 20, 20}},
        {"MIDIClock1_LB", w->MIDIClock1_LB(), none, {380, 128, 213, 20}},
        {"mSChanCap", w->mSChanCap(), {27, 180, 122, 20}, {27, 180, 122, 20}},
        {"MChannel", w->MChannel(), {152, 180, 110, 18}, {152, 180, 110, 18}},
        {"StatVIP", w->StatVIP(), {27, 214, 501, 16}, {27, 214, 501, 16}},
        {"StaticText2", w->StaticText2(), {27, 240, 200, 83}, {27, 240, 200, 83}},
        {"StaticText4", w->StaticText4(), {248, 240, 318, 83}, {248, 240, 318, 83}},
        {"Gtt", w->Gtt(), {404, 317, 69, 20}, {404, 317, 69, 20}},
        {"Welcl", w->Welcl(), {497, 318, 69, 20}, {497, 318, 69, 20}},
    };
    // The window's content area, 610 by 350 as checked in the first test; hidden controls must lie
    // wholly outside it.
    const QRect inside(0, 0, 610, 350);
    // The order 1, 0, 1, 0 switches both ways twice, so each page is checked after coming from the
    // other page and not only in the starting state.
    for (int page : {1, 0, 1, 0}) {
        w->SetViews(page);
        for (const Place &p : places) {
            const QRect expected = page == 0 ? p.page0 : p.page1;
            SCOPED_TRACE(testing::Message() << "page " << page << " " << p.name);
            EXPECT_EQ(shown(p.control), !expected.isNull());
            if (!expected.isNull()) {
                EXPECT_EQ(p.control->geometry(), expected);
            } else if (p.control != w->MSButton3()) { // the third tab is hidden in its place
                // A hidden control must also be moved out of the content area. The third tab is
                // the only exception, since it is hidden where it stands.
                EXPECT_FALSE(inside.intersects(p.control->geometry()));
            }
        }
    }
    // Any other page hides both pages' controls.
    w->SetViews(2);
    // The casts give the braced list a single element type, since the three controls have
    // different pointer types.
    for (QWidget *c : {static_cast<QWidget *>(w->cbi()), static_cast<QWidget *>(w->cbk()),
                       static_cast<QWidget *>(w->ChKbd())})
        EXPECT_FALSE(shown(c));
}

TEST_F(MidiSetupWindow, TabsSwitchPagesOnAReleaseOverThem)
{
    MIDI_IO *w = MIDI_IO::instance();
    // The window is shown so that the tabs are mapped and the simulated mouse events reach them.
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    struct Case
    {
        const char *what;
        MSButton *tab;
        QPoint release;
        bool controllerPage;
    };
    // The release points are in the tab's own coordinates, and the tabs are 198 by 16. As these
    // cases show, a release at x 0 changes nothing, while y 0, x 198 and y 16 still count as over
    // the tab; y 40 does not.
    const Case cases[] = {
        {"controller tab", w->MSButton2(), {100, 8}, true},
        {"ports tab at the first column: nothing", w->MSButton1(), {0, 8}, true},
        {"ports tab one past the last column and row", w->MSButton1(), {198, 16}, false},
        {"controller tab released outside", w->MSButton2(), {100, 40}, false},
        {"controller tab again", w->MSButton2(), {1, 0}, true},
        {"the tab on show again changes nothing", w->MSButton2(), {50, 5}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Every press lands inside the tab at (50, 8). Only the release point decides whether the
        // page changes, but Down is cleared on every release.
        QTest::mousePress(c.tab, Qt::LeftButton, {}, QPoint(50, 8));
        EXPECT_TRUE(c.tab->Down);
        QTest::mouseRelease(c.tab, Qt::LeftButton, {}, c.release);
        EXPECT_FALSE(c.tab->Down);
        // Each page's list is used as the sign of the page on show: the controller list for page 1
        // and the input list for page 0.
        EXPECT_EQ(shown(w->cbk()), c.controllerPage);
        EXPECT_EQ(shown(w->cbi()), !c.controllerPage);
    }
}

TEST_F(MidiSetupWindow, ChannelMenuOffersSeventeenChannelsAndSendsTheChoice)
{
    // Packets sent from the window go to this recorder. The output is detached again at the end of
    // the test, because the recorder lives on this test's stack.
    RecordingMidiOutput recorded;
    RecordingMidiOutput *out = &recorded;
    MIDI_Module::setOutput(out);
    MIDI_IO *w = MIDI_IO::instance();

    // Seventeen entries: "All Channels" with tag 100, then channels 1 to 16 with tags 101 to 116.
    const MenuNode menu = MChannelClass::ChannelMenu();
    ASSERT_EQ(menu.children.size(), 17u);
    EXPECT_EQ(menu.children[0].text, QStringLiteral("All Channels"));
    EXPECT_EQ(menu.children[0].tag, 100);
    for (int n = 1; n <= 16; ++n) {
        EXPECT_EQ(menu.children[size_t(n)].text, QStringLiteral("Channel %1").arg(n));
        EXPECT_EQ(menu.children[size_t(n)].tag, 100 + n);
    }

    // Each case gives the tag the fake menu returns, the caption and editor channel expected after
    // the choice, and the value the fourth packet must carry.
    struct Case
    {
        qint64 chosenTag; // -1: dismissed
        QString caption;
        int channelAfter;
        int nrpnValue; // -1: nothing sent
    };
    // A tag of 100 + n sets the editor channel to n - 1 and sends n. For example, tag 116 gives
    // editor channel 15 and sends 16. Tag 100 gives 0 and sends 0.
    const Case cases[] = {
        {116, QStringLiteral("Channel 16"), 15, 16},
        {100, QStringLiteral("All Channels"), 0, 0},
        {-1, QStringLiteral("All Channels"), 0, -1},
        {105, QStringLiteral("Channel 5"), 4, 5},
        {105, QStringLiteral("Channel 5"), 4, 5}, // the same again is sent again
    };
    QList<qint64> changes;
    QObject::connect(w->MChannel(), &MChannelClass::Changed, [&changes](qint64 c) { changes << c; });
    int offered = 0;
    FakeMenuPresenter presenter;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        out->clear();
        // The presenter stands in for the popup. It records how many entries the menu offered and
        // returns the tag of this pass's case.
        presenter.onPopUp = [&](const MenuNode &root, int) {
            offered = int(root.children.size());
            return c.chosenTag;
        };
        // A press on the channel box opens the menu. Since the fake presenter answers at once, the
        // results can be checked on the next line.
        QTest::mousePress(w->MChannel(), Qt::LeftButton, {}, QPoint(10, 5));
        EXPECT_EQ(offered, 17);
        EXPECT_EQ(w->MChannel()->Cap, c.caption);
        EXPECT_EQ(Key_Piano_Module::MIDI_CH(), c.channelAfter);
        if (c.nrpnValue < 0) {
            EXPECT_TRUE(out->packets().isEmpty());
        } else {
            // A choice sends four packets. The first two carry the parameter number 4098 as its
            // high and low seven bits. Only the last packet's value byte is checked, and
            // packets[2] is not checked.
            ASSERT_EQ(out->packets().size(), 4);
            EXPECT_EQ(quint8(out->packets()[0][2]), 0x20); // 4098 = 32 * 128 + 2
            EXPECT_EQ(quint8(out->packets()[1][2]), 0x02);
            EXPECT_EQ(quint8(out->packets()[3][2]), c.nrpnValue);
        }
    }
    // The dismissed menu raises no Changed signal, while picking the same channel twice raises it
    // twice.
    EXPECT_EQ(changes, (QList<qint64>{16, 0, 5, 5}));
    // Packets still queued are dropped and the output is detached before the recorder goes out of
    // scope.
    MIDI_Module::pacedQueue().clear();
    MIDI_Module::setOutput(nullptr);
}

TEST_F(MidiSetupWindow, SetChannelShowsTheNumberAsItIsAndRaisesNothing)
{
    // A channel box made on its own, without the window, shows that SetChannel needs nothing else
    // to work.
    MChannelClass box;
    int raised = 0;
    QObject::connect(&box, &MChannelClass::Changed, [&raised] { ++raised; });
    // Values are shown exactly as they are: 0 becomes "All Channels", and any other value, even 17
    // or -1, becomes "Channel" plus the number.
    const std::pair<qint64, const char *> cases[] = {
        {0, "All Channels"}, {1, "Channel 1"}, {16, "Channel 16"}, {17, "Channel 17"}, {-1, "Channel -1"}};
    for (const auto &[channel, caption] : cases) {
        box.SetChannel(channel);
        EXPECT_EQ(box.Cap, QString::fromLatin1(caption));
    }
    EXPECT_EQ(raised, 0);
}

TEST_F(MidiSetupWindow, SwitchesToggleOnAPressAndSetSilently)
{
    MIDI_IO *w = MIDI_IO::instance();
    // The clock switch lives on the controller page, so that page is shown before the switch is
    // pressed.
    w->SetViews(1);
    msCheckClass *clock = w->MIDIClock1();
    int clicked = 0;
    // The handler checks that the session's clock option already matches the toggled value when
    // Clicked is raised, so the window has read the box by then.
    QObject::connect(clock, &msCheckClass::Clicked, [&] {
        ++clicked;
        EXPECT_EQ(session().midiOptions.ClockOn, clock->mValue); // the window read the toggled box
    });
    struct Step
    {
        bool press; // else SetValue(value)
        bool value;
        bool clockOn;
        int clicks;
    };
    // A press toggles the value, sets ClockOn and counts a click. SetValue changes only the box:
    // after SetValue(true), ClockOn stays false and no click is counted, until the next press
    // toggles the box back to false.
    const Step steps[] = {
        {true, true, true, 1}, {true, false, false, 2}, {false, true, false, 2},
        {false, true, false, 2}, {true, false, false, 3}, {true, true, true, 4},
    };
    for (const Step &s : steps) {
        if (s.press)
            QTest::mousePress(clock, Qt::LeftButton, {}, QPoint(3, 17));
        else
            clock->SetValue(s.value);
        EXPECT_EQ(clock->mValue, s.value);
        EXPECT_EQ(session().midiOptions.ClockOn, s.clockOn);
        EXPECT_EQ(clicked, s.clicks);
    }
}

TEST_F(MidiSetupWindow, ReturnPressesOkWhichOnlyHides)
{
    MIDI_IO *w = MIDI_IO::instance();
    // Counts presses of the "Request Device ID" button. This button is not the default one; Welcl
    // is.
    int polls = 0;
    QObject::connect(w->Gtt(), &QPushButton::clicked, [&polls] { ++polls; });
    // Return is tried with the focus on the window, on a list and on the poll button itself; each
    // time the window must only hide.
    for (QWidget *focus : {static_cast<QWidget *>(w), static_cast<QWidget *>(w->cbi()),
                           static_cast<QWidget *>(w->Gtt())}) {
        MIDI_Module::Show_MIDI_Setup();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        EXPECT_TRUE(w->isVisible());
        // The focus target has to be on the page on show, so the input list gets page 0 and the
        // other two get page 1.
        w->SetViews(focus == w->cbi() ? 0 : 1);
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Return);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(polls, 0) << "Return must not press Poll";
        // Hiding keeps the window object, and existing() still returns it.
        EXPECT_EQ(MIDI_IO::existing(), w);
        EXPECT_TRUE(session().setupWindow.Win_MIDI_IO);
    }
    // The page chosen last is still there after a new show.
    MIDI_Module::Show_MIDI_Setup();
    // The last pass chose page 1, and a new show keeps it.
    EXPECT_TRUE(shown(w->cbk()));
}

TEST_F(MidiSetupWindow, CloseBoxEndsTheWindowAndADumpRecreatesNothing)
{
    MIDI_IO *w = MIDI_IO::instance();
    w->show();
    // close() returning true means the close was accepted. Unlike a hide, closing clears the flag
    // and existing().
    ASSERT_TRUE(w->close());
    EXPECT_FALSE(session().setupWindow.Win_MIDI_IO);
    EXPECT_EQ(MIDI_IO::existing(), nullptr);
    // Posted deferred deletes are run here, so the closed window is gone before the dump arrives.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ZUZ_MIDI_Module::MIDIExclRec(globalDump());
    EXPECT_EQ(MIDI_IO::existing(), nullptr);
    EXPECT_FALSE(session().setupWindow.Win_MIDI_IO);

    // The next use makes a new window from the start values, ports page on show.
    MIDI_IO *again = MIDI_IO::instance();
    EXPECT_TRUE(session().setupWindow.Win_MIDI_IO);
    // A new window starts hidden, and a hidden window runs no timer.
    EXPECT_FALSE(again->TimerConn()->isActive());
    EXPECT_TRUE(shown(again->cbi()));
}

// A received global dump shows its channel in the channel box while the window exists, and
// makes no window when none is open.
TEST_F(MidiSetupWindow, TheChannelBoxFollowsAGlobalDumpWhileTheWindowExists)
{
    // The dump has 31 bytes: a four-byte header, 26 values and F7. The channel is the third value,
    // which is byte 6 of the message.
    const auto dump = [](int channel) {
        QByteArray values(26, '\0');
        values[2] = char(channel);
        return QByteArray("\xF0\x01\x2F\x0F", 4) + values + char(0xF7);
    };
    // With no window open, the dump still sets the editor channel, 7 becoming 6.
    Global_Module::Main_Dump(dump(7));
    EXPECT_EQ(MIDI_IO::existing(), nullptr);
    EXPECT_EQ(Key_Piano_Module::MIDI_CH(), 6);

    MIDI_IO *w = MIDI_IO::instance();
    struct Case
    {
        int channel;
        const char *caption;
        qint64 editorChannel;
    };
    // A channel n from 1 to 16 becomes editor channel n - 1 and the caption "Channel n", and 0
    // stays 0 with "All Channels". A value of 40 changes neither the caption nor the editor
    // channel.
    const Case cases[] = {
        {12, "Channel 12", 11},
        {0, "All Channels", 0},
        {16, "Channel 16", 15},
        {40, "Channel 16", 15}, // no channel: the box and the editor keep theirs
    };
    for (const Case &c : cases) {
        Global_Module::Main_Dump(dump(c.channel));
        EXPECT_EQ(w->MChannel()->Cap, QLatin1String(c.caption)) << c.channel;
        EXPECT_EQ(Key_Piano_Module::MIDI_CH(), c.editorChannel) << c.channel;
    }
}

TEST_F(MidiSetupWindow, HiddenGlobalSettingsButtonShowsTheHelpWindow)
{
    MIDI_IO *w = MIDI_IO::instance();
    EXPECT_TRUE(w->Gtt1()->isHidden());
    // Any help window already open is deleted first, so the click below has to make a new one.
    delete Global_Setup::existing();
    // click() works on a hidden button, so the button's handler can be reached even though the
    // button is never shown.
    w->Gtt1()->click();
    ASSERT_NE(Global_Setup::existing(), nullptr);
    EXPECT_TRUE(Global_Setup::existing()->isVisible());
    delete Global_Setup::existing();
}

// Status line: off-line blinks and watches the device list, on-line stops the timer.
TEST_F(MidiSetupWindow, StatusLineFollowsTheProbeAndTheAnswer)
{
    // Two ports each way, with nothing connected, so a poll is left unanswered and the status goes
    // off-line.
    service->sources = endpoints(QStringLiteral("s"), 2);
    service->destinations = endpoints(QStringLiteral("d"), 2);
    startPorts();
    MIDI_IO *w = MIDI_IO::instance();

    // On show the timer starts; its first tick turns the hint white and stops it.
    EXPECT_EQ(w->StatC()->palette().color(QPalette::WindowText), QColor(0xF2F2FF));
    w->show();
    EXPECT_TRUE(w->TimerConn()->isActive());
    // The timer's handler is called directly instead of waiting 500 milliseconds, so each call is
    // exactly one tick.
    w->TimerConn_Action();
    EXPECT_FALSE(w->TimerConn()->isActive());
    EXPECT_EQ(w->StatC()->palette().color(QPalette::WindowText), QColor(0xFFFFFF));

    // An unanswered poll sets the status off-line: red, bold text and the timer running. The probe
    // counter shows that one probe was sent.
    MIDI_Module::Poll();
    EXPECT_EQ(w->StatC()->text(), QStringLiteral("Not Connected"));
    EXPECT_EQ(w->StatC()->palette().color(QPalette::WindowText), QColor(0xFF5959));
    EXPECT_TRUE(w->StatC()->font().bold());
    EXPECT_TRUE(w->TimerConn()->isActive());
    EXPECT_EQ(probes, 1);

    // Blinks; an unchanged device list is not read again.
    w->TimerConn_Action();
    EXPECT_TRUE(w->StatC()->isHidden());
    w->TimerConn_Action();
    EXPECT_FALSE(w->StatC()->isHidden());
    // The probe count does not move on these ticks, which shows that the unchanged device list was
    // not read again.
    EXPECT_EQ(probes, 1);
    // A port registered meanwhile: the lists are refilled, and the refill probes again.
    service->sources.append({QStringLiteral("new"), QStringLiteral("New:port")});
    // The tick notices the fourth source, refills both source lists to three rows and probes once
    // more.
    w->TimerConn_Action();
    EXPECT_EQ(w->cbi()->topLevelItemCount(), 3);
    EXPECT_EQ(w->cbk()->topLevelItemCount(), 3);
    EXPECT_EQ(probes, 2);

    // The answer, while the text is hidden in its blink: shown at once, the blinking stops.
    w->TimerConn_Action();
    ASSERT_TRUE(w->StatC()->isHidden());
    session().setupWindow.Win_MIDI_IO = true;
    ZUZ_MIDI_Module::MIDIExclRec(globalDump());
    EXPECT_EQ(w->StatC()->text(), QStringLiteral("ZUZ:  ZAREZEV VER 2 ON-LINE"));
    EXPECT_FALSE(w->StatC()->isHidden());
    EXPECT_FALSE(w->StatC()->font().bold());
    EXPECT_FALSE(w->TimerConn()->isActive());

    // An identity text while off-line keeps the red look until the next tick.
    MIDI_Module::Poll();
    routes.ShowDeviceText(QStringLiteral("Connected - Device Unknown"));
    EXPECT_TRUE(w->StatC()->font().bold());
    w->TimerConn_Action();
    EXPECT_EQ(w->StatC()->text(), QStringLiteral("Connected - Device Unknown"));
    EXPECT_FALSE(w->StatC()->font().bold());
    EXPECT_EQ(w->StatC()->palette().color(QPalette::WindowText), QColor(0xFFFFFF));
    EXPECT_FALSE(w->TimerConn()->isActive());
}

// Hidden, the window wakes nobody: off-line it neither blinks nor watches the device list; a
// show lists what changed meanwhile and starts both; "OK" or the close box stops them.
TEST_F(MidiSetupWindow, HiddenOffLineWindowRunsNoTimer)
{
    service->sources = endpoints(QStringLiteral("s"), 2);
    service->destinations = endpoints(QStringLiteral("d"), 2);
    startPorts();
    MIDI_IO *w = MIDI_IO::instance();
    // Filled while hidden, the window shows "Not Connected" but starts no timer and leaves the
    // text shown.
    w->DisplayDevices();
    ASSERT_EQ(w->StatC()->text(), QStringLiteral("Not Connected"));
    EXPECT_FALSE(w->TimerConn()->isActive());
    EXPECT_FALSE(w->StatC()->isHidden());

    service->sources.append({QStringLiteral("new"), QStringLiteral("New:port")});
    // While hidden, a poll neither refills the lists, which keep two rows, nor starts the timer.
    MIDI_Module::Poll();
    EXPECT_FALSE(w->TimerConn()->isActive());
    EXPECT_EQ(w->cbi()->topLevelItemCount(), 2);

    // Showing the window lists the source added in the meantime and starts the timer.
    w->show();
    EXPECT_EQ(w->cbi()->topLevelItemCount(), 3);
    EXPECT_TRUE(w->TimerConn()->isActive());
    w->TimerConn_Action();
    ASSERT_TRUE(w->StatC()->isHidden());

    // Hidden in mid-blink: the timer stops; the next show starts with the text shown.
    w->Welcl()->click();
    EXPECT_FALSE(w->TimerConn()->isActive());
    MIDI_Module::Poll();
    EXPECT_FALSE(w->TimerConn()->isActive());
    w->show();
    EXPECT_TRUE(w->TimerConn()->isActive());
    EXPECT_FALSE(w->StatC()->isHidden());
    // Closing also stops the timer. Deferred deletes are then run so the window is gone before the
    // next test.
    ASSERT_TRUE(w->close());
    EXPECT_FALSE(w->TimerConn()->isActive());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(MidiSetupWindow, WithoutAMidiClientTheListsStayEmptyAndNothingIsWatched)
{
    // The service refuses to open a client. The lists stay empty, no device list is watched, and
    // the port numbers and the controller switch stay unset.
    service->opens = false;
    startPorts();
    MIDI_IO *w = MIDI_IO::instance();
    w->DisplayDevices();
    for (QTreeWidget *list : {w->cbi(), w->Cbo(), w->cbk()})
        EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_FALSE(w->DeviceList_Changed());
    EXPECT_EQ(session().ports.MIDI_IN_NUMBER, -1);
    EXPECT_EQ(session().ports.MIDI_OUT_NUMBER, -1);
    EXPECT_FALSE(w->ChKbd()->mValue);
}

// The lists: every port in order, the connected ports selected; a port that is gone leaves
// no selected row and no number.
TEST_F(MidiSetupWindow, ListsShowThePortsAndSelectTheConnectedOnes)
{
    // Ten sources and three destinations. The input is on source index 4, the output on
    // destination index 2 and the controller on source index 7.
    service->sources = endpoints(QStringLiteral("s"), 10);
    service->destinations = endpoints(QStringLiteral("d"), 3);
    startPorts();
    connectIn(4);
    connectOut(2);
    connectKbd(7);
    MIDI_IO *w = MIDI_IO::instance();
    w->DisplayDevices();
    EXPECT_EQ(rows(w->cbi()).size(), 10);
    // The first column numbers rows from 1, while SelectedRow returns the zero-based index:
    // connectIn(4) shows as 4, on the row "5 Dev4:s port".
    EXPECT_EQ(rows(w->cbi()).first(), QStringLiteral("1 Dev0:s port"));
    EXPECT_EQ(rows(w->cbi()).last(), QStringLiteral("10 Dev9:s port"));
    EXPECT_EQ(rows(w->cbk()), rows(w->cbi()));
    EXPECT_EQ(rows(w->Cbo()), (QStringList{"1 Dev0:d port", "2 Dev1:d port", "3 Dev2:d port"}));
    EXPECT_EQ(MIDI_IO::SelectedRow(w->cbi()), 4);
    EXPECT_EQ(MIDI_IO::SelectedRow(w->Cbo()), 2);
    EXPECT_EQ(MIDI_IO::SelectedRow(w->cbk()), 7);
    EXPECT_TRUE(w->ChKbd()->mValue);
    EXPECT_FALSE(Declarations::GONOT());
    // Filling the lists probed the instrument once.
    EXPECT_EQ(probes, 1);

    // Ports unregistered: the chosen ones are found again by name; the one that is gone
    // leaves -1 and no selected row (also when its old number still names a port).
    service->sources.removeAt(1);  // s1: the input moves up from 4 to 3
    service->sources.removeAt(6);  // s7, the controller's source: gone
    service->destinations.removeAt(2); // d2, the output: gone
    w->DisplayDevices();
    // With s1 and then s7 removed, s4 sits at index 3, and it is found there by its name.
    EXPECT_EQ(session().ports.MIDI_IN_NUMBER, 3);
    EXPECT_EQ(MIDI_IO::SelectedRow(w->cbi()), 3);
    EXPECT_EQ(session().ports.MIDI_KBD_NUMBER, -1);
    EXPECT_EQ(MIDI_IO::SelectedRow(w->cbk()), -1);
    EXPECT_FALSE(w->ChKbd()->mValue);
    EXPECT_EQ(session().ports.MIDI_OUT_NUMBER, -1);
    EXPECT_EQ(MIDI_IO::SelectedRow(w->Cbo()), -1);

    // The output comes back: it is connected again and shown as chosen.
    service->destinations.append({QStringLiteral("d2"), QStringLiteral("Dev2:d port")});
    w->DisplayDevices();
    EXPECT_EQ(session().ports.MIDI_OUT_NUMBER, 2);
    EXPECT_EQ(MIDI_IO::SelectedRow(w->Cbo()), 2);
    EXPECT_EQ(service->connectedOutput, QStringLiteral("d2"));
}

TEST_F(MidiSetupWindow, PortChoicesConnectAndProbe)
{
    service->sources = endpoints(QStringLiteral("s"), 4);
    service->destinations = endpoints(QStringLiteral("d"), 3);
    startPorts();
    MIDI_IO *w = MIDI_IO::instance();
    w->DisplayDevices();
    w->SetViews(1); // the switch is on the controller page
    // The probe count is reset so that only the probes caused by the choices below are counted.
    probes = 0;

    pickRow(w->Cbo(), 1);
    EXPECT_EQ(session().ports.MIDI_OUT_NUMBER, 1);
    EXPECT_EQ(service->connectedOutput, QStringLiteral("d1"));
    EXPECT_EQ(session().ports.MIDI_OUT_STRING, QStringLiteral("Dev1:d port"));
    pickRow(w->cbi(), 0);
    EXPECT_EQ(service->connectedInput[0], QStringLiteral("s0"));
    // Each choice of input or output sends one probe: two choices give two probes.
    EXPECT_EQ(probes, 2);

    // The controller: a row, then the switch on; choices there do not probe.
    pickRow(w->cbk(), 2);
    // With the switch off, selecting a row connects nothing and leaves the controller number at
    // -1.
    EXPECT_TRUE(service->connectedInput[1].isEmpty());
    EXPECT_EQ(session().ports.MIDI_KBD_NUMBER, -1);
    // Turning the switch on connects the selected row, index 2, as the controller.
    QTest::mousePress(w->ChKbd(), Qt::LeftButton);
    EXPECT_TRUE(w->ChKbd()->mValue);
    EXPECT_EQ(session().ports.MIDI_KBD_NUMBER, 2);
    EXPECT_EQ(service->connectedInput[1], QStringLiteral("s2"));
    pickRow(w->cbk(), 3);
    EXPECT_EQ(service->connectedInput[1], QStringLiteral("s3"));
    // The instrument's input row in the controller list: nothing but the highlight changes.
    pickRow(w->cbk(), 0);
    // The instrument's input is s0, picked in the input list above. Picking that row leaves the
    // controller on s3 and sends no probe.
    EXPECT_EQ(session().ports.MIDI_KBD_NUMBER, 3);
    EXPECT_EQ(service->connectedInput[1], QStringLiteral("s3"));
    EXPECT_EQ(probes, 2);

    // The switch off disconnects and forgets the controller, so list, switch and settings agree.
    pickRow(w->cbk(), 3);
    QTest::mousePress(w->ChKbd(), Qt::LeftButton);
    EXPECT_FALSE(w->ChKbd()->mValue);
    EXPECT_EQ(session().ports.MIDI_KBD_NUMBER, -1);
    EXPECT_TRUE(session().ports.MIDI_KBD_STRING.isEmpty());
    EXPECT_TRUE(service->connectedInput[1].isEmpty());
    // Activating the window reads the settings back. The switch stays off and no controller row is
    // selected.
    w->Event_Activate();
    EXPECT_FALSE(w->ChKbd()->mValue);
    EXPECT_EQ(MIDI_IO::SelectedRow(w->cbk()), -1);

    // The switch on with the instrument's input row: it goes straight off again.
    pickRow(w->cbk(), 0);
    QTest::mousePress(w->ChKbd(), Qt::LeftButton);
    EXPECT_FALSE(w->ChKbd()->mValue);
    EXPECT_TRUE(service->connectedInput[1].isEmpty());
}

TEST_F(MidiSetupWindow, ChoosingTheControllersSourceAsInputDisconnectsTheController)
{
    service->sources = endpoints(QStringLiteral("s"), 3);
    service->destinations = endpoints(QStringLiteral("d"), 1);
    startPorts();
    connectIn(0);
    connectKbd(2);
    MIDI_IO *w = MIDI_IO::instance();
    w->DisplayDevices();
    ASSERT_TRUE(w->ChKbd()->mValue);
    // The count is taken as a baseline, so the check at the end sees exactly one probe from the
    // new input choice.
    const int before = probes;

    // The new input is the source the controller uses, so the controller is disconnected and
    // forgotten, and the input is probed.
    pickRow(w->cbi(), 2);
    EXPECT_EQ(session().ports.MIDI_IN_NUMBER, 2);
    EXPECT_EQ(service->connectedInput[0], QStringLiteral("s2"));
    EXPECT_FALSE(w->ChKbd()->mValue);
    EXPECT_EQ(session().ports.MIDI_KBD_NUMBER, -1);
    EXPECT_TRUE(session().ports.MIDI_KBD_STRING.isEmpty());
    EXPECT_TRUE(service->connectedInput[1].isEmpty());
    EXPECT_EQ(MIDI_IO::SelectedRow(w->cbk()), -1);
    EXPECT_EQ(probes, before + 1);
}

TEST_F(MidiSetupWindow, ActivationSetsTheBoxesAndRefills)
{
    service->sources = endpoints(QStringLiteral("s"), 2);
    startPorts();
    MIDI_IO *w = MIDI_IO::instance();
    // The option is set before activation, which copies it into the box. A click on the box then
    // turns the option off.
    session().midiOptions.CCMapActive = true;
    w->Event_Activate();
    EXPECT_TRUE(w->CheckMS()->isChecked());
    EXPECT_TRUE(session().midiOptions.CCMapActive);
    EXPECT_FALSE(Declarations::GONOT());
    EXPECT_EQ(w->cbi()->topLevelItemCount(), 2);
    w->CheckMS()->click();
    EXPECT_FALSE(session().midiOptions.CCMapActive);
    // The session option is reset so that later tests start with it off.
    session().midiOptions.CCMapActive = false;
}
