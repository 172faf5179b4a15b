// The morpher against the simulated instrument on real JACK MIDI ports: what reaches the
// instrument's edit buffer on the first showing, on a step, an exclusion and a pick.
#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "MorpherFixture.h"

#include "core/app/App_DoubleClick.h"
#include "controls/LedCheckBox.h"
#include "controls/LscrollClass.h"
#include "controls/QlbGridCont.h"
#include "generator/GenFilters_cont.h"
#include "generator/MorpherCont.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/MIDI_OSX_Module.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/WireClock.h"
#include "support/HandOverTimes.h"
#include "support/JackServer.h"
#include "support/MidiGlobalsGuard.h"
#include "support/Patience.h"
#include "support/SimulatorConnection.h"
#include "Ver2Simulator.h"

#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

class MorpherOverJack : public MorpherFixture
{
protected:
    void SetUp() override
    {
        MorpherFixture::SetUp();
        MIDI_Module::setOutput(nullptr); // the port layer installs the real output
        ASSERT_NO_FATAL_FAILURE(startSimulatorOnJack(server, sim));
        ASSERT_NO_FATAL_FAILURE(connectToSimulator(sim, PatienceMs));
        view = std::make_unique<MorpherCont>();
    }
    void TearDown() override
    {
        view.reset();
        stopSimulatorOnJack(sim);
        MorpherFixture::TearDown();
    }

    // The edit-buffer dumps the instrument received since the last call, as step numbers,
    // once no step waits for the wire.
    QList<int> stepsReceived()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !view->dumpWaiting(); }, PatienceMs));
        QList<int> steps;
        for (const QByteArray &message : receivedUntilNow(sim, PatienceMs)) {
            int found = -1;
            for (int s = 0; s < MorpherModule::MorphSteps && found < 0; ++s)
                if (message == ZZZZZ::Format_V2_program_Edit(MorpherModule::Morphers()[size_t(s)]))
                    found = s;
            steps << found;
        }
        return steps;
    }
    // The instrument's edit buffer holds the step (the last two bytes do not travel).
    void expectInstrumentHolds(int step)
    {
        EXPECT_EQ(sim.editBuffer().left(2046), MorpherModule::Morphers()[size_t(step)].image().left(2046));
    }

    MidiGlobalsGuard globals;
    JackServer server;
    Ver2Simulator sim;
    std::unique_ptr<MorpherCont> view;
};

} // namespace

TEST_F(MorpherOverJack, FirstShowingThenAStepAnExclusionAndPicks)
{
    view->OpenMe();
    EXPECT_EQ(stepsReceived(), (QList<int>{0, 41}));
    expectInstrumentHolds(41);

    view->SCR()->SetPosition(42);
    EXPECT_EQ(stepsReceived(), QList<int>{42});
    expectInstrumentHolds(42);

    // An exclusion ticked by the user resends the step at the slider.
    view->GFT()->PPGrid()->item(0, 1)->setCheckState(Qt::Checked);
    EXPECT_EQ(stepsReceived(), QList<int>{42});
    expectInstrumentHolds(42);

    // With both reset boxes ticked: picking A sends step 0, picking B step 100.
    const auto pick = [](QlbGridCont *grid, int line) {
        App::DB_X() = -100;
        App::m_Ticks() = 0;
        QTest::mousePress(grid, Qt::LeftButton, {}, QPoint(60, line * 22 + 5));
        QTest::mouseRelease(grid, Qt::LeftButton, {}, QPoint(60, line * 22 + 5));
    };
    pick(view->PrGA(), 2);
    EXPECT_EQ(stepsReceived(), QList<int>{0});
    EXPECT_EQ(sim.editBuffer().left(2046), Declaration_Module::V2_PROG()[4][2].image().left(2046));
    pick(view->PrGB(), 5);
    EXPECT_EQ(stepsReceived(), QList<int>{100});
    expectInstrumentHolds(100);
}

TEST_F(MorpherOverJack, FastSweepEndsOnTheStepAtRestWithoutCrowdingTheWire)
{
    view->OpenMe();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !view->dumpWaiting(); }, PatienceMs));
    EXPECT_EQ(stepsReceived(), (QList<int>{0, 41}));

    // 0 to 100 within about 100 ms, every packet noted where it is handed to the port.
    HandOverTimes handOver(*MIDI_Module::output());
    MIDI_Module::setOutput(&handOver);
    for (int s = 0; s <= 100; ++s) {
        view->SCR()->SetPosition(s);
        QTest::qWait(1);
    }
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), MorpherModule::Morphers()[100].image()) << "the editor shows each step at once";
    ASSERT_TRUE(QTest::qWaitFor([this] { return !view->dumpWaiting(); }, PatienceMs));
    MIDI_Module::setOutput(&handOver.inner);

    // The dumps handed over, each with the time its first packet was handed over.
    QList<QByteArray> dumps;
    QList<qint64> times;
    for (qsizetype i = 0; i < handOver.packets.size(); ++i) {
        const QByteArray &packet = handOver.packets[i];
        if (!packet.isEmpty() && quint8(packet.at(0)) == 0xF0) {
            dumps << QByteArray();
            times << handOver.atNanos[i];
        }
        if (!dumps.isEmpty())
            dumps.last() += packet;
    }
    QList<int> steps;
    for (const QByteArray &dump : std::as_const(dumps)) {
        int found = -1;
        for (int s = 0; s < MorpherModule::MorphSteps && found < 0; ++s)
            if (dump == ZZZZZ::Format_V2_program_Edit(MorpherModule::Morphers()[size_t(s)]))
                found = s;
        steps << found;
    }
    ASSERT_FALSE(steps.isEmpty());
    EXPECT_FALSE(steps.contains(-1)) << "every dump handed over is a whole step";
    EXPECT_EQ(steps.last(), 100);
    EXPECT_LT(steps.size(), 10) << "a waiting step is replaced, not queued";
    // Everything handed over reaches the instrument, in order.
    EXPECT_EQ(stepsReceived(), steps);

    // No dump is handed over before the one before it has had its wire time (2344 bytes), by the
    // clock the editor keeps of the wire: one handed over sooner would queue behind the one
    // before on the cable, and over a sweep those waits add up to a lag the user hears. Both
    // times come from one clock, and a loaded machine only makes the gaps longer, so no
    // allowance is made. (Where the instrument receives them the gaps may be shorter: a JACK
    // cycle that runs late carries every dump handed over meanwhile at once.)
    const qint64 dumpWireNs = WireClock::wireNanos(2344);
    QStringList gaps;
    for (qsizetype i = 1; i < times.size(); ++i)
        gaps << QString::number((times[i] - times[i - 1]) / 1e6, 'f', 2);
    SCOPED_TRACE(("hand-over gaps in ms: " + gaps.join(QLatin1Char(' '))).toStdString());
    for (qsizetype i = 1; i < times.size(); ++i)
        EXPECT_GE(times[i] - times[i - 1], dumpWireNs) << i;
    expectInstrumentHolds(100);
}

#endif
