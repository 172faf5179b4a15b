/*
 * Tests SendParamChange, the path a single parameter edit takes into the edit buffer. It writes
 * the byte and mirrors it to the other layer when panel or pad sync covers that index. It sends
 * one NRPN for the edited entry, logs the panel updates and switches dependent state such as the
 * sequencer, LFO texts and gated-only visibility. It also covers ReceivedParamChange, which maps
 * incoming NRPNs to indexes and clamps without sending back, and EditParameter's clamping and undo
 * grouping.
 */
#include "EditFixture.h"
#include "support/FakeMenuPresenter.h"

using ModuleNew::SendParamChange;

namespace {

// Which of the two sync switches a case turns on; None leaves both off.
enum class Sync { None, Panel, Pad };

// The edit as a control makes it: the record's own value-text type and NRPN, send on.
void change(qint64 index, qint64 value, bool send = true)
{
    // ParV spans both layers, indexes 0 to 2047; passing 1 instead of ModuleNew::CallValueMenu
    // writes the value directly, with no value menu.
    const QlbVirCont &r = *Ver_2_Module::ParV[index];
    SendParamChange(1, index, r.Param, r.NRPN, value, send);
}

} // namespace

using ParamChange = EditFixture;

TEST_F(ParamChange, BytesWrittenAndNrpnSentOnBothLayersWithAndWithoutSync)
{
    struct Case
    {
        const char *name;
        qint64 index;
        qint64 value;
        Sync sync;
        QList<int> written;
        int nrpn;
    };
    // A mirrored write stores the value at the index and its twin 1024 away, yet only the edited
    // entry's NRPN is sent; entries without a number of their own send 0 or 2048, as 230 and 1254
    // show.
    const Case cases[] = {
        {"cutoff A", 22, 100, Sync::None, {22}, 15},
        {"cutoff B", 1046, 100, Sync::None, {1046}, 2063},
        {"cutoff A, panel sync", 22, 100, Sync::Panel, {22, 1046}, 15},
        {"cutoff B, panel sync", 1046, 100, Sync::Panel, {22, 1046}, 2063},
        {"cutoff A, pad sync", 22, 100, Sync::Pad, {22, 1046}, 15},
        {"cutoff B, pad sync", 1046, 100, Sync::Pad, {22, 1046}, 2063},
        {"last synchronised index", 230, 9, Sync::Panel, {230, 1254}, 0},
        {"its layer-B twin", 1254, 9, Sync::Panel, {230, 1254}, 2048},
        {"A-B mode is never mirrored", 231, 2, Sync::Panel, {231}, 163},
        {"nor its layer-B twin", 1255, 2, Sync::Panel, {1255}, 2211},
        {"split point", 232, 60, Sync::Panel, {232}, 171},
        {"poly sequence step", 300, 5, Sync::Panel, {300}, 320},
        {"arpeggiator B on, synced", 1160, 1, Sync::Panel, {136, 1160}, 2220},
        {"arpeggiator A on", 136, 1, Sync::None, {136}, 172},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same image with fresh output, and both sync flags are set from
        // the case because they carry over between cases.
        edit().SetData(image(0));
        output.clear();
        Ver_2_Module::PAR_SYNC() = c.sync == Sync::Panel;
        Ver_2_Module::PadLayer_SYNC() = c.sync == Sync::Pad;
        const QByteArray before = edit().image();

        change(c.index, c.value);

        EXPECT_EQ(changed(before, edit().image()), c.written);
        for (int i : c.written)
            EXPECT_EQ(edit().byteAt(i), c.value) << i;
        // One NRPN, the caller's, whatever was mirrored.
        EXPECT_EQ(sentNrpns(), (QList<Nrpn>{{c.nrpn, int(c.value)}}));
    }
}

TEST_F(ParamChange, LayerAIsWrittenFirstWhicheverLayerWasEdited)
{
    Ver_2_Module::PAR_SYNC() = true;
    change(1046, 100);
    // With sync on, layer A's group line is logged before layer B's even though B was edited, and
    // both layers' CurParNo becomes 4, the number the group lines carry.
    EXPECT_EQ(log.filter("group"), (QStringList{"group 0 4 22 100", "group 1 4 1046 100"}));
    EXPECT_EQ(ModuleNew::CurParNo(Layer::A), 4);
    EXPECT_EQ(ModuleNew::CurParNo(Layer::B), 4);
}

