/*
 * Tests how the edit buffer handles each layer's gated sequencer. The type byte sets isGated and
 * the Visible flags of that layer's gated-only entries; it sits at 139 for layer A and 1163 for
 * layer B. The step getters read a layer's 64-byte block of steps. UpdateGatedSeq refreshes the
 * gated window only when that window is open on the layer being changed. Each test works through
 * EditFixture's edit(), par(), log and output.
 */
#include "EditFixture.h"

#include "core/model/V2_program.h"

using GatedSteps = EditFixture;

TEST_F(GatedSteps, TypeByteDecidesAndSetsTheVisibilityOfThatLayersEntriesOnly)
{
    struct Case
    {
        int type;
        bool gated;
    };
    // Layer-relative indexes of layer A's gated-only entries; layer B's copies sit 1024 higher, as
    // the ParV lookups below use.
    const int layerA[] = {138, 111, 112, 113, 114};
    // Type 1 is the only value here that leaves a layer ungated; 0, 2 and 255 all count as gated,
    // so gating is not a plain nonzero test.
    for (const Case c : {Case{0, true}, Case{1, false}, Case{2, true}, Case{255, true}}) {
        SCOPED_TRACE(c.type);
        edit().setByteAt(139, c.type);
        // Layer B's type is pinned to 1 so that only layer A's gating varies across the cases.
        edit().setByteAt(1163, 1);
        // Layer B's twins are forced visible first, so the check below can show that layer A's
        // type leaves them alone.
        for (int i : layerA)
            Ver_2_Module::ParV[1024 + i]->Visible = true;
        EXPECT_EQ(edit().isGated(Layer::A), c.gated);
        for (int i : layerA) {
            // Visible equals the gated result: entries are shown while gated and hidden while not.
            EXPECT_EQ(par(i).Visible, c.gated) << i;
            EXPECT_TRUE(par(1024 + i).Visible) << "layer B keeps its entries as they were";
        }
    }
    // With B's type at 1 and A's at 0, layer B is ungated and its entry 1162 hidden, while A's 138
    // stays visible.
    edit().setByteAt(1163, 1);
    edit().setByteAt(139, 0);
    EXPECT_FALSE(edit().isGated(Layer::B));
    EXPECT_FALSE(par(1162).Visible);
    EXPECT_TRUE(par(138).Visible);
    // Layer B's entries follow its own type byte.
    edit().setByteAt(1163, 0);
    EXPECT_TRUE(edit().isGated(Layer::B));
    EXPECT_TRUE(par(1162).Visible);
    // Changing visibility sends no packets and writes nothing to the log.
    EXPECT_TRUE(output.packets().isEmpty());
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(GatedSteps, StepGetters)
{
    const QByteArray img = twoLayers(3);
    edit().SetData(img);
    // Steps run 16 to a track from offset 140 on layer A: track 3 step 15 is 140 + 3*16 + 15 =
    // 203, and track 1 step 0 is 156; layer B starts at 1164, so its step 15 is 1179.
    EXPECT_EQ(edit().getGatedSequencer(Layer::A, 3, 15), quint8(img.at(203)));
    EXPECT_EQ(edit().getGatedSequencer(Layer::A, 1, 0), quint8(img.at(156)));
    EXPECT_EQ(edit().getGatedSequencer(Layer::B, 0, 0), quint8(img.at(1164)));
    EXPECT_EQ(edit().getGatedSequencer(Layer::B, 0, 15), quint8(img.at(1179)));

    // Each call returns the layer's whole 64-byte step block, four tracks of 16; byte 33 is track
    // 2 step 1 (2*16 + 1).
    QByteArray block = edit().get_GateSequencer(Layer::B);
    EXPECT_EQ(block, img.mid(1164, 64));
    EXPECT_EQ(edit().get_GateSequencer(Layer::A), img.mid(140, 64));
    EXPECT_EQ(quint8(edit().get_GateSequencer(Layer::B).at(33)), edit().getGatedSequencer(Layer::B, 2, 1));
    // Changing the returned block leaves the image unchanged, so the getter hands back a copy and
    // not a view of the buffer.
    block[0] = char(block[0] + 1);
    EXPECT_EQ(edit().image(), img);
}

TEST_F(GatedSteps, WindowRefreshFollowsTheLayerItShows)
{
    struct Case
    {
        const char *name;
        bool open;
        std::optional<Layer> shown; // none: the window is gone
        Layer layer;
        qint64 index;
        QStringList expected;
    };
    // Only the layer the open window shows is refreshed, and only for indexes it displays. A step
    // gives a slider line with layer, track and step: 1227 is 1164 + 3*16 + 15. Clock, mode and
    // destination indexes give a panel line with the index and the value 9 passed below. The type
    // byte, a sound parameter and a layer-B index asked for layer A give nothing.
    const Case cases[] = {
        {"window closed", false, Layer::A, Layer::A, 203, {}},
        {"window flag set but no window", true, std::nullopt, Layer::A, 203, {}},
        {"window on the other layer", true, Layer::B, Layer::A, 203, {}},
        {"last step of layer A", true, Layer::A, Layer::A, 203, {"gated slider 0 3 15"}},
        {"type byte", true, Layer::A, Layer::A, 139, {}},
        {"layer-B index asked for layer A", true, Layer::A, Layer::A, 1162, {}},
        {"mode of layer B", true, Layer::B, Layer::B, 1162, {"gated panel 94 1162 9"}},
        {"last step of layer B", true, Layer::B, Layer::B, 1227, {"gated slider 1 3 15"}},
        {"first step of layer B", true, Layer::B, Layer::B, 1164, {"gated slider 1 0 0"}},
        {"track destinations", true, Layer::B, Layer::B, 1138, {"gated panel 93 1138 9"}},
        {"track 1 destination", true, Layer::A, Layer::A, 111, {"gated panel 90 111 9"}},
        {"clock", true, Layer::A, Layer::A, 131, {"gated panel 11 131 9"}},
        {"BPM of layer B", true, Layer::B, Layer::B, 1154, {"gated panel 11 1154 9"}},
        {"a sound parameter", true, Layer::A, Layer::A, 22, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The log is cleared each round so each case is checked against only its own output.
        log.clear();
        // Both settings are needed: a set flag with no shown layer, or one showing the other
        // layer, refreshes nothing.
        Seqen_Module::SeqWin_G_ON() = c.open;
        gatedWindowLayer = c.shown;
        edit().UpdateGatedSeq(c.layer, c.index, 9);
        EXPECT_EQ(log, c.expected);
    }
}
