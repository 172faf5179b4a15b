/*
 * Checks how one edit model handles gated step sequencing across two layers of a program image.
 * Each layer's type byte (139 for layer A, 1163 for layer B) decides whether that layer is gated,
 * and sets the visibility of that layer's own entries only. The step getters read each layer's
 * 64-byte step block. UpdateGatedSeq refreshes the gated window only when the window is open on
 * the same layer, and only for the offsets listed in the table.
 */
#include "EditFixture.h"

#include "model/V2_program.h"

using GatedSteps = EditFixture;

TEST_F(GatedSteps, TypeByteDecidesAndSetsTheVisibilityOfThatLayersEntriesOnly)
{
    struct Case
    {
        int type;
        bool gated;
    };
    // Layer A entries that the type byte shows or hides; each layer-B twin sits 1024 higher, e.g.
    // 138 + 1024 = 1162.
    const int layerA[] = {138, 111, 112, 113, 114};
    // Type 1 is the only value here that turns gating off; 0, 2 and 255 all gate the layer.
    for (const Case c : {Case{0, true}, Case{1, false}, Case{2, true}, Case{255, true}}) {
        SCOPED_TRACE(c.type);
        edit().setByteAt(139, c.type);
        // Layer B's type byte is held at 1 in every case, so only layer A's byte varies.
        edit().setByteAt(1163, 1);
        // Layer B's entries are made visible first, so the check below would catch any write to
        // them.
        for (int i : layerA)
            Ver_2_Module::ParV[1024 + i]->Visible = true;
        EXPECT_EQ(edit().isGated(0), c.gated);
        for (int i : layerA) {
            EXPECT_EQ(par(i).Visible, c.gated) << i;
            EXPECT_TRUE(par(1024 + i).Visible) << "layer B keeps its entries as they were";
        }
    }
    // Now layer B's own byte is 1: layer B is not gated and its entry 1162 is hidden, while layer
    // A, type 0, keeps 138 shown.
    edit().setByteAt(1163, 1);
    edit().setByteAt(139, 0);
    EXPECT_FALSE(edit().isGated(1));
    EXPECT_FALSE(par(1162).Visible);
    EXPECT_TRUE(par(138).Visible);
    // Any layer number other than 0 is layer B, for the entries too.
    edit().setByteAt(1163, 0);
    EXPECT_TRUE(edit().isGated(2));
    EXPECT_TRUE(par(1162).Visible);
    // Changing type bytes sends no MIDI and logs no window refresh.
    EXPECT_TRUE(output.packets().isEmpty());
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(GatedSteps, StepGetters)
{
    const QByteArray img = twoLayers(3);
    edit().SetData(img);
    // Layer A's steps start at 140 in rows of 16, so row 3, column 15 is 140 + 3 * 16 + 15 = 203.
    EXPECT_EQ(edit().getGatedSequencer(0, 3, 15), quint8(img.at(203)));
    EXPECT_EQ(edit().getGatedSequencer(0, 1, 0), quint8(img.at(156)));
    // Layer B's block starts at 1164; layer 2 reads it too, like any layer number other than 0.
    EXPECT_EQ(edit().getGatedSequencer(1, 0, 0), quint8(img.at(1164)));
    EXPECT_EQ(edit().getGatedSequencer(2, 0, 0), quint8(img.at(1164)));

    QByteArray block = edit().get_GateSequencer(1);
    EXPECT_EQ(block, img.mid(1164, 64));
    EXPECT_EQ(edit().get_GateSequencer(0), img.mid(140, 64));
    // A negative layer number also selects layer B.
    EXPECT_EQ(edit().get_GateSequencer(-1), img.mid(1164, 64));
    // The returned block is a copy: changing it leaves the model's image as it was.
    block[0] = char(block[0] + 1);
    EXPECT_EQ(edit().image(), img);
}

TEST_F(GatedSteps, WindowRefreshFollowsTheLayerItShows)
{
    struct Case
    {
        const char *name;
        bool open;
        qint64 shown;
        qint64 layer;
        qint64 index;
        QStringList expected;
    };
    const Case cases[] = {
        {"window closed", false, 0, 0, 203, {}},
        {"window on the other layer", true, 1, 0, 203, {}},
        {"last step of layer A", true, 0, 0, 203, {"gated slider 0 3 15"}},
        {"type byte", true, 0, 0, 139, {}},
        {"layer-B index asked for layer A", true, 0, 0, 1162, {}},
        {"mode of layer B", true, 1, 1, 1162, {"gated panel 94 1162 9"}},
        {"last step of layer B", true, 1, 1, 1227, {"gated slider 1 3 15"}},
        {"first step of layer B", true, 1, 1, 1164, {"gated slider 1 0 0"}},
        {"track destinations", true, 1, 1, 1138, {"gated panel 93 1138 9"}},
        {"track 1 destination", true, 0, 0, 111, {"gated panel 90 111 9"}},
        {"clock", true, 0, 0, 131, {"gated panel 11 131 9"}},
        {"BPM of layer B", true, 1, 1, 1154, {"gated panel 11 1154 9"}},
        {"a sound parameter", true, 0, 0, 22, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // The window's open flag and shown layer are globals, so every case sets both itself.
        Seqen_Module::SeqWin_G_ON = c.open;
        gatedWindowLayer = c.shown;
        // The last argument, 9, comes back as the last number of every logged refresh.
        edit().UpdateGatedSeq(c.layer, c.index, 9);
        EXPECT_EQ(log, c.expected);
    }
}