TEST_F(ParamChange, NothingIsSentWhileApplyingOrWithoutSend)
{
    // With GONOT set, the bytes are still written and shown but nothing is sent, and the call
    // leaves the flag set.
    Declarations::GONOT() = true;
    change(22, 100);
    change(1160, 1);
    EXPECT_EQ(edit().byteAt(22), 100);
    EXPECT_EQ(edit().byteAt(1160), 1);
    EXPECT_TRUE(log.contains("group 0 4 22 100"));
    EXPECT_TRUE(output.packets().isEmpty());
    EXPECT_TRUE(Declarations::GONOT()) << "the flag belongs to whoever set it";

    Declarations::GONOT() = false;
    // send = false likewise writes the byte without sending.
    change(23, 50, false);
    EXPECT_EQ(edit().byteAt(23), 50);
    EXPECT_TRUE(output.packets().isEmpty());
}

TEST_F(ParamChange, ArpeggiatorOnSwitchesThatLayersSequencerOffWithoutSendingIt)
{
    edit().SequencerState_A = 1;
    edit().SequencerState_B = 1;

    // Value 0 at the arpeggiator byte 136 leaves the sequencer state alone.
    change(136, 0);
    EXPECT_EQ(edit().SequencerState_A, 1) << "value 0 switches nothing";

    output.clear();
    // Value 1 switches only layer A's sequencer off and sends only the arpeggiator's NRPN 172.
    change(136, 1);
    EXPECT_EQ(edit().SequencerState_A, 0);
    EXPECT_EQ(edit().SequencerState_B, 1);
    EXPECT_EQ(edit().byteAt(136), 1);
    EXPECT_EQ(sentNrpns(), (QList<Nrpn>{{172, 1}})) << "no NRPN 164";

    // With sync on, the mirrored arpeggiator byte switches nothing.
    edit().SequencerState_A = 1;
    Ver_2_Module::PAR_SYNC() = true;
    output.clear();
    // Editing B's 1160 with sync writes 136 too, but only layer B's sequencer is switched off.
    change(1160, 1);
    EXPECT_EQ(edit().SequencerState_B, 0);
    EXPECT_EQ(edit().SequencerState_A, 1);
    EXPECT_EQ(edit().byteAt(136), 1);
    EXPECT_EQ(edit().byteAt(1160), 1);
    EXPECT_EQ(sentNrpns(), (QList<Nrpn>{{2220, 1}}));
}

TEST_F(ParamChange, ValueMenuChoiceOrNothing)
{
    qint64 answer = -1;
    int shown = 0;
    FakeMenuPresenter presenter;
    // The fake returns answer as the chosen value, with -1 meaning dismissed.
    presenter.onPopUp = [&](const MenuNode &, int xOffset) {
        ++shown;
        EXPECT_EQ(xOffset, 0);
        return answer;
    };
    edit().SequencerState_A = 1;
    const QByteArray before = edit().image();

    // A dismissed value menu writes, switches and sends nothing, even though the value passed in
    // is 1.
    SendParamChange(ModuleNew::CallValueMenu, 136, 12, 172, 1, true);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(edit().image(), before);
    EXPECT_EQ(edit().SequencerState_A, 1);
    EXPECT_TRUE(output.packets().isEmpty());

    answer = 7;
    // The chosen 7 replaces the passed 13 and is the value stored and sent.
    SendParamChange(ModuleNew::CallValueMenu, 115, 40, 154, 13, true);
    EXPECT_EQ(edit().byteAt(115), 7);
    EXPECT_EQ(sentNrpns(), (QList<Nrpn>{{154, 7}}));
}

