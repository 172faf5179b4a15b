// The clock runner of each layer with the poly window offscreen and a recording output: starting
// and stopping, the cursor on the shown layer only, the wrap, and the restart on a changed divide.
#include "PolyWindowFixture.h"

#include "app/AppSwitchHooks.h"

#include <QCoreApplication>

#include "core/model/newUpdateModule_Sequencer.h"
#include "core/app/Session.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/model/ProgramDisplayViews.h"
#include "core/model/ProgramLayout.h"
#include "sequencer/MIDI_Module_Runner.h"
#include "sequencer/SeqEditCon.h"
#include "sequencer/SqS_Hor_Control.h"
#include "sequencer/seqPOLY.h"
#include "support/FakeReceiveTargets.h"

// Both layer runners are reached only through the receive filter here, as a received clock would
// reach them; TearDown stops both layers and clears their shown marks so no runner or window
// carries over into the next test.
class ClockRunner : public PolyWindowFixture
{
protected:
    void SetUp() override
    {
        PolyWindowFixture::SetUp();
        // The received clock reaches the runners, as the start-up's receive targets hand it on.
        receiveTargets.runner_RUN_A = MIDI_Module::Runner_RUN_A;
        receiveTargets.runner_RUN_B = MIDI_Module::Runner_RUN_B;
    }
    void TearDown() override
    {
        // The window is closed before the runners stop, and both layers are stopped even if a
        // failed assertion left one running, so no later test counts clocks on a stale runner.
        closeWindow();
        Ver_2_Module::Set_Sequencer_OnOff(Layer::A, 0, false);
        Ver_2_Module::Set_Sequencer_OnOff(Layer::B, 0, false);
        session().layers[Layer::A].shown = session().layers[Layer::B].shown = 0;
        PolyWindowFixture::TearDown();
    }

    // The sequencer switch starts and stops the runners, as in the program.
    AppSwitchHooks switchHooks;

    // One 0xF8 byte, the MIDI timing clock status, goes through the same filter as bytes from the
    // instrument.
    static void clock() { MIDI_Module::SysexFilter(QByteArray(1, char(0xF8))); }
    static SqS_Hor_Control *header() { return seqPOLY::existing()->SeqPE()->SHC(); }
    // run_mLeft is the cursor's pixel offset from the left of the visible strip, at 30 pixels a
    // step, and pLeft is the first visible step; with pLeft 3 and run_mLeft 60 the cursor is on
    // step 5.
    static qint64 shownStep() { return header()->run_mLeft / 30 + header()->pLeft; }

    FakeReceiveTargets receiveTargets;
};

TEST_F(ClockRunner, EachLayerCountsAtItsDivideAndShowsItsCursorOnlyWhenShown)
{
    struct Case
    {
        Layer layer;
        int code;
        int length;      // steps in the sequence
        int clocksPerStep;
    };
    // -3 & 0xFF stores the negative code as the byte 253; each case's clocksPerStep is what that
    // code must give.
    const Case cases[] = {{Layer::A, 12, 8, 1}, {Layer::B, 6, 16, 6}, {Layer::A, 0, 2, 48}, {Layer::B, 40, 4, 6}, {Layer::A, -3 & 0xFF, 3, 6}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "layer " << layerNumber(c.layer) << " code " << c.code);
        const Layer other = otherLayer(c.layer);
        // Layer B's divide byte lies 1024 bytes after layer A's.
        edit().setByteAt(ProgramLayout::ClockDivide + 1024 * layerNumber(c.layer), c.code);
        setLength(c.layer, c.length);
        newUpdateModule::ShowSequencer(c.layer);
        Ver_2_Module::Set_Sequencer_OnOff(c.layer, 1, false);
        // For code 12 and 8 steps the period is 8 clocks; the loop runs 10, so clocks k 8 and 9
        // check that the cursor wrapped to steps 0 and 1.
        const int period = c.clocksPerStep * c.length;
        for (int k = 0; k < period + c.clocksPerStep + 1; ++k) {
            clock();
            ASSERT_TRUE(header()->cursorShown()) << k;
            // k counts from 0, so the first clock after the start already shows step 0.
            ASSERT_EQ(shownStep(), (k % period) / c.clocksPerStep) << k;
        }
        // The other layer's window shows no cursor for this one.
        newUpdateModule::ShowSequencer(other);
        const bool b = c.layer == Layer::B;
        // Read before the clock, so the check after it shows that the runner of the layer not
        // shown still counted one.
        const qint64 pos = b ? session().layers[Layer::B].pos : session().layers[Layer::A].pos;
        clock();
        EXPECT_FALSE(header()->cursorShown());
        EXPECT_EQ(b ? session().layers[Layer::B].pos : session().layers[Layer::A].pos, pos + 1);
        Ver_2_Module::Set_Sequencer_OnOff(c.layer, 0, false);
        EXPECT_FALSE(b ? session().layers[Layer::B].running : session().layers[Layer::A].running);
        // Stopping also sets the count back to 0.
        EXPECT_EQ(b ? session().layers[Layer::B].pos : session().layers[Layer::A].pos, 0);
    }
    // The instrument heard nothing from the runners: no divide changed while running.
    EXPECT_TRUE(output.packets().isEmpty());
}

