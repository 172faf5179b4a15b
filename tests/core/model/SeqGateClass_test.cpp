// The gated sequencer's step accessor: where each step lives and which NRPN carries it, what a
// step change writes, redraws and sends, and that a closed window is neither reached nor made.
#include "EditFixture.h"

#include "core/model/SeqGateClass.h"

// Each test starts from the fixture's twoLayers(5) image, so every step byte already holds a known
// value and only the written byte may differ afterwards.
class SeqGateSteps : public EditFixture
{
protected:
    void SetUp() override
    {
        EditFixture::SetUp();
        edit().SetData(twoLayers(5));
    }
    SeqGateClass gate;
};

TEST_F(SeqGateSteps, EveryStepHasItsByteAndNrpn)
{
    struct Case
    {
        Layer layer;
        qint64 track, step;
        qint64 byte, nrpn;
    };
    // The cases fit byte = 140 + 16 × track + step and NRPN = 192 + 16 × track + step, each plus
    // layer B's offset (1024 for the byte, 2048 for the NRPN). For example, track 2, step 7 on B
    // gives byte 1164 + 39 = 1203 and NRPN 2240 + 39 = 2279.
    const Case cases[] = {
        {Layer::A, 0, 0, 140, 192},    {Layer::A, 3, 15, 203, 255},   {Layer::B, 0, 0, 1164, 2240},
        {Layer::B, 3, 15, 1227, 2303}, {Layer::A, 1, 1, 157, 209},    {Layer::B, 2, 7, 1203, 2279},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.byte);
        output.clear();
        log.clear();
        EXPECT_EQ(gate.StepOffset(c.layer, c.track, c.step), c.byte);
        EXPECT_EQ(gate.get_StepValue(c.layer, c.track, c.step), edit().byteAt(c.byte));
        const QByteArray before = edit().image();
        gate.Send_TrackStep(c.layer, c.track, c.step, 77);
        EXPECT_EQ(changed(before, edit().image()), QList<int>{int(c.byte)});
        EXPECT_EQ(edit().byteAt(c.byte), 77);
        EXPECT_EQ(sentNrpns(), (QList<Nrpn>{{int(c.nrpn), 77}}));
        EXPECT_TRUE(log.isEmpty()) << "the window is closed: nothing is redrawn";
    }
    EXPECT_EQ(undo().undoCount(), 0) << "a step change records no undo step";
}

TEST_F(SeqGateSteps, FlatIndexAndRepeatedValues)
{
    // Flat index 17 is track 1, step 1 (17 = 16 + 1), so it lands on byte 157 and NRPN 209.
    gate.Send_SeqStep(Layer::A, 17, 33);
    EXPECT_EQ(edit().byteAt(157), 33);
    // The same value again is still sent; the low 8 bits are stored.
    gate.Send_SeqStep(Layer::A, 17, 33);
    // set_StepValue only writes: 300 is stored as 44, and the sent list below holds just the two
    // Send_SeqStep calls.
    gate.set_StepValue(Layer::B, 0, 0, 300);
    EXPECT_EQ(edit().byteAt(1164), 300 & 0xFF);
    EXPECT_EQ(sentNrpns(), (QList<Nrpn>{{209, 33}, {209, 33}}));
}

TEST_F(SeqGateSteps, AnOpenWindowRedrawsTheStepBeforeItIsSent)
{
    Seqen_Module::SeqWin_G_ON() = true;
    QList<int> sentAtRedraw;
    parameterDisplays.onGatedSetSeqSlider = [&](Layer layer, qint64 track, qint64 step) {
        log << QStringLiteral("gated slider %1 %2 %3 = %4").arg(layerNumber(layer)).arg(track).arg(step).arg(gate.get_StepValue(layer, track, step));
        // The packet count taken at redraw time proves the slider is redrawn, with the new value
        // already stored, before any NRPN leaves.
        sentAtRedraw << int(output.packets().size());
    };
    gate.Send_SeqStep(Layer::B, 63, 126);
    EXPECT_EQ(log, QStringList{"gated slider 1 3 15 = 126"});
    EXPECT_EQ(sentAtRedraw, QList<int>{0});
    EXPECT_EQ(sentNrpns(), (QList<Nrpn>{{2303, 126}}));
}