TEST_F(ParamChange, DisplaysOfEachKindOfParameter)
{
    struct Case
    {
        const char *name;
        qint64 index;
        qint64 value;
        QStringList expected;
    };
    // Envelope indexes log an envelope line before their group line. 231 and 232 log only under
    // layer 1's group 15, and the split point adds a zone line. 1256, layer B's offset of 232, is
    // a plain byte, and a name character logs nothing.
    const Case cases[] = {
        {"filter decay of layer A", 44, 90, {"envelope 0 4 1 90", "group 0 4 44 90"}},
        {"amplifier decay of layer B", 1069, 90, {"envelope 1 2 1 90", "group 1 2 1069 90"}},
        {"filter release of layer A", 50, 3, {"envelope 0 4 3 3", "group 0 4 50 3"}},
        {"split point: layer display only", 232, 60, {"group 1 15 232 60", "zone 0 60"}},
        {"A-B mode: layer display only", 231, 1, {"group 1 15 231 1"}},
        {"layer B's twin of the split point is a plain byte", 1256, 60, {"group 1 15 1256 60"}},
        {"a name character shows on no panel", 240, 65, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        change(c.index, c.value);
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(edit().byteAt(c.index), c.value);
    }
}

TEST_F(ParamChange, LfoClockSyncSwitchesTheFrequencyTextsAtItsUnchangedValue)
{
    // Switching LFO clock sync at 69 changes the text type of entry 53 to 10 and redraws it at its
    // stored value without writing that byte.
    const int frequency = edit().byteAt(53);
    change(69, 1);
    EXPECT_EQ(par(53).Param, 10);
    EXPECT_EQ(par(53).xValue, frequency);
    EXPECT_EQ(edit().byteAt(53), frequency);
    EXPECT_EQ(edit().byteAt(69), 1);
    EXPECT_EQ(log.first(), QStringLiteral("group 0 6 53 %1").arg(frequency));

    change(69, 0);
    EXPECT_EQ(par(53).Param, 0);

    // LFO 4 of layer B.
    log.clear();
    // On layer B the sync switch 1096 drives entry 1080, 16 below it, as 69 drives 53 on layer A.
    change(1096, 1);
    EXPECT_EQ(par(1080).Param, 10);
    EXPECT_EQ(log.first(), QStringLiteral("group 1 6 1080 %1").arg(edit().byteAt(1080)));
    change(1096, 0);
}

TEST_F(ParamChange, SequencerTypeShowsOrHidesTheGatedOnlyEntries)
{
    // Type 1 on layer A hides that layer's gated-only entries and logs a sequencer line for layer
    // 0; layer B's 1162 is unaffected.
    change(139, 1);
    EXPECT_EQ(edit().byteAt(139), 1);
    EXPECT_TRUE(log.contains("sequencer group 0"));
    for (int i : {138, 111, 112, 113, 114})
        EXPECT_FALSE(par(i).Visible) << i;
    EXPECT_TRUE(par(1162).Visible);

    change(139, 0);
    for (int i : {138, 111, 112, 113, 114})
        EXPECT_TRUE(par(i).Visible) << i;

    log.clear();
    change(1163, 1);
    EXPECT_TRUE(log.contains("sequencer group 1"));
    EXPECT_FALSE(par(1162).Visible);
    EXPECT_TRUE(par(138).Visible);
    change(1163, 0);
}

TEST_F(ParamChange, ArpeggiatorEditorFollowsOnlyWhileOpen)
{
    // Arpeggiator edits reach the editor only while ArpEdit_ON is set, and a non-arpeggiator index
    // never does.
    change(133, 2);
    EXPECT_TRUE(log.filter("arp editor").isEmpty());
    Declaration_Module::ArpEdit_ON() = true;
    change(133, 3);
    change(22, 3); // not an arpeggiator parameter
    EXPECT_EQ(log.filter("arp editor"), (QStringList{"arp editor 133 3"}));
}

TEST_F(ParamChange, GatedSequencerWindowFollowsClockSequencerAndSteps)
{
    Seqen_Module::SeqWin_G_ON() = true;
    gatedWindowLayer = Layer::A;
    change(130, 120);
    change(138, 2);
    change(112, 4);
    change(141, 20);
    change(1164, 20); // the window shows layer A
    change(22, 20);
    // Clock, mode and track destination give panel lines, and step 141 gives a slider line for
    // track 0 step 1 (140 + 1); the layer-B step and the sound parameter give nothing.
    EXPECT_EQ(log.filter("gated"), (QStringList{"gated panel 11 130 120", "gated panel 94 138 2",
                                                 "gated panel 91 112 4", "gated slider 0 0 1"}));
}

TEST_F(ParamChange, ReceivedValuesAreClampedAndUnknownNumbersDropped)
{
    struct Case
    {
        const char *name;
        qint64 nrpn;
        qint64 value;
        bool applied;
        int index;
        int stored;
    };
    // The NRPN picks the index through the map, and the value is clamped to that entry's range:
    // 400 becomes 164, 3 becomes 30 and 300 at index 1023 becomes 255. NRPN 0 lands on entry 0,
    // where 250 is stored as 120.
    const Case cases[] = {
        {"cutoff in range", 15, 100, true, 22, 100},
        {"cutoff above its maximum of 164", 15, 400, true, 22, 164},
        {"layer-B cutoff above its maximum", 2063, 16383, true, 1046, 164},
        {"BPM below its minimum of 30", 179, 3, true, 130, 30},
        {"gated step of track 2 above its maximum of 126", 208, 127, true, 156, 126},
        {"layer A's poly sequence carries numbers above 1023", 1043, 300, true, 1023, 255},
        {"number 0 belongs to entry 0", 0, 250, true, 0, 120},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ModuleNew::ReceivedParamChange(c.nrpn, c.value), c.applied);
        EXPECT_EQ(edit().byteAt(c.index), c.stored);
    }
    // Numbers no entry carries, and numbers outside the map, return false and leave the image
    // unchanged.
    for (qint64 unknown : {qint64(164), qint64(1044), qint64(2047), qint64(4190), qint64(5000), qint64(-3),
                           qint64(70000)}) {
        const QByteArray before = edit().image();
        EXPECT_FALSE(ModuleNew::ReceivedParamChange(unknown, 5)) << unknown;
        EXPECT_EQ(edit().image(), before) << unknown;
    }
    EXPECT_TRUE(output.packets().isEmpty()) << "nothing is sent back";
}