TEST_F(ClockRunner, StopRemovesOnlyTheShownLayersCursor)
{
    setLength(Layer::A, 16);
    setLength(Layer::B, 16);
    edit().setByteAt(ProgramLayout::ClockDivide, 12);
    edit().setByteAt(ProgramLayout::ClockDivide + 1024, 12);
    newUpdateModule::ShowSequencer(Layer::B);
    Ver_2_Module::Set_Sequencer_OnOff(Layer::A, 1, false);
    Ver_2_Module::Set_Sequencer_OnOff(Layer::B, 1, false);
    for (int k = 0; k < 3; ++k)
        clock();
    EXPECT_TRUE(header()->cursorShown());
    // Three clocks at code 12, one clock a step, put B's cursor on step 2.
    EXPECT_EQ(shownStep(), 2);
    Ver_2_Module::Set_Sequencer_OnOff(Layer::A, 0, false);
    // Layer A's stop leaves the cursor of the shown layer B in place.
    EXPECT_TRUE(header()->cursorShown());
    Ver_2_Module::Set_Sequencer_OnOff(Layer::B, 0, false);
    EXPECT_FALSE(header()->cursorShown());
    // A stopped runner counts nothing.
    clock();
    EXPECT_EQ(session().layers[Layer::B].pos, 0);
    EXPECT_FALSE(header()->cursorShown());
}

TEST_F(ClockRunner, ASequenceWithoutAStepKeepsTheCursorOnStepZero)
{
    setLength(Layer::A, 0);
    edit().setByteAt(ProgramLayout::ClockDivide, 9);
    newUpdateModule::ShowSequencer(Layer::A);
    Ver_2_Module::Set_Sequencer_OnOff(Layer::A, 1, false);
    for (int k = 0; k < 10; ++k) {
        clock();
        EXPECT_EQ(shownStep(), 0);
        // With no steps the count wraps on every clock, so pos stays 1 and the cursor never leaves
        // step 0.
        EXPECT_EQ(session().layers[Layer::A].pos, 1);
    }
}

TEST_F(ClockRunner, ADivideChangedWhileRunningRestartsTheLayerOnTheInstrument)
{
    for (Layer layer : BothLayers) {
        SCOPED_TRACE(layerNumber(layer));
        output.clear();
        const int at = ProgramLayout::ClockDivide + 1024 * layerNumber(layer);
        edit().setByteAt(at, 6);
        setLength(layer, 16);
        newUpdateModule::ShowSequencer(layer);
        Ver_2_Module::Set_Sequencer_OnOff(layer, 1, false);
        for (int k = 0; k < 20; ++k)
            clock();
        EXPECT_TRUE(output.packets().isEmpty());
        // The divide byte changes between two clocks while the runner is going.
        edit().setByteAt(at, 2);
        clock();
        const int nrpn = layer == Layer::B ? 2212 : 164;
        // The clock after the change sends that layer's switch NRPN as 0 and then 1, and the count
        // starts again at 1.
        EXPECT_EQ(sentNrpns(), (QList<Nrpn>{{nrpn, 0}, {nrpn, 1}}));
        EXPECT_EQ(layer == Layer::B ? session().layers[Layer::B].pos : session().layers[Layer::A].pos, 1);
        EXPECT_EQ(shownStep(), 0);
        // Code 2 gives 12 clocks a step: clocks 1 to 12 stay on step 0, and clock 13 reaches step
        // 1.
        for (int k = 1; k < 12; ++k)
            clock();
        EXPECT_EQ(shownStep(), 0);
        clock();
        EXPECT_EQ(shownStep(), 1);
        Ver_2_Module::Set_Sequencer_OnOff(layer, 0, false);
    }
}
