// The whole program, started as main() starts it, against the simulated instrument on a private
// JACK server: the instrument's edit buffer is asked for and shown, a knob drag on the layer-A
// panel reaches the instrument, the instrument's own knob turns and program choices move the
// editor without an echo, and Undo sends the program back.
#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "app/ShellFixture.h"
#include "editor/ConnectionDisplays.h"
#include "core/app/Session.h"
#include "core/model/ProgramLayout.h"

#include "support/JackServer.h"
#include "support/Patience.h"
#include "support/ManualTimer.h"
#include "support/SimulatorConnection.h"
#include "Ver2Simulator.h"

#include "app/Startup.h"
#include "editor/EditX.h"
#include "editor/Group_Class.h"
#include "editor/IntroCon.h"
#include "controls/MenuEdit.h"
#include "controls/OLEDvirClass.h"
#include "controls/OnLineClass.h"
#include "editor/MIDI_IO.h"
#include "editor/TopFrame.h"
#include "controls/QlbVirContPainter.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/N_o_t_e_s.h"
#include "core/midi/PortSearch.h"
#include "core/midi/Program_Module.h"
#include "core/midi/RtMidiBackend.h"
#include "core/midi/SingleShotTimer.h"
#include "core/midi/Ver2Sysex.h"
#include "core/midi/ZUZ_MIDI_Module_Requests.h"
#include "core/midi/ZUZ_MIDI_Module_Router.h"
#include "core/model/ControlTypes.h"
#include "core/model/InitialProgram.h"
#include "core/model/QlbVirCont.h"
#include "core/model/Ver_2_Module.h"
#include "core/model/newUpdateModule.h"

#include "core/files/ScriptedDialogs.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QSaveFile>
#include <QTest>

namespace {

// The knob-motion preference whose drags move a knob one step per pixel upwards.
constexpr int KnobMotion = 1;
constexpr int VerticalDrag = 1;

// ParV indices of every member of the panel's group panels.
QList<qint64> members(const EditACon &panel)
{
    QList<qint64> all;
    for (int g = 1; g <= 15; ++g) {
        const Group_Class *group = panel.ParGroupA(g);
        for (qint64 i = 0; group && i <= group->ParEnd && i < group->CntNo.size(); ++i)
            all << group->CntNo[i];
    }
    return all;
}

// A program with every panel member on a value of its range that the initial program seldom
// has, under its own name. The last two bytes do not travel in a dump.
QByteArray distinctiveImage(const EditACon &a, const EditACon &b, int seed, const QByteArray &name)
{
    QByteArray image = InitialProgram::image();
    for (const EditACon *panel : {&a, &b}) {
        for (qint64 k : members(*panel)) {
            const QlbVirCont *r = Ver_2_Module::ParV[size_t(k)].get();
            if (!r || r->Min < 0 || r->Max > 127 || r->Max < r->Min)
                continue;
            image[k] = char(r->Min + (k * 7 + seed) % (r->Max - r->Min + 1));
        }
    }
    image.replace(ProgramLayout::NameA, 20, name.leftJustified(20, ' ', true));
    image[2046] = image[2047] = 0;
    return image;
}

// The bytes of an NRPN on channel 1 as the editor sends it.
QByteArray nrpnBytes(qint64 number, qint64 value)
{
    QByteArray b;
    for (auto [controller, data] : {std::pair{99, number / 128}, {98, number % 128}, {6, value / 128}, {38, value % 128}})
        b += char(0xB0) + QByteArray(1, char(controller)) + char(data);
    return b;
}

QByteArray joined(const QList<QByteArray> &messages)
{
    QByteArray all;
    for (const QByteArray &m : messages)
        all += m;
    return all;
}

} // namespace

