/*
 * Tests for ReceivedParameters, which applies parameter changes received over MIDI. NRPN
 * controllers fed to MIDI_Module::SysexFilter queue (number, value) pairs in
 * session().receive.PRMC and set PAR_ON; the service's timer, driven here by a manual clock, later
 * applies them to the edit buffer. Other tests call PArMIDITimer_Action or FirePar directly. They
 * cover the 10 ms delay, order, clamping, unknown numbers, the sequencer, layer and unison
 * numbers, and program changes that load a stored slot, and they check that nothing received is
 * sent back.
 */
#include "core/app/Session.h"
#include "core/midi/ReceivedParameters.h"

#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/Program_Module.h"
#include "core/model/EditFixture.h"
#include "support/ManualTimer.h"

#include <QByteArray>

#include <initializer_list>
#include <memory>

namespace {

// Each int is cut to its low byte, one byte per value.
QByteArray packet(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

// The drain service on a hand-driven clock, over the edit fixture (recording output, display
// log, parameter table).
class ReceivedParametersTest : public EditFixture
{
protected:
    ManualClock clock;
    std::unique_ptr<ReceivedParameters> service;
    qint64 unisonMax = 0;

    void SetUp() override
    {
        EditFixture::SetUp();
        MIDI_Module::resetReceiveState();
        session().slot.Cur_SBn = 0;
        session().slot.Cur_SPr = 0;
        Ver_2_Module::Cur_Layer() = Layer::A;
        // Saved because FirePar(4191, …) rewrites parameter 124's maximum; TearDown puts it back.
        unisonMax = par(124).Max;
        // The service owns its timer. TearDown resets the service before tearing down the edit
        // fixture it works on.
        service = std::make_unique<ReceivedParameters>(std::make_unique<ManualTimer>(clock));
    }

    void TearDown() override
    {
        service.reset();
        Ver_2_Module::ParV[124]->Max = unisonMax;
        Ver_2_Module::Cur_Layer() = Layer::A;
        MIDI_Module::resetReceiveState();
        EditFixture::TearDown();
    }

    // A layer-A parameter with a range wide enough for fifty steps.
    static int wideParameter()
    {
        // Entry 0 is skipped. An entry qualifies when its range spans at least 100 and its NRPN
        // maps back to the same index through PampAt, so a value sent on that NRPN lands on this
        // entry.
        for (int i = 1; i < 1024; ++i) {
            const QlbVirCont *r = Ver_2_Module::ParV[i].get();
            if (r && r->Max - r->Min >= 100 && Ver_2_Module::PampAt(r->NRPN) == i)
                return i;
        }
        // Falls back to entry 0, so the calling test still runs after the failure.
        ADD_FAILURE() << "no wide parameter";
        return 0;
    }

    // Feeds one NRPN through the receive path, as the instrument sends it.
    static void receiveNrpn(int number, int value)
    {
        auto cc = [](int controller, int v) {
            MIDI_Module::SysexFilter(packet({0xB0, controller, v}));
        };
        // The 14-bit number and value are split into high and low 7-bit halves: number 300 sends
        // CC99 = 2 and CC98 = 44.
        cc(99, number >> 7);
        cc(98, number & 0x7F);
        cc(6, value >> 7);
        cc(38, value & 0x7F);
    }
};

TEST_F(ReceivedParametersTest, QueuedPairsAreAppliedInOrderTenMillisecondsLaterWithoutEcho)
{
    const int index = wideParameter();
    const int nrpn = int(par(index).NRPN);
    for (int v = 0; v < 50; ++v)
        receiveNrpn(nrpn, int(par(index).Min) + v);

    // At 9 ms all 50 pairs still wait. The 10th millisecond fires the timer, and one action drains
    // the whole queue.
    clock.advance(9);
    EXPECT_EQ(session().receive.PRMC.Count(), 50) << "nothing is applied before the timer fires";
    clock.advance(1);

    EXPECT_EQ(session().receive.PRMC.Count(), 0);
    // All 50 values go to the same byte, so the last one, Min + 49, is what stays.
    EXPECT_EQ(quint8(edit().image().at(index)), par(index).Min + 49);
    // The panel line gives 0 for indices below 1024 and 1 otherwise, then the group and the index.
    // Each of the 50 values must appear once, in arrival order.
    const QString panel = QStringLiteral("group %1 %2 %3 ").arg(index < 1024 ? 0 : 1).arg(par(index).Group).arg(index);
    QStringList shown = log.filter(panel);
    ASSERT_EQ(shown.size(), 50);
    for (int v = 0; v < 50; ++v)
        EXPECT_EQ(shown[v], panel + QString::number(par(index).Min + v));
    EXPECT_TRUE(output.packets().isEmpty()) << "a received change is never sent back";
    EXPECT_FALSE(Declarations::GONOT());
    EXPECT_EQ(session().receive.PAR_ON, MIDI_Module::NoWork);
    EXPECT_FALSE(service->PArMIDITimer().isActive());
}

TEST_F(ReceivedParametersTest, EachNumberHasItsEffect)
{
    struct Case
    {
        int number;
        int value;
        QList<int> changedBytes; // edit-buffer bytes that change
        int byteValue;           // value of the first changed byte
    };
    const int wide = wideParameter();
    const int fine = int(par(wide).NRPN);
    const Case cases[] = {
        {0, 40, {0}, 40},               // number 0 belongs to entry 0
        {fine, 9999, {wide}, int(par(wide).Max)}, // clamped to the record's range
        {4096, 5, {}, 0},               // a global parameter: nothing
        {4192, 5, {}, 0},
        {16383, 5, {}, 0},
        {4190, 1, {}, 0},
    };
    for (const Case &c : cases) {
        // Each case starts from image(0) and calls the action directly, bypassing the timer.
        edit().SetData(image(0));
        output.clear();
        const QByteArray before = edit().image();
        session().receive.PRMC.Add(c.number, c.value);
        session().receive.PAR_ON = MIDI_Module::PairsQueued;
        service->PArMIDITimer_Action();
        // changed lists the byte indices that differ. Numbers 4096 and above, including the layer
        // number 4190, change no byte here.
        const QList<int> diff = changed(before, edit().image());
        EXPECT_EQ(diff, c.changedBytes) << "number " << c.number;
        if (!diff.isEmpty()) {
            EXPECT_EQ(quint8(edit().image().at(diff.first())), c.byteValue) << "number " << c.number;
        }
        EXPECT_TRUE(output.packets().isEmpty()) << "number " << c.number;
    }
}

TEST_F(ReceivedParametersTest, NumbersWithoutParameterAreDroppedAndLaterPairsStillApplied)
{
    int unused = -1;
    // The first number from 1 whose PAMP entry is 0.
    for (int n = 1; n < 1024 && unused < 0; ++n) {
        if (Ver_2_Module::PAMP[n] == 0)
            unused = n;
    }
    ASSERT_GT(unused, 0);
    const QByteArray before = edit().image();
    // The unknown pair comes first. Only byte 0 changes, so dropping it does not stop the pair
    // behind it.
    session().receive.PRMC.Add(unused, 3);
    session().receive.PRMC.Add(0, 7);
    session().receive.PAR_ON = MIDI_Module::PairsQueued;
    service->PArMIDITimer_Action();
    EXPECT_EQ(changed(before, edit().image()), QList<int>{0});
}

TEST_F(ReceivedParametersTest, SwitchesLayerAndUnisonMaximum)
{
    // With the arpeggiator byte set, switching on layer A's sequencer (164) must clear it. 2212
    // does the same for layer B.
    edit().setByteAt(136, 1); // layer A's arpeggiator on
    ReceivedParameters::FirePar(164, 1);
    EXPECT_EQ(edit().SequencerState_A, 1);
    EXPECT_EQ(edit().image().at(136), 0) << "the sequencer switches the arpeggiator off";
    ReceivedParameters::FirePar(2212, 1);
    EXPECT_EQ(edit().SequencerState_B, 1);
    ReceivedParameters::FirePar(164, 0);
    EXPECT_EQ(edit().SequencerState_A, 0);

    // Number 4190 selects the edited layer; 1 selects B, on both Cur_Layer and EditB_ON.
    ReceivedParameters::FirePar(4190, 1);
    EXPECT_EQ(Ver_2_Module::Cur_Layer(), Layer::B);
    EXPECT_EQ(edit().EditB_ON, Layer::B);

    const struct {
        int value;
        qint64 max;
    } unison[] = {{0, 8}, {2, 16}, {1, 16}, {0, 8}};
    for (const auto &u : unison) {
        ReceivedParameters::FirePar(4191, u.value);
        EXPECT_EQ(par(124).Max, u.max) << u.value;
    }
    EXPECT_TRUE(output.packets().isEmpty());
}

// The edited layer's number is 0 (A) or 1 (B); any other received value names no layer and is
// ignored: the layer being edited stays as it was.
TEST_F(ReceivedParametersTest, LayerNumbersOtherThanZeroOrOneAreIgnored)
{
    for (const Layer shown : BothLayers) {
        // 1 << 40 has its low 32 bits all zero, so a value cut to int would read as 0 and select
        // A; it must still be ignored.
        for (qint64 value : {qint64(2), qint64(127), qint64(-1), qint64(511), qint64(1) << 40}) {
            SCOPED_TRACE(testing::Message() << "value " << value << " while editing " << layerNumber(shown));
            // Select the layer under test first, so an ignored value is seen to keep it.
            ReceivedParameters::FirePar(4190, layerNumber(shown));
            ASSERT_EQ(Ver_2_Module::Cur_Layer(), shown);
            ReceivedParameters::FirePar(4190, value);
            EXPECT_EQ(Ver_2_Module::Cur_Layer(), shown);
            EXPECT_EQ(edit().EditB_ON, shown);
        }
    }
    ReceivedParameters::FirePar(4190, 0);
    EXPECT_EQ(Ver_2_Module::Cur_Layer(), Layer::A);
    EXPECT_TRUE(output.packets().isEmpty());
}

TEST_F(ReceivedParametersTest, ProgramChangeLoadsTheStoredSlot)
{
    Declaration_Module::V2_PROG()[3][17].SetData(image(91));
    // CC32 carries the bank (3), then program change 17. After 10 ms the timer copies
    // V2_PROG()[3][17] into the edit buffer.
    MIDI_Module::SysexFilter(packet({0xB0, 32, 3}));
    MIDI_Module::SysexFilter(packet({0xC0, 17}));
    const int shownBefore = displayed;
    clock.advance(10);
    EXPECT_EQ(edit().image(), image(91));
    EXPECT_GT(displayed, shownBefore);
    EXPECT_TRUE(output.packets().isEmpty()) << "the editor's own copy is shown, nothing is requested";
    EXPECT_EQ(session().receive.PAR_ON, MIDI_Module::NoWork);
    // Puts the slot back to a default program for later tests.
    Declaration_Module::V2_PROG()[3][17] = V2_program();
}

TEST_F(ReceivedParametersTest, SlotOutsideTheStoreLeavesTheEditBuffer)
{
    const struct {
        int bank;
        int program;
    } cases[] = {{8, 0}, {-1, 0}, {0, 128}, {0, -1}};
    for (const auto &c : cases) {
        const QByteArray before = edit().image();
        session().slot.Cur_SBn = c.bank;
        session().slot.Cur_SPr = c.program;
        session().receive.PAR_ON = MIDI_Module::SlotChanged;
        service->PArMIDITimer_Action();
        EXPECT_EQ(edit().image(), before) << c.bank << "/" << c.program;
        EXPECT_EQ(session().receive.PAR_ON, MIDI_Module::NoWork);
    }
}

TEST_F(ReceivedParametersTest, OuterGuardStaysAndEmptyQueueOnlyTogglesTheGuard)
{
    // With an empty queue, the action sets and clears its own guard, leaving GONOT false.
    session().receive.PAR_ON = MIDI_Module::PairsQueued;
    service->PArMIDITimer_Action();
    EXPECT_FALSE(Declarations::GONOT());

    // GONOT set beforehand stands for an outer fill in progress; the action must not clear it.
    Declarations::GONOT() = true;
    session().receive.PRMC.Add(0, 5);
    session().receive.PAR_ON = MIDI_Module::PairsQueued;
    service->PArMIDITimer_Action();
    EXPECT_TRUE(Declarations::GONOT()) << "an outer fill keeps its guard";
    Declarations::GONOT() = false;
}

TEST_F(ReceivedParametersTest, LastArrivalWins)
{
    Declaration_Module::V2_PROG()[0][5].SetData(image(33));
    receiveNrpn(0, 12);
    // The pair for entry 0 (value 12) is queued first, then program change 5; the tick loads the
    // slot but leaves the pair waiting.
    MIDI_Module::SysexFilter(packet({0xC0, 5}));
    clock.advance(10);
    EXPECT_EQ(edit().image(), image(33));
    EXPECT_EQ(session().receive.PRMC.Count(), 1) << "queued pairs wait for the next parameter change";

    receiveNrpn(0, 20);
    // The next tick drains both waiting pairs in order, so byte 0 ends at 20, the later value.
    clock.advance(10);
    EXPECT_EQ(session().receive.PRMC.Count(), 0);
    EXPECT_EQ(quint8(edit().image().at(0)), 20);
    // Puts the slot back to a default program.
    Declaration_Module::V2_PROG()[0][5] = V2_program();
}

} // namespace
