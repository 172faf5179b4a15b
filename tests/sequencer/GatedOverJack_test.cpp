// The gated sequencer window in the whole program, started as main() starts it, against the
// simulated instrument on a private JACK server: step drags, reset boxes, RESET and the BPM knob
// reach the instrument, and the instrument's step changes and programs reach the window.
#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "app/ShellFixture.h"

#include "support/JackServer.h"
#include "support/ManualTimer.h"
#include "support/Patience.h"
#include "support/SimulatorConnection.h"
#include "Ver2Simulator.h"

#include "app/Startup.h"
#include "app/core/Declaration_Module_Sequencers.h"
#include "controls/QlbBut.h"
#include "controls/SeqGrp_Class.h"
#include "editor/EditX.h"
#include "editor/IntroCon.h"
#include "editor/MenuEdit.h"
#include "midi/N_o_t_e_s.h"
#include "midi/PortSearch.h"
#include "midi/Program_Module.h"
#include "midi/Ver2Sysex.h"
#include "midi/ZUZ_MIDI_Module_Router.h"
#include "model/InitialProgram.h"
#include "model/ProgramLayout.h"
#include "model/SeqGateClass.h"
#include "model/Ver_2_Module.h"
#include "model/newUpdateModule.h"
#include "model/newUpdateModule_Sequencer.h"
#include "sequencer/SeqCON.h"
#include "sequencer/SeqClass.h"
#include "sequencer/SeqGATE.h"

#include <QAction>
#include <QSaveFile>
#include <QTest>

namespace {

// Both layers gated, every step 0, under a name of its own. The last two bytes do not travel.
QByteArray gatedImage(const QByteArray &name)
{
    QByteArray image = InitialProgram::image();
    for (int layer : {0, 1}) {
        const int offset = 1024 * layer;
        image[offset + ProgramLayout::SequencerType] = 0;
        for (int i = 0; i < 64; ++i)
            image[offset + 140 + i] = 0;
        image[offset + 130] = char(100);
    }
    image.replace(ProgramLayout::NameA, 20, name.leftJustified(20, ' ', true));
    image[2046] = image[2047] = 0;
    return image;
}

} // namespace