class EndToEndOverJack : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        MIDI_OSX_Module::setBackendFactory(nullptr); // the real MIDI service: JACK
        MIDI_Module::resetReceiveState();
        N_o_t_e_s::setOnLineTimer(&onLineTimer);

        ASSERT_NO_FATAL_FAILURE(startSimulatorOnJack(server, sim));
        ASSERT_NO_FATAL_FAILURE(saveInstrumentPorts());

        // main(): the start-up reconnects the saved ports and opens the main window.
        window.reset(App::startUp(App::MidiStart::BeforeWindow, clock.timers()));
        ASSERT_NE(window, nullptr);
        editor = EditX::existing();
        ASSERT_NE(editor, nullptr);
        // The port search probes the instrument a second after the start-up: that request is
        // out of the way before the tests count what the instrument receives.
        ASSERT_TRUE(QTest::qWaitFor(
            [] { return PortSearch::instance() && !PortSearch::instance()->SearchForIF().isActive(); }, PatienceMs));
        ASSERT_NE(MIDI_OSX_Module::client(), nullptr);
        ASSERT_GE(session().ports.MIDI_IN_NUMBER, 0);
        ASSERT_GE(session().ports.MIDI_OUT_NUMBER, 0);
        ASSERT_NO_FATAL_FAILURE(waitUntilSimulatorHears(sim, PatienceMs));
        ASSERT_NO_FATAL_FAILURE(waitUntilPortLayerHears(sim, PatienceMs));

        instrumentEdit = distinctiveImage(*editor->edpA(), *editor->edpB(), 3, "From The Instrument");
        sim.setEditBuffer(instrumentEdit);
        ASSERT_NO_FATAL_FAILURE(showInstrumentEditBuffer());
    }

    void TearDown() override
    {
        stopSimulatorOnJack(sim);
        Prefer_Module::Pref_Control() = {1};
        if (!slotBefore.isEmpty())
            Declaration_Module::V2_PROG()[3][17].SetData(slotBefore);
        session().slot.Cur_SBn = 0;
        session().slot.Cur_SPr = 0;
        ShellFixture::TearDown(); // closes the window
        N_o_t_e_s::setOnLineTimer(nullptr);
        MIDI_Module::resetReceiveState();
        newUpdateModule::UNDO_PARAM() = UndoClass();
    }

    // The MIDI settings file as an earlier run left it with the instrument chosen.
    void saveInstrumentPorts()
    {
        saveChosenPorts(appFile(QStringLiteral("qlbzuzv2.ini")), sim.outputPortName(), sim.inputPortName());
    }

    // The first activation, the intro and then the edit-buffer request, whose answer is shown.
    void showInstrumentEditBuffer()
    {
        editor->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
        // 200 ms to the intro, its display time and its closing, then 100 ms to the request.
        // A late activation event restarts the request's 100 ms: the clock then moves on.
        clock.advance(200 + IntroCon::IntroDisplayTime + IntroCon::ClosePeriod + 100);
        for (int waits = 0; waits < PatienceMs / 100 && !sim.waitForReceived(1, std::chrono::milliseconds(100)); ++waits)
            clock.advance(100);
        ASSERT_FALSE(sim.received().isEmpty());
        // Besides the edit-buffer request only the port search's probe (the global request) goes out.
        for (const QByteArray &message : sim.received()) {
            if (message != Ver2Sysex::globalRequest()) {
                EXPECT_EQ(message, Ver2Sysex::editBufferRequest());
            }
        }
        ASSERT_TRUE(QTest::qWaitFor([this] { return edit().image() == instrumentEdit; }, PatienceMs))
            << sim.received().size() << " requests; " << sim.sentEventCount() << " events sent; bytes of the edit buffer that differ: "
            << std::count_if(instrumentEdit.cbegin(), instrumentEdit.cend(),
                             [i = 0](char c) mutable { return edit().byteAt(i++) != quint8(c); });
        // Any request still on its way arrives before the marker.
        (void)receivedUntilNow(sim, PatienceMs);
    }

    static V2_program &edit() { return Declaration_Module::EVL_EDIT(); }
    static QlbVirCont &record(qint64 index) { return *Ver_2_Module::ParV[size_t(index)]; }

    // A knob of a group panel in view, with room above its value for steps upwards.
    qint64 knobInView(const EditACon &panel, Group_Class **group, qint64 room) const
    {
        for (int g = 1; g <= 14; ++g) {
            Group_Class *candidate = panel.ParGroupA(g);
            if (!candidate || !candidate->QWidget::isVisible())
                continue;
            for (qint64 i = 0; i <= candidate->ParEnd && i < candidate->CntNo.size(); ++i) {
                const QlbVirCont *r = Ver_2_Module::ParV[size_t(candidate->CntNo[i])].get();
                if (r && r->CntType == ControlType::Knob && r->Visible && r->Max <= 127
                    && r->xValue + room <= r->Max && r->xValue >= r->Min && r->NRPN < 4096) {
                    *group = candidate;
                    return candidate->CntNo[i];
                }
            }
        }
        return -1;
    }

    // Whether the group panel's picture shows the record's own picture of its value.
    static bool panelShows(const Group_Class &group, qint64 index)
    {
        QlbVirCont &r = record(index);
        const QRect place(int(r.Left), int(r.Top), int(r.Width), int(r.Height));
        return group.BUFF.copy(place) == QlbVirContPainter::of(r)->ImageX.convertToFormat(group.BUFF.format());
    }

    // Turns the knob up by steps with a press, one drag and a release on its panel.
    void dragUp(Group_Class *group, qint64 index, int steps)
    {
        Prefer_Module::Pref_Control()[KnobMotion] = VerticalDrag;
        const QlbVirCont &r = record(index);
        const QPoint centre(int(r.Left + r.Width / 2), int(r.Top + r.Height / 2));
        QTest::mousePress(group, Qt::LeftButton, {}, centre);
        QTest::mouseMove(group, centre - QPoint(0, steps));
        QTest::mouseRelease(group, Qt::LeftButton, {}, centre - QPoint(0, steps));
    }

    // Waits until the instrument heard what it should, and everything sent before now (the
    // simulator's list is cleared).
    QByteArray heard(qsizetype bytes)
    {
        (void)QTest::qWaitFor([&] { return joined(sim.received()).size() >= bytes; }, PatienceMs);
        return joined(receivedUntilNow(sim, PatienceMs));
    }

    // What each display of the connection shows: the header strip's indicator, layer A's large
    // display, the MIDI setup window's status line (hidden, as after the start).
    QStringList connectionShown() const { return ::connectionShown(editor); }

    // Waits until every display shows the state ("ON-LINE" or "OFF-LINE").
    bool everyDisplayShows(const QString &state)
    {
        return QTest::qWaitFor([&] { return connectionShown() == QStringList(3, state); }, PatienceMs);
    }

    JackServer server;
    Ver2Simulator sim;
    ManualClock clock;
    ManualTimer onLineTimer{clock};
    EditX *editor = nullptr;
    QByteArray instrumentEdit;
    QByteArray slotBefore;
};