TEST_F(ParamChange, WholeImagesAreStoredByteForByte)
{
    // SetData stores out-of-range values as they are; whole images are not clamped.
    QByteArray block = image(3);
    block[22] = char(255);  // above the cutoff's maximum
    block[130] = char(1);   // below the BPM's minimum
    edit().SetData(block);
    EXPECT_EQ(edit().image(), block);
}

TEST_F(ParamChange, IndexesOutsideTheLayerAreIgnored)
{
    // The layer-A setter takes 0 to 1023 and the layer-B setter 1024 to 2047; anything else,
    // including an index beyond both layers, writes and logs nothing.
    const QByteArray before = edit().image();
    edit().SetParamChange_A(1024, 1);
    edit().SetParamChange_A(-1, 1);
    edit().SetParamChange_B(1023, 1);
    edit().SetParamChange_B(2048, 1);
    SendParamChange(1, 5000, 0, 0, 1, false);
    EXPECT_EQ(edit().image(), before);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(ParamChange, UserEditRecordsOneUndoStepPerParameterCaptionedWithItsName)
{
    // EditParameter clamps 500 to 164, sends the clamped value and captions the undo step with the
    // parameter's name.
    ModuleNew::EditParameter(22, 500);
    EXPECT_EQ(edit().byteAt(22), 164) << "clamped to the range";
    EXPECT_EQ(sentNrpns(), (QList<Nrpn>{{15, 164}}));
    EXPECT_EQ(undo().UndoText, "Undo CUTOFF");
    // Repeated edits of the same parameter merge into one undo step, and another parameter starts
    // a new one.
    ModuleNew::EditParameter(22, 10);
    EXPECT_EQ(undo().undoCount(), 1) << "a run of edits of one parameter is one step";
    ModuleNew::EditParameter(1065, 1);
    EXPECT_EQ(undo().UndoText, "Undo ATTACK");
    EXPECT_EQ(undo().undoCount(), 2);

    // One undo reverts only the ATTACK edit, leaving cutoff at its last value of 10.
    undo().Function_Undo();
    EXPECT_EQ(edit().byteAt(1065), image(0).at(1065) & 0xFF);
    EXPECT_EQ(edit().byteAt(22), 10);
    EXPECT_EQ(undo().RedoText, "Redo ATTACK");
}

TEST_F(ParamChange, ArpeggiatorSwitchOfTheProgramWritesThroughTheParameterChange)
{
    // SetArp goes through the parameter change path, so the byte is written and logged, yet
    // nothing is sent.
    edit().SetArp(Layer::B, 5);
    EXPECT_EQ(edit().byteAt(1160), 5);
    EXPECT_TRUE(log.contains("group 1 13 1160 5"));
    EXPECT_TRUE(output.packets().isEmpty());
}