class GatedOverJack : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        MIDI_OSX_Module::setBackendFactory(nullptr); // the real MIDI service: JACK
        MIDI_Module::resetReceiveState();
        ZUZ_MIDI_Module::routes() = {};
        MIDI_Module::receiveHooks() = {};
        N_o_t_e_s::setOnLineTimer(&onLineTimer);
        EditX::setTimerFactory([this] { return std::make_unique<ManualTimer>(clock); });

        ASSERT_NO_FATAL_FAILURE(startSimulatorOnJack(server, sim));
        QSaveFile file(appFile(QStringLiteral("qlbzuzv2.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QStringList lines = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("-1"),
                                   sim.outputPortName(), QString(), sim.inputPortName(),
                                   QStringLiteral("off"), QStringLiteral("on"), QStringLiteral("off"),
                                   QStringLiteral("off")};
        file.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
        ASSERT_TRUE(file.commit());

        window.reset(App::startUp());
        ASSERT_NE(window, nullptr);
        editor = EditX::existing();
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(QTest::qWaitFor(
            [] { return PortSearch::instance() && !PortSearch::instance()->SearchForIF().isActive(); }, PatienceMs));
        ASSERT_NO_FATAL_FAILURE(waitUntilSimulatorHears(sim, PatienceMs));
        ASSERT_NO_FATAL_FAILURE(waitUntilPortLayerHears(sim, PatienceMs));

        instrumentEdit = gatedImage("Gated Steps");
        sim.setEditBuffer(instrumentEdit);
        editor->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
        clock.advance(200 + IntroCon::IntroDisplayTime + IntroCon::ClosePeriod + 100);
        for (int waits = 0; waits < PatienceMs / 100 && edit().Data != instrumentEdit; ++waits) {
            if (!sim.waitForReceived(1, std::chrono::milliseconds(100)))
                clock.advance(100);
        }
        ASSERT_TRUE(QTest::qWaitFor([this] { return edit().Data == instrumentEdit; }, PatienceMs));
        QTest::qWait(150);
        sim.clearReceived();
    }

    void TearDown() override
    {
        if (SeqGATE *w = SeqGATE::existing())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        stopSimulatorOnJack(sim);
        Declaration_Module::GrMode = 0;
        Program_Module::Cur_SBn = 0;
        Program_Module::Cur_SPr = 0;
        ShellFixture::TearDown();
        EditX::setTimerFactory({});
        N_o_t_e_s::setOnLineTimer(nullptr);
        ZUZ_MIDI_Module::routes() = {};
        MIDI_Module::receiveHooks() = {};
        MIDI_Module::resetReceiveState();
        newUpdateModule::UNDO_PARAM = UndoClass();
    }

    static V2_program &edit() { return Declaration_Module::EVL_EDIT; }

    // The window opened from the Sequencer menu of the main window.
    SeqCON *openFromMenu(int layer)
    {
        QAction *item = editor->menu()->item(layer == 0 ? QStringLiteral("ParametersSequencerA")
                                                        : QStringLiteral("ParametersSequencerB"));
        EXPECT_NE(item, nullptr);
        if (!item)
            return nullptr;
        EXPECT_TRUE(item->isEnabled());
        item->trigger();
        SeqGATE *w = SeqGATE::existing();
        EXPECT_NE(w, nullptr);
        if (!w)
            return nullptr;
        EXPECT_EQ(w->Layer_ID, layer);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return w->SeqGE();
    }

    // Waits until the instrument's byte holds the value.
    bool instrumentHas(int index, int value)
    {
        return QTest::qWaitFor([&] { return quint8(sim.editBuffer().at(index)) == value; }, PatienceMs);
    }

    void click(QWidget *w, QPoint at)
    {
        QTest::mousePress(w, Qt::LeftButton, {}, at);
        QTest::mouseRelease(w, Qt::LeftButton, {}, at);
    }

    // Every NRPN received so far, as (number, value).
    QList<std::pair<int, int>> nrpns()
    {
        QList<std::pair<int, int>> list;
        QByteArray all;
        for (const QByteArray &m : sim.received())
            all += m;
        for (qsizetype k = 0; k + 11 < all.size(); k += 12)
            list.append({quint8(all[k + 2]) * 128 + quint8(all[k + 5]), quint8(all[k + 8]) * 128 + quint8(all[k + 11])});
        return list;
    }

    JackServer server;
    Ver2Simulator sim;
    ManualClock clock;
    ManualTimer onLineTimer{clock};
    EditX *editor = nullptr;
    QByteArray instrumentEdit;
};