TEST_F(EndToEndOverJack, TheInstrumentsEditBufferIsShownOnEveryControl)
{
    EXPECT_EQ(MIDI_OSX_Module::connections().currentSource, sim.outputPortName());
    EXPECT_EQ(MIDI_OSX_Module::connections().currentDest, sim.inputPortName());

    const QByteArray initial = InitialProgram::image();
    int checked = 0;
    int differing = 0;
    for (const EditACon *panel : {editor->edpA(), editor->edpB()}) {
        for (qint64 k : members(*panel)) {
            EXPECT_EQ(record(k).xValue, quint8(instrumentEdit.at(k))) << "entry " << k;
            ++checked;
            differing += instrumentEdit.at(k) != initial.at(k);
        }
    }
    EXPECT_GT(differing, checked / 2); // the check tells the two programs apart
    const OLEDvirClass *display = editor->edpA()->ParGroupA(15)->O_LED.get();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->CurSndT.trimmed(), QStringLiteral("From The Instrument"));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(EndToEndOverJack, AKnobDraggedOnLayerAReachesTheInstrumentAsItsNrpn)
{
    Group_Class *group = nullptr;
    const qint64 index = knobInView(*editor->edpA(), &group, 12);
    ASSERT_GE(index, 0) << "no knob in view on layer A";
    const qint64 before = record(index).xValue;

    const QImage pictureBefore = group->BUFF.copy();
    dragUp(group, index, 12);

    const qint64 now = before + 12;
    EXPECT_EQ(record(index).xValue, now);
    EXPECT_TRUE(panelShows(*group, index));
    EXPECT_NE(group->BUFF, pictureBefore);
    EXPECT_EQ(edit().byteAt(index), now);
    EXPECT_EQ(heard(12), nrpnBytes(record(index).NRPN, now));
    ASSERT_TRUE(QTest::qWaitFor([&] { return quint8(sim.editBuffer().at(index)) == now; }, PatienceMs));
    EXPECT_EQ(sim.editBuffer(), edit().image());
}

