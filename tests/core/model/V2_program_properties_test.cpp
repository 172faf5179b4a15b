/*
 * Checks V2_program's derived readings of its image: per-layer getters, switch tests, summary
 * texts and the clock-divider table. It also covers the side effect getClockDivider has on a
 * running sequencer, and the Display_Sound handler hook. Layer B values sit 1024 bytes after layer
 * A's. The restart tests drive the global session, paced queue and MIDI output, recording each
 * sequencer switch through FakeSwitchHooks and pairing it with the packets it sends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/app/Declaration_Module.h"
#include "core/app/Declarations.h"
#include "core/app/Session.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/PacedSendQueue.h"
#include "core/midi/RecordingMidiOutput.h"
#include "core/model/ProgramServices.h"
#include "core/model/V2_program.h"
#include "core/model/Ver_2_Module_Switches.h"
#include "core/model/Ver_2_Module_ValueTexts.h"
#include "support/FakeSwitchHooks.h"

namespace {

// A zeroed 2048-byte image, so every byte a test does not set reads as 0.
V2_program blank()
{
    V2_program p;
    p.SetData(QByteArray(2048, '\0'));
    return p;
}

} // namespace

TEST(V2ProgramProperties, LayerGettersReadLayerAOrB)
{
    // A pointer to a const getter taking a Layer, paired with the byte it reads for layer A.
    struct Getter { int (V2_program::*get)(Layer) const; int byte; };
    const Getter getters[] = {{&V2_program::get_BPM, 130}, {&V2_program::get_ClockDiv, 131},
                              {&V2_program::get_CutOff, 22}, {&V2_program::get_Resonance, 23},
                              {&V2_program::get_FXMix, 117}};
    for (const auto &g : getters) {
        V2_program p = blank();
        p.setByteAt(g.byte, 11);
        // Distinct values in the two layers show the getter picks the right one.
        p.setByteAt(g.byte + 1024, 222);
        EXPECT_EQ((p.*g.get)(Layer::A), 11) << g.byte;
        EXPECT_EQ((p.*g.get)(Layer::B), 222) << g.byte;
    }
}

TEST(V2ProgramProperties, SwitchTests)
{
    V2_program p = blank();
    EXPECT_FALSE(p.Arp_A_ON());
    EXPECT_FALSE(p.Arp_B_ON());
    // Gate is on while the sequencer type byte is 0, so a blank image reads as gated.
    EXPECT_TRUE(p.Gate_A_ON());
    EXPECT_TRUE(p.Gate_B_ON());
    EXPECT_FALSE(p.is_Unison(Layer::A));
    // Any nonzero arpeggiator byte counts as on, here 2. A 7 in byte 1163 turns gate B off but not
    // arpeggiator B, which is read from byte 1160.
    p.setByteAt(136, 2);
    p.setByteAt(139, 1);
    p.setByteAt(1163, 7);
    p.setByteAt(1147, 1);
    EXPECT_TRUE(p.Arp_A_ON());
    EXPECT_FALSE(p.Arp_B_ON());
    EXPECT_FALSE(p.Gate_A_ON());
    EXPECT_FALSE(p.Gate_B_ON());
    EXPECT_FALSE(p.is_Unison(Layer::A));
    EXPECT_TRUE(p.is_Unison(Layer::B));
    p.setByteAt(231, 2);
    EXPECT_EQ(p.get_ABmode(), 2);
}

TEST(V2ProgramProperties, SameTempoNeedsBpmAndDivide)
{
    V2_program p = blank();
    EXPECT_TRUE(p.is_BPM_and_ClkDiv_the_same());
    // Both pairs, 130/1154 and 131/1155, must match; an equal tempo with a different divide still
    // differs.
    p.setByteAt(1154, 1);
    EXPECT_FALSE(p.is_BPM_and_ClkDiv_the_same());
    p.setByteAt(130, 1);
    p.setByteAt(131, 3);
    EXPECT_FALSE(p.is_BPM_and_ClkDiv_the_same());
    p.setByteAt(1155, 3);
    EXPECT_TRUE(p.is_BPM_and_ClkDiv_the_same());
}

TEST(V2ProgramProperties, SummaryTexts)
{
    V2_program p = blank();
    p.setByteAt(130, 120);
    EXPECT_EQ(p.BPM(), QStringLiteral("120"));
    // Arp_Tempo reads the same byte as BPM and appends the unit.
    EXPECT_EQ(p.Arp_Tempo(), QStringLiteral("120 BPM"));
    p.setByteAt(130, 7);
    EXPECT_EQ(p.BPM(), QStringLiteral("7"));

    struct ArpCase { int a, b; const char *text; };
    // b set to 3 shows that any nonzero value marks the layer; an empty string means neither layer
    // has it on.
    const ArpCase arp[] = {{0, 0, ""}, {1, 0, " (A . )"}, {0, 3, " (  . A)"}, {1, 1, " (A . A)"}};
    for (const auto &c : arp) {
        p.setByteAt(136, c.a);
        p.setByteAt(1160, c.b);
        EXPECT_EQ(p.Prop_Arp(), QString::fromLatin1(c.text));
    }
    struct GateCase { int a, b; const char *text; };   // sequencer type: 0 gated
    const GateCase gate[] = {{1, 1, ""}, {0, 1, " (G . )"}, {1, 0, " (  . G)"}, {0, 0, " (G . G)"}};
    for (const auto &c : gate) {
        p.setByteAt(139, c.a);
        p.setByteAt(1163, c.b);
        EXPECT_EQ(p.Prop_Gate(), QString::fromLatin1(c.text));
    }
    // Modes 1 and 2 have texts, while 0 and 3 give an empty summary.
    const char *ab[] = {"", "A | B", "A+B", ""};
    for (int m = 0; m < 4; ++m) {
        p.setByteAt(231, m);
        EXPECT_EQ(p.Prop_AB(), QString::fromLatin1(ab[m])) << m;
    }
}

TEST(V2ProgramProperties, ValueTextSummaries)
{
    V2_program p = blank();
    p.setByteAt(131, 6);
    p.setByteAt(132, 3);
    // Arp_ClockDiv looks up byte 131 as value-text type 5, and Arp_Mode looks up byte 132 as type
    // 2. The non-empty checks keep these from passing on two empty strings.
    EXPECT_EQ(p.Arp_ClockDiv(), QStringLiteral(" : ") + Ver_2_Module::SndValDes(5, 6));
    EXPECT_EQ(p.Arp_Mode(), QStringLiteral("Mode: ") + Ver_2_Module::SndValDes(2, 3));
    EXPECT_FALSE(Ver_2_Module::SndValDes(5, 6).isEmpty());
    EXPECT_FALSE(Ver_2_Module::SndValDes(2, 3).isEmpty());
}

TEST(ClockDivider, ClocksPerStepTable)
{
    // The index is the divide code in byte 131 or 1155, and each layer reads its own byte; for
    // example, code 6 gives 6 clocks and code 9 gives 4.
    const int expected[] = {48, 24, 12, 12, 12, 8, 6, 6, 6, 4, 3, 2, 1};
    for (int code = 0; code <= 12; ++code) {
        V2_program p = blank();
        p.setByteAt(131, code);
        p.setByteAt(1155, code);
        EXPECT_EQ(p.getClockDivider(Layer::A), expected[code]) << code;
        EXPECT_EQ(p.getClockDivider(Layer::B), expected[code]) << code;
    }
    // Any code above 12 falls back to 6 clocks.
    for (int code : {13, 100, 255}) {
        V2_program p = blank();
        p.setByteAt(131, code);
        EXPECT_EQ(p.getClockDivider(Layer::A), 6) << code;
    }
}

// The sequencer switch is seen on the layer's sequencer button, and its NRPN on the output.
class ClockDividerRestart : public ::testing::Test
{
protected:
    // One shown sequencer switch: the layer as 0 or 1, the shown state, and whether packets
    // followed it.
    struct Switch { int layer, state; bool send; };
    std::vector<Switch> switches;
    RecordingMidiOutput out;
    FakeSwitchHooks switchHooks;
    // Global state is reset before each test so that a running layer or queued packets left by
    // another test cannot cause or hide a restart.
    void SetUp() override
    {
        session().layers[Layer::A].running = session().layers[Layer::B].running = false;
        MIDI_Module::pacedQueue().clear();
        MIDI_Module::setOutput(&out);
        Declaration_Module::EVL_EDIT().INITIALIZE();
        switchHooks.onShowSequencerButton = [this](Layer layer, qint64 state) {
            // Each switch sends its NRPN after showing its button: a send shows as the packets
            // of the switch before it.
            markSent();
            switches.push_back({layerNumber(layer), int(state), false});
        };
    }
    // TearDown undoes the same global changes, so the recording output is not left installed.
    void TearDown() override
    {
        session().layers[Layer::A].running = session().layers[Layer::B].running = false;
        MIDI_Module::pacedQueue().clear();
        MIDI_Module::setOutput(nullptr);
        Declaration_Module::EVL_EDIT().INITIALIZE();
    }
    // Marks the last switch as sent when packets went out since it was shown.
    void markSent()
    {
        // Packets recorded since the last mark belong to the switch shown last; clearing the
        // output starts the next window.
        if (!switches.empty() && !out.packets().isEmpty())
            switches.back().send = true;
        out.clear();
    }
    // The last switch has no later show to mark it, so each test calls finish once the switches
    // are done.
    void finish() { markSent(); }
};

TEST_F(ClockDividerRestart, RestartsARunningSequencerOnceWhenTheDivideChanges)
{
    V2_program p = blank();
    p.setByteAt(131, 6);
    session().layers[Layer::A].running = true;
    EXPECT_EQ(p.getClockDivider(Layer::A), 6);   // first call: 6 differs from the start value 0
    finish();
    // A restart is two switches on layer A: off with state 0, then on with state 1, each sending.
    ASSERT_EQ(switches.size(), 2u);
    EXPECT_EQ(switches[0].layer, 0);
    EXPECT_EQ(switches[0].state, 0);
    EXPECT_TRUE(switches[0].send);
    EXPECT_EQ(switches[1].state, 1);
    EXPECT_TRUE(switches[1].send);

    switches.clear();
    p.getClockDivider(Layer::A);
    p.getClockDivider(Layer::A);
    EXPECT_TRUE(switches.empty()) << "unchanged code restarts nothing";

    // Code 9 gives 4 clocks and, being a change, one more off-on pair.
    p.setByteAt(131, 9);
    EXPECT_EQ(p.getClockDivider(Layer::A), 4);
    EXPECT_EQ(switches.size(), 2u);
}

TEST_F(ClockDividerRestart, NothingRestartsWhileTheRunnerStandsButTheCodeIsRemembered)
{
    V2_program p = blank();
    // While layer B stands still, a new code is only stored in mClockDev, so a later start with
    // the same code restarts nothing.
    p.setByteAt(1155, 2);
    p.getClockDivider(Layer::B);
    EXPECT_TRUE(switches.empty());
    EXPECT_EQ(p.mClockDev[Layer::B], 2);
    session().layers[Layer::B].running = true;
    p.getClockDivider(Layer::B);
    EXPECT_TRUE(switches.empty()) << "the code did not change since it was remembered";
    p.setByteAt(1155, 3);
    p.getClockDivider(Layer::B);
    ASSERT_EQ(switches.size(), 2u);
    EXPECT_EQ(switches[0].layer, 1);
    EXPECT_EQ(p.mClockDev[Layer::B], 3);
    // Only the remembered code of the layer asked moves.
    EXPECT_EQ(p.mClockDev[Layer::A], 0);
}

TEST(DisplaySound, HandlersSeeTheProgramWithTheApplyingFlagSet)
{
    V2_program p = blank();
    p.SetNameA("Shown");
    int calls = 0;
    bool flagDuring = false;
    QString seen;
    // addDisplayHandler returns a Registration that keeps the handler hooked. Resetting it unhooks
    // the handler, so the second Display_Sound reaches no handler.
    Registration handler = V2_program::addDisplayHandler([&](V2_program &shown) {
        ++calls;
        // GONOT is read inside the handler to see the flag Display_Sound holds while handlers run;
        // it must be false again afterwards.
        flagDuring = Declarations::GONOT();
        seen = shown.trimName();
    });
    p.Display_Sound();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(flagDuring);
    EXPECT_FALSE(Declarations::GONOT());
    EXPECT_EQ(seen, QStringLiteral("Shown"));

    handler.reset();
    p.Display_Sound();
    EXPECT_EQ(calls, 1);
}