TEST_F(GatedOverJack, StripsAndButtonsReachTheInstrumentOnBothLayers)
{
    for (int layer : {0, 1}) {
        SCOPED_TRACE(layer);
        SeqCON *panel = openFromMenu(layer);
        ASSERT_NE(panel, nullptr);
        const int base = 140 + 1024 * layer;
        const int nrpnBase = 192 + 2048 * layer;

        // A drag on track 1, step 1, to y 20.
        SeqClass *track1 = panel->SeqC(0);
        QTest::mousePress(track1, Qt::LeftButton, {}, QPoint(10, 60));
        QTest::mouseMove(track1, QPoint(10, 20));
        QTest::mouseRelease(track1, Qt::LeftButton, {}, QPoint(10, 20));
        EXPECT_EQ(edit().byteAt(base), 125);
        EXPECT_EQ(track1->mValue[0], 125);
        EXPECT_TRUE(instrumentHas(base, 125));

        // A received step moves its slider: step 2 of tracks 1 and 3 go to 37.
        sim.turnParameter(nrpnBase + 1, 37);
        sim.turnParameter(nrpnBase + 33, 37);
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel->SeqC(2)->mValue[1] == 37 && track1->mValue[1] == 37; }, PatienceMs));
        EXPECT_EQ(edit().byteAt(base + 1), 37);

        // Reset boxes: track 1 goes 126, 127, 37; track 3 goes 126, 37.
        const QPoint box(28 + 10, 8);
        for (int expected : {126, 127, 37}) {
            click(track1, box);
            EXPECT_EQ(edit().byteAt(base + 1), expected);
            EXPECT_TRUE(instrumentHas(base + 1, expected));
        }
        for (int expected : {126, 37}) {
            click(panel->SeqC(2), box);
            EXPECT_EQ(edit().byteAt(base + 33), expected);
            EXPECT_TRUE(instrumentHas(base + 33, expected));
        }

        // RESET on the all-zero track 2 sends 16 NRPNs of 126; a second RESET clears them.
        QTest::qWait(150);
        sim.clearReceived();
        click(panel->But_R(1), QPoint(20, 8));
        ASSERT_TRUE(QTest::qWaitFor([&] { return nrpns().size() >= 16; }, PatienceMs));
        QList<std::pair<int, int>> expected;
        for (int k = 0; k < 16; ++k)
            expected.append({nrpnBase + 16 + k, 126});
        EXPECT_EQ(nrpns(), expected);
        sim.clearReceived();
        click(panel->But_R(1), QPoint(20, 8));
        ASSERT_TRUE(QTest::qWaitFor([&] { return nrpns().size() >= 16; }, PatienceMs));
        for (auto &pair : expected)
            pair.second = 0;
        EXPECT_EQ(nrpns(), expected);

        // The BPM knob sends its NRPN and records an undo step.
        QTest::qWait(150);
        sim.clearReceived();
        const int undoBefore = newUpdateModule::UNDO_PARAM.undoCount();
        Prefer_Module::Pref_Control[1] = 1; // knobs follow the vertical movement
        SeqGrp_Class *clock = panel->SGrp(11);
        const QPoint knob(16 + 30, 16 + 30);
        QTest::mousePress(clock, Qt::LeftButton, {}, knob);
        QTest::mouseMove(clock, knob - QPoint(0, 6));
        QTest::mouseRelease(clock, Qt::LeftButton, {}, knob - QPoint(0, 6));
        const int bpm = edit().byteAt(130 + 1024 * layer);
        EXPECT_GT(bpm, 100);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !nrpns().isEmpty() && nrpns().last().second == bpm; }, PatienceMs));
        for (const auto &n : nrpns())
            EXPECT_EQ(n.first, 179 + 2048 * layer);
        EXPECT_GT(newUpdateModule::UNDO_PARAM.undoCount(), undoBefore);

        // The instrument's 64 step bytes are the editor's.
        QTest::qWait(150);
        EXPECT_EQ(sim.editBuffer().mid(base, 64), edit().Data.mid(base, 64));
    }
}

TEST_F(GatedOverJack, AReceivedProgramReloadsTheWindow)
{
    SeqCON *panel = openFromMenu(0);
    ASSERT_NE(panel, nullptr);
    QByteArray slot = gatedImage("Steps In A Slot");
    for (int i = 0; i < 64; ++i)
        slot[140 + i] = char(i + 20);
    slot[111] = 5;
    slot[114] = 53;
    slot[138] = 2;
    slot[131] = 7;
    const QByteArray kept = Declaration_Module::V2_PROG[2][9].Data;
    Declaration_Module::V2_PROG[2][9].SetData(slot);
    sim.setProgram(2, 9, slot);
    sim.selectProgram(2, 9);
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit().Data == slot; }, PatienceMs));
    for (int t = 0; t < 4; ++t)
        for (int s = 0; s < 16; ++s)
            EXPECT_EQ(panel->SeqC(t)->mValue[s], 20 + 16 * t + s);
    for (int index : {111, 114, 138, 131})
        EXPECT_EQ(Ver_2_Module::GateV[std::size_t(index)]->xValue, quint8(slot[index])) << index;
    Declaration_Module::V2_PROG[2][9].SetData(kept);
}

TEST_F(GatedOverJack, AStepChangedWhileTheWindowIsClosedIsSentAndOpensNothing)
{
    openFromMenu(0);
    SeqGATE::existing()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(SeqGATE::existing(), nullptr);
    Declaration_Module::EVL_GATE->Send_SeqStep(1, 40, 88);
    EXPECT_TRUE(instrumentHas(1164 + 40, 88));
    EXPECT_EQ(edit().byteAt(1204), 88);
    EXPECT_EQ(SeqGATE::existing(), nullptr);
}

#endif