TEST_F(EndToEndOverJack, UndoRestoresTheValueAndSendsTheProgram)
{
    Group_Class *group = nullptr;
    const qint64 index = knobInView(*editor->edpA(), &group, 5);
    ASSERT_GE(index, 0);
    const qint64 before = record(index).xValue;
    dragUp(group, index, 5);
    ASSERT_EQ(heard(12).size(), 12);
    ASSERT_TRUE(QTest::qWaitFor([&] { return quint8(sim.editBuffer().at(index)) == before + 5; }, PatienceMs));
    sim.clearReceived();

    QAction *undo = editor->menu()->item(QStringLiteral("EditUndo"));
    ASSERT_NE(undo, nullptr);
    ASSERT_TRUE(undo->isEnabled());
    undo->trigger();

    EXPECT_EQ(record(index).xValue, before);
    EXPECT_EQ(edit().image(), instrumentEdit);
    ASSERT_TRUE(sim.waitForReceived(1, Patience));
    const QList<QByteArray> received = receivedUntilNow(sim, PatienceMs);
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.first(), Ver2Sysex::editBufferDump(instrumentEdit));
    EXPECT_EQ(sim.editBuffer(), instrumentEdit);
}

TEST_F(EndToEndOverJack, TheInstrumentsKnobTurnsMoveTheControlsAndNothingIsEchoed)
{
    Group_Class *groupA = nullptr;
    Group_Class *groupB = nullptr;
    const qint64 a = knobInView(*editor->edpA(), &groupA, 21);
    const qint64 b = knobInView(*editor->edpB(), &groupB, 21);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    ASSERT_GE(record(b).NRPN, 2048); // layer B's numbers lie 2048 above layer A's

    struct Turn
    {
        const char *what;
        Group_Class *group;
        qint64 index;
        int steps; // one NRPN per step, as fast as the instrument sends them
    };
    for (const Turn &turn : {Turn{"layer A, one step", groupA, a, 1}, Turn{"layer B, one step", groupB, b, 1},
                             Turn{"layer A, a sweep", groupA, a, 20}}) {
        SCOPED_TRACE(turn.what);
        const qint64 start = record(turn.index).xValue;
        for (int s = 1; s <= turn.steps; ++s)
            sim.turnParameter(int(record(turn.index).NRPN), int(start + s));
        const qint64 last = start + turn.steps;
        ASSERT_TRUE(QTest::qWaitFor([&] { return record(turn.index).xValue == last; }, PatienceMs));
        EXPECT_EQ(edit().byteAt(turn.index), last);
        EXPECT_TRUE(panelShows(*turn.group, turn.index));
        EXPECT_EQ(edit().image(), sim.editBuffer());
        EXPECT_TRUE(receivedUntilNow(sim, PatienceMs).isEmpty());
        EXPECT_FALSE(Declarations::GONOT());
        EXPECT_EQ(session().receive.PRMC.Count(), 0);
    }
}

TEST_F(EndToEndOverJack, AProgramChosenOnTheInstrumentLoadsThatSlot)
{
    const QByteArray slot = distinctiveImage(*editor->edpA(), *editor->edpB(), 5, "Bank Four Slot 18");
    ASSERT_NE(slot, instrumentEdit);
    slotBefore = Declaration_Module::V2_PROG()[3][17].image();
    Declaration_Module::V2_PROG()[3][17].SetData(slot); // the editor's copy of the instrument's banks
    sim.setProgram(3, 17, slot);

    sim.selectProgram(3, 17);

    ASSERT_TRUE(QTest::qWaitFor([&] { return edit().image() == slot; }, PatienceMs));
    EXPECT_EQ(session().slot.Cur_SBn, 3);
    EXPECT_EQ(session().slot.Cur_SPr, 17);
    for (const EditACon *panel : {editor->edpA(), editor->edpB()})
        for (qint64 k : members(*panel))
            EXPECT_EQ(record(k).xValue, quint8(slot.at(k))) << "entry " << k;
    const OLEDvirClass *display = editor->edpA()->ParGroupA(15)->O_LED.get();
    EXPECT_EQ(display->CurSndT.trimmed(), QStringLiteral("Bank Four Slot 18"));
    EXPECT_EQ(display->CurSndN, Declaration_Module::FormatPrg(3, 17));
    EXPECT_TRUE(receivedUntilNow(sim, PatienceMs).isEmpty()); // no request, no echo
    EXPECT_EQ(sim.editBuffer(), slot);
}

