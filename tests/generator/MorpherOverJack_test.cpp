// The morpher against the simulated instrument on real JACK MIDI ports: what reaches the
// instrument's edit buffer on the first showing, on a step, an exclusion and a pick.
#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "MorpherFixture.h"

#include "app/core/App_DoubleClick.h"
#include "controls/LedCheckBox.h"
#include "controls/LscrollClass.h"
#include "controls/QlbGridCont.h"
#include "generator/GenFilters_cont.h"
#include "generator/MorpherCont.h"
#include "midi/MIDI_Module_Receive.h"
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

    // The edit-buffer dumps the instrument received since the last call, as step numbers.
    QList<int> stepsReceived()
    {
        QList<int> steps;
        for (const QByteArray &message : receivedUntilNow(sim, PatienceMs)) {
            int found = -1;
            for (int s = 0; s < MorpherModule::MorphSteps && found < 0; ++s)
                if (message == ZZZZZ::Format_V2_program_Edit(MorpherModule::Morphers[size_t(s)]))
                    found = s;
            steps << found;
        }
        return steps;
    }
    // The instrument's edit buffer holds the step (the last two bytes do not travel).
    void expectInstrumentHolds(int step)
    {
        EXPECT_EQ(sim.editBuffer().left(2046), MorpherModule::Morphers[size_t(step)].Data.left(2046));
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
        App::DB_X = -100;
        App::m_Ticks = 0;
        QTest::mousePress(grid, Qt::LeftButton, {}, QPoint(60, line * 22 + 5));
        QTest::mouseRelease(grid, Qt::LeftButton, {}, QPoint(60, line * 22 + 5));
    };
    pick(view->PrGA(), 2);
    EXPECT_EQ(stepsReceived(), QList<int>{0});
    EXPECT_EQ(sim.editBuffer().left(2046), Declaration_Module::V2_PROG[4][2].Data.left(2046));
    pick(view->PrGB(), 5);
    EXPECT_EQ(stepsReceived(), QList<int>{100});
    expectInstrumentHolds(100);
}

#endif
