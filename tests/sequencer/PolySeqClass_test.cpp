/*
 * Checks the poly sequencer model that PolyFixture exposes through model(): its starting view
 * geometry and two layer surfaces, how the vertical scale picks a row height, the per-layer length
 * cache and step readers, and the preview-note path that writes packets to the fixture's output.
 */
#include "PolyFixture.h"

using PolyViewModel = PolyFixture;

TEST_F(PolyViewModel, StartsWithItsDesignedGeometryAndBothSurfaces)
{
    const PolySeqClass &m = model();
    EXPECT_EQ(m.N_Height, 18);
    EXPECT_EQ(m.N_Width, 30);
    EXPECT_EQ(m.CS_Width, 946);
    EXPECT_EQ(m.CS_Height, 484);
    EXPECT_EQ(m.Max_HOR(), 33);
    EXPECT_EQ(m.Max_VER(), 102);
    EXPECT_FALSE(m.PlayNotes_Enabled);
    EXPECT_EQ(m.SeqLen_A, 0);
    EXPECT_EQ(m.SeqLen_B, 0);
    for (Layer layer : BothLayers) {
        const size_t i = size_t(layerNumber(layer));
        ASSERT_NE(m.Seq_S[i], nullptr);
        EXPECT_EQ(m.Seq_S[i]->LAYER, layer);
        EXPECT_EQ(m.Seq_S[i]->NOTE_5[63].LAYER, layer);
        EXPECT_EQ(m.Seq_S[i]->NOTE_5[63].TRACK, 5);
        EXPECT_EQ(m.Seq_S[i]->NOTE_5[63].STP, 63);
    }
}

TEST_F(PolyViewModel, VerticalScaleSetsTheRowHeight)
{
    struct Case
    {
        qint64 scale, height, maxVer;
    };
    // Scale 0 gives rows of 22 and Max_VER 128 - 22 = 106, scale 2 gives 18 and 102, and 9, 10 and
    // -1 all land on a height of 4 with Max_VER 7.
    for (const Case c : {Case{0, 22, 128 - 22}, Case{2, 18, 102}, Case{9, 4, 7}, Case{10, 4, 7}, Case{-1, 4, 7}}) {
        model().Scale_Vertical(c.scale);
        EXPECT_EQ(model().N_Height, c.height) << c.scale;
        EXPECT_EQ(model().Max_VER(), c.maxVer) << c.scale;
    }
}

TEST_F(PolyViewModel, CachesTheLastStepOfTheLayerItCounts)
{
    setLength(Layer::A, 64);
    setLength(Layer::B, 16);
    // SequencerLen returns the last step index, so 16 steps read as 15 and 64 as 63, and stores it
    // in that layer's cache only.
    EXPECT_EQ(model().SequencerLen(Layer::B, 0), 15);
    EXPECT_EQ(model().SeqLen_A, 0) << "layer B's count leaves layer A's cache alone";
    EXPECT_EQ(model().SeqLen_B, 15);
    setLength(Layer::B, 3);
    // get_SequenceLen only reads the cache, so after shortening layer B to 3 it still gives 15.
    EXPECT_EQ(model().get_SequenceLen(Layer::B), 15) << "no scan";
    EXPECT_EQ(model().SequencerLen(Layer::A, 0), 63);
    EXPECT_EQ(model().get_SequenceLen(Layer::A), 63);
    setLength(Layer::A, 0);
    // With length 0 no step counts, so the result is -1.
    EXPECT_EQ(model().SequencerLen(Layer::A, 0), -1);
    for (int s = 0; s < 64; ++s)
        EXPECT_FALSE(model().is_Note(Layer::A, 0, s));
    // The readers.
    put(Layer::B, 4, 9, 200, 218);
    // The raw byte 200 reads back unchanged, while the note reader gives 72 = 200 - 128 with tie
    // 1, and velocity byte 218 reads as 90.
    EXPECT_EQ(model().getData_U8(noteAt(Layer::B, 4, 9)), 200);
    EXPECT_EQ(model().get_Value_Note(Layer::B, 4, 9), 72);
    EXPECT_EQ(model().get_Value_Vel(Layer::B, 4, 9), 90);
    EXPECT_EQ(model().get_Value_Tie(Layer::B, 4, 9), 1);
    EXPECT_TRUE(model().is_Tie(Layer::B, 4, 9));
    EXPECT_EQ(model().getData_U8(5000), 0);
}

TEST_F(PolyViewModel, PreviewNotesSoundOneAtATimeAndOnlyWhileEnabled)
{
    Key_Piano_Module::MIDI_CH() = 2;
    struct Step
    {
        const char *what;
        std::function<void()> run;
        QList<QByteArray> sent;
    };
    auto on = [](int note, int velocity) { return [=] { model().Play_Note_ON(note, velocity); }; };
    auto off = [] { model().Play_Note_OFF(); };
    const QByteArray on60("\x92\x3C\x64", 3), off60("\x82\x3C\x00", 3), on62("\x92\x3E\x5A", 3), off62("\x82\x3E\x00", 3);
    // Steps run in order against shared preview state: a repeated note sends nothing, a new note
    // first stops the sounding one, and notes 0 and 1 are skipped.
    const Step steps[] = {
        {"disabled note-on", on(60, 100), {}},
        {"enable", [] { model().PlayNotes_Enabled = true; }, {}},
        {"note-on 60", on(60, 100), {on60}},
        {"same note again", on(60, 100), {}},
        {"note 62 silences 60", on(62, 90), {off60, on62}},
        {"note 1 is never previewed", on(1, 90), {}},
        {"note 0 neither", on(0, 90), {}},
        {"off", off, {off62}},
        {"off again", off, {}},
        {"note 2", on(2, 1), {QByteArray("\x92\x02\x01", 3)}},
        {"disable", [] { model().PlayNotes_Enabled = false; }, {}},
        {"disabled note-off", off, {}},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        output.clear();
        s.run();
        EXPECT_EQ(output.packets(), s.sent);
    }
}
