// The program's receive targets: installed by the start-up, gone with the main window, and what
// received MIDI drives reaches the windows that are there (the header strip, the V-Piano window,
// the MIDI setup window), the sequencer runners and the instrument, and makes no window.
#include "ShellFixture.h"
#include "app/HookList.h"
#include "controls/GrandPiano_Class.h"
#include "controls/MIDIIndicator.h"
#include "controls/OLEDvirClass.h"
#include "controls/OnLineClass.h"
#include "core/app/Gate_Module.h"
#include "core/app/Key_Piano_Module.h"
#include "core/app/Preferences_Module.h"
#include "core/app/Session.h"
#include "core/midi/FakeMidiBackend.h"
#include "core/midi/MIDI_OSX_Module.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/N_o_t_e_s.h"
#include "core/midi/Ver2Sysex.h"
#include "editor/EditACon.h"
#include "editor/EditX.h"
#include "editor/Group_Class.h"
#include "editor/MIDI_IO.h"
#include "editor/TopFrame.h"
#include "sequencer/SeqEdit.h"
#include "tools/VPiano.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTest>

namespace {

// The text a label showed at its latest paint on screen (empty before the first).
class PaintedText : public QObject
{
public:
    explicit PaintedText(QLabel *label) : m_label(label) { label->installEventFilter(this); }
    ~PaintedText() override
    {
        if (m_label)
            m_label->removeEventFilter(this);
    }
    PaintedText(const PaintedText &) = delete;
    PaintedText &operator=(const PaintedText &) = delete;

    const QString &text() const { return m_text; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_label && event->type() == QEvent::Paint)
            m_text = m_label->text();
        return false;
    }

private:
    QPointer<QLabel> m_label;
    QString m_text;
};

using AppReceiveTargetsTest = ShellFixture;

TEST_F(AppReceiveTargetsTest, TheStartUpInstallsThemAndTheMainWindowTakesThemAlong)
{
    ASSERT_EQ(MIDI_Module::ReceiveTargets::installed(), nullptr);
    startApp();
    EXPECT_NE(MIDI_Module::ReceiveTargets::installed(), nullptr);
    EXPECT_TRUE(HookList::isInstalled(QStringLiteral("MIDI_Module::ReceiveTargets")));
    window.reset();
    EXPECT_EQ(MIDI_Module::ReceiveTargets::installed(), nullptr);
    EXPECT_FALSE(HookList::isInstalled(QStringLiteral("MIDI_Module::ReceiveTargets")));
}

TEST_F(AppReceiveTargetsTest, ReceivedMidiReachesTheWindowsThatAreThereAndMakesNone)
{
    startApp();
    auto *main = qobject_cast<EditX *>(window.get());
    ASSERT_NE(main, nullptr);
    auto *strip = qobject_cast<TopFrame *>(main->DSPL());
    ASSERT_NE(strip, nullptr);
    // Notes below are on the on-screen keyboard's channel, the first.
    Key_Piano_Module::MIDI_CH() = 0;

    {
        SCOPED_TRACE("the lamps are the main window's header strip's");
        MIDI_Module::receiveSynthPacket(QByteArray::fromHex("d000"));
        EXPECT_TRUE(strip->M_INDI()->M_IN);
        MIDI_Module::receiveKeyboardPacket(QByteArray::fromHex("d000"));
        EXPECT_TRUE(strip->M_INDI()->M_KBD);
    }
    {
        SCOPED_TRACE("notes make neither the V-Piano window nor the step editor");
        ASSERT_EQ(VPiano::existing(), nullptr);
        ASSERT_EQ(SeqEdit::existing(), nullptr);
        Key_Piano_Module::VPiano_Win() = true;
        Gate_Module::SeqEdit_Win() = true;
        MIDI_Module::receiveSynthPacket(QByteArray::fromHex("903c64"));
        MIDI_Module::receiveKeyboardPacket(QByteArray::fromHex("903d64"));
        Key_Piano_Module::VPiano_Win() = false;
        Gate_Module::SeqEdit_Win() = false;
        EXPECT_EQ(VPiano::existing(), nullptr);
        EXPECT_EQ(SeqEdit::existing(), nullptr);
    }
    {
        SCOPED_TRACE("notes from either input light and clear the V-Piano window's keys");
        VPiano *piano = VPiano::instance();
        ASSERT_TRUE(Key_Piano_Module::VPiano_Win());
        const struct
        {
            void (*receive)(const QByteArray &);
            int note;
            const char *on;
            const char *off;
        } inputs[] = {{MIDI_Module::receiveSynthPacket, 60, "903c64", "803c00"},
                      {MIDI_Module::receiveKeyboardPacket, 62, "903e64", "803e00"}};
        for (const auto &input : inputs) {
            SCOPED_TRACE(input.note);
            const auto key = std::size_t(input.note - piano->Transp);
            input.receive(QByteArray::fromHex(input.on));
            EXPECT_TRUE(piano->GrandP()->KON[key]);
            input.receive(QByteArray::fromHex(input.off));
            EXPECT_FALSE(piano->GrandP()->KON[key]);
        }
        delete piano;
        Key_Piano_Module::VPiano_Win() = false;
    }
    {
        SCOPED_TRACE("a clock moves each running layer on");
        for (Layer layer : BothLayers) {
            SCOPED_TRACE(layerNumber(layer));
            LayerState &state = session().layers[layer];
            state.running = true;
            state.pos = 0;
            MIDI_Module::receiveSynthPacket(QByteArray::fromHex("f8"));
            EXPECT_EQ(state.pos, 1);
            state.running = false;
        }
    }
    {
        SCOPED_TRACE("the poll shows \"Not Connected\" and asks the instrument for its globals");
        session().onLine.ON_LINE = true;
        recorded.clear();
        MIDI_Module::Poll();
        MIDI_IO *setup = MIDI_IO::existing();
        ASSERT_NE(setup, nullptr);
        EXPECT_EQ(setup->StatC()->text(), QStringLiteral("Not Connected"));
        EXPECT_FALSE(session().onLine.ON_LINE);
        EXPECT_TRUE(QTest::qWaitFor([this] { return recorded.packets().contains(Ver2Sysex::globalRequest()); }, 5000))
            << recorded.packets().size() << " packets";
    }
    {
        SCOPED_TRACE("on line again, the MIDI setup window's status line says so");
        N_o_t_e_s::setOnLine(true);
        EXPECT_TRUE(MIDI_IO::existing()->StatC()->text().endsWith(QStringLiteral("ON-LINE")));
        session().onLine.ON_LINE = false;
    }
}