// File > Save Single Program asks the instrument for its edit buffer and saves what comes back
// where the user chooses; a name without an extension gets the program file's.
TEST_F(EndToEndOverJack, SaveSingleProgramSavesTheInstrumentsEditBuffer)
{
    ScriptedDialogs dialogs;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const struct
    {
        const char *typed;
        const char *written;
        qsizetype size;
    } cases[] = {{"from the instrument", "from the instrument.ver2_p", ProgramLayout::ImageSize},
                 {"as a dump.syx", "as a dump.syx", Ver2Sysex::EditBufferDumpSize}};
    int seed = 5;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const QByteArray instrument = distinctiveImage(*editor->edpA(), *editor->edpB(), ++seed, "Saved Program");
        sim.setEditBuffer(instrument);
        dialogs.answer = folder.filePath(QString::fromUtf8(c.typed));
        const QString written = folder.filePath(QString::fromUtf8(c.written));
        editor->menu()->item(QStringLiteral("ProgramSaveSingleProgram"))->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(written).size() == c.size; }, PatienceMs))
            << "no file; messages: " << messages.texts().join('|').toStdString();
        EXPECT_EQ(dialogs.asked.constLast().suggestedName, QStringLiteral("Saved Program"));
        EXPECT_EQ(edit().image(), instrument);
        QFile file(written);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (c.size == ProgramLayout::ImageSize)
            EXPECT_EQ(bytes, instrument);
        else
            EXPECT_EQ(Ver2Sysex::parseEditBufferDump(bytes).value_or(QByteArray()), instrument);
    }
    EXPECT_EQ(dialogs.asked.size(), 2);
}

// The instrument switched off and on again: its JACK client closes and opens again with the
// same port names. While it is away every display of the connection says OFF-LINE; soon after
// its return the editor is connected again, has asked for the global settings as at start and
// every display says ON-LINE, from the instrument's answer.
TEST_F(EndToEndOverJack, TheInstrumentComingBackIsConnectedAgainByItsPortNames)
{
    ASSERT_TRUE(everyDisplayShows(QStringLiteral("ON-LINE"))) << connectionShown().join(", ").toStdString();
    const QString out = session().ports.MIDI_OUT_STRING;
    const QString in = session().ports.MIDI_IN_STRING;

    sim.stop();
    EXPECT_TRUE(everyDisplayShows(QStringLiteral("OFF-LINE"))) << connectionShown().join(", ").toStdString();
    EXPECT_FALSE(session().onLine.ON_LINE);

    sim.clearReceived();
    QString error;
    QElapsedTimer back;
    back.start();
    ASSERT_TRUE(sim.start(&error)) << qPrintable(error);
    EXPECT_TRUE(everyDisplayShows(QStringLiteral("ON-LINE"))) << connectionShown().join(", ").toStdString();
    const qint64 onLineAfter = back.elapsed();
    std::printf("back on line %lld ms after the instrument's client opened again\n", static_cast<long long>(onLineAfter));
    EXPECT_LE(onLineAfter, 2000);
    EXPECT_TRUE(session().onLine.ON_LINE);
    EXPECT_TRUE(sim.received().contains(Ver2Sysex::globalRequest())) << sim.received().size();
    // The same ports, by their names; the editor talks to the instrument again.
    EXPECT_EQ(session().ports.MIDI_OUT_STRING, out);
    EXPECT_EQ(session().ports.MIDI_IN_STRING, in);
    sim.clearReceived();
    sim.setEditBuffer(distinctiveImage(*editor->edpA(), *editor->edpB(), 5, "Back Again"));
    ASSERT_TRUE(ZUZ_MIDI_Module::Dump_Request(ZUZ_MIDI_Module::RequestEditBuffer, 0, 0));
    EXPECT_TRUE(QTest::qWaitFor([this] { return edit().image() == sim.editBuffer(); }, PatienceMs));
}

// A probe the instrument does not answer: once its time is over every display says OFF-LINE,
// the large display as well as the header strip's indicator and the MIDI setup window.
TEST_F(EndToEndOverJack, AnUnansweredProbeShowsOffLineOnEveryDisplay)
{
    ASSERT_TRUE(everyDisplayShows(QStringLiteral("ON-LINE"))) << connectionShown().join(", ").toStdString();
    sim.setSilent(true);
    MIDI_Module::Poll();
    clock.advance(N_o_t_e_s::OnLineWindowMs);
    EXPECT_TRUE(everyDisplayShows(QStringLiteral("OFF-LINE"))) << connectionShown().join(", ").toStdString();
    EXPECT_FALSE(session().onLine.ON_LINE);
}

#endif