// A look at the ports that finds the instrument's gone says OFF-LINE before it asks the MIDI
// service anything (a loaded JACK server answered a connect or a disconnect only after seconds,
// the user-interface thread waiting): the window on screen says so during that wait, the header
// strip's indicator, the large display's LED and the open MIDI setup window's status line painted
// anew, not only once the thread is back in its event loop.
TEST_F(AppReceiveTargetsTest, AnInstrumentGoneIsPaintedOffLineBeforeTheServiceIsAsked)
{
    // The instrument behind a MIDI interface, chosen by the user in an earlier run (the port
    // search finds no port of the instrument's own name to connect in its place).
    const MidiBackend::Endpoint instrument{QStringLiteral("20:0"), QStringLiteral("Interface:Interface MIDI 1")};
    auto service = std::make_shared<FakeMidiService>();
    service->sources = {instrument};
    service->destinations = {instrument};
    session().ports.MIDI_IN_STRING = instrument.displayName;
    session().ports.MIDI_OUT_STRING = instrument.displayName;
    ASSERT_TRUE(Preferences_Module::ReadWrite_MIDI(Preferences_Module::Access::Write));
    MidiGlobalsGuard::reset();
    MIDI_OSX_Module::setBackendFactory([service] { return std::make_unique<FakeMidiBackend>(service); });
    startApp();
    ASSERT_EQ(service->connectedOutput, instrument.id);
    ASSERT_EQ(service->connectedInput[MidiBackend::SynthInput], instrument.id);
    auto *main = qobject_cast<EditX *>(window.get());
    ASSERT_NE(main, nullptr);
    auto *strip = qobject_cast<TopFrame *>(main->DSPL());
    ASSERT_NE(strip, nullptr);
    OnLineClass *indicator = strip->STAT_OnLine();
    // Layer A's large display, with its LED.
    Group_Class *large = nullptr;
    for (int g = 1; g <= 15 && !large; ++g) {
        Group_Class *panel = main->edpA()->ParGroupA(g);
        if (panel && panel->O_LED && !panel->O_LED->oType && panel->QWidget::isVisible())
            large = panel;
    }
    ASSERT_NE(large, nullptr);
    MIDI_IO::Show();
    MIDI_IO *setup = MIDI_IO::existing();
    ASSERT_NE(setup, nullptr);
    const PaintedText status(setup->StatC());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main, PatienceMs));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(setup, PatienceMs));

    // The instrument answered: on line, and so on screen.
    N_o_t_e_s::setOnLine(true);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return indicator->ShownText() == QStringLiteral("ON-LINE") && status.text().endsWith(QStringLiteral("ON-LINE"));
        },
        PatienceMs))
        << indicator->ShownText().toStdString() << ", " << status.text().toStdString();
    ASSERT_TRUE(large->O_LED->ONLINE_V);

    // Its ports go. What each display last painted as the look first asks the service.
    const qint64 largePaints = large->screenPaints();
    QStringList painted;
    service->whenAsked = [&](const QString &call) {
        if (painted.isEmpty()) {
            painted << call << indicator->ShownText() << status.text()
                    << (large->screenPaints() > largePaints && !large->O_LED->ONLINE_V ? QStringLiteral("OFF-LINE")
                                                                                       : QStringLiteral("ON-LINE"));
        }
    };
    service->sources.clear();
    service->destinations.clear();
    MIDI_OSX_Module::FollowChosenPorts();
    service->whenAsked = nullptr;
    ASSERT_EQ(painted.size(), 4) << "the service was not asked";
    EXPECT_EQ(painted.mid(1).join(QStringLiteral(", ")).toStdString(), "OFF-LINE, Not Connected, OFF-LINE")
        << "as the look asked: " << painted.first().toStdString();
    EXPECT_TRUE(service->connectedOutput.isEmpty());
    EXPECT_FALSE(session().onLine.ON_LINE);
}

} // namespace
