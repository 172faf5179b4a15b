/*
 * Checks the take-over copies into the edit buffer: a parameter group or a whole layer, taken from
 * either layer of another program or from a layer object, written into either layer. Each run
 * starts from twoLayers(0), copies from twoLayers(1), and uses changed() to prove that exactly the
 * expected bytes differ and hold the source's values. The first test also shows that group copies
 * send no MIDI, redraw nothing, record no undo step and log nothing.
 */
#include "EditFixture.h"

#include "core/model/V2_program.h"

using TakeOver = EditFixture;

namespace {

// One group number and the layer-relative bytes that a copy of that group must change; an empty
// list means the group copies nothing.
struct GroupCase
{
    qint64 group;
    QList<int> indexes; // layer-relative, ascending
};

QList<GroupCase> groupCases()
{
    // span is inclusive, since span(53, 76) is the 24 bytes checked in the last test. Groups can
    // share bytes, as 29 sits in both groups 2 and 10. The numbers 12, 15, 0, 19, 20, -1, 100 and
    // 101 copy nothing.
    return {
        {1, span(0, 7) + span(10, 17) + QList<int>{21}},
        {2, {29, 33, 36, 39, 42, 45, 48, 51}},
        {3, {30, 31, 34, 37, 40, 43, 46, 49, 52}},
        {4, span(22, 26) + QList<int>{32, 35, 38, 41, 44, 47, 50}},
        {5, span(115, 121)},
        {6, span(53, 76)},
        {7, span(77, 100)},
        {8, {8, 9, 18, 19}},
        {9, {123, 124, 125}},
        {10, {20, 28, 29, 122, 209}},
        {11, {130, 131}},
        {12, {}},
        {13, span(132, 136)},
        {14, span(101, 110)},
        {15, {}},
        {16, span(111, 114) + QList<int>{138} + span(140, 203)},
        {17, span(256, 1023)},
        {18, {231}},
        {0, {}},
        {19, {}},
        {20, {}},
        {-1, {}},
        {100, {}},
        {101, {}},
    };
}

QList<int> shifted(const QList<int> &indexes, int offset)
{
    QList<int> list;
    for (int i : indexes)
        list.append(i + offset);
    return list;
}

} // namespace

TEST_F(TakeOver, EachGroupCopiesExactlyItsBytesBetweenAnyLayers)
{
    V2_program source;
    source.SetData(twoLayers(1));
    for (const GroupCase &g : groupCases()) {
        for (int to : {0, 1}) {
            for (int from : {0, 1}) {
                SCOPED_TRACE(testing::Message() << "group " << g.group << " from " << from << " to " << to);
                edit().SetData(twoLayers(0));
                edit().Fun_SetGroup(layerWhereB(to == 1), layerWhereB(from == 1), g.group, source);
                // changed lists every differing byte, so this proves the group writes exactly its
                // own bytes and nothing in the other layer; when copying from layer B it reads the
                // source at 1024 + i.
                EXPECT_EQ(changed(twoLayers(0), edit().image()), shifted(g.indexes, to * 1024));
                for (int i : g.indexes)
                    EXPECT_EQ(edit().byteAt(to * 1024 + i), source.byteAt(from * 1024 + i)) << i;
            }
        }
    }
    EXPECT_TRUE(output.packets().isEmpty());
    EXPECT_EQ(displayed, 0);
    EXPECT_EQ(undo().undoCount(), 0);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(TakeOver, GroupsFromALayerObject)
{
    VoiceClass voice;
    // The layer object holds layer B's half of the source, so its Data is indexed layer-relative.
    voice.SetData(twoLayers(1).mid(1024, 1024));
    for (const GroupCase &g : groupCases()) {
        for (int to : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "group " << g.group << " to " << to);
            edit().SetData(twoLayers(0));
            edit().Fun_SetGroup_fromVoice(layerWhereB(to == 1), g.group, voice);
            EXPECT_EQ(changed(twoLayers(0), edit().image()), shifted(g.indexes, to * 1024));
            for (int i : g.indexes)
                EXPECT_EQ(edit().byteAt(to * 1024 + i), quint8(voice.Data.at(i))) << i;
        }
    }
}

TEST_F(TakeOver, GatedSequencerLeavesTypeAndClockAlone)
{
    V2_program source;
    source.SetData(twoLayers(1));
    edit().Fun_SetGroup(Layer::A, Layer::B, 16, source);
    // Group 16 copied from layer B into A writes these bytes from the source's B half; 139, 130
    // and 131 lie outside the group and keep the starting image's values.
    for (int i : {138, 111, 112, 113, 114, 140, 171, 203})
        EXPECT_EQ(edit().byteAt(i), source.byteAt(1024 + i)) << i;
    for (int i : {139, 130, 131})
        EXPECT_EQ(edit().byteAt(i), quint8(image(0).at(i))) << i;
}

TEST_F(TakeOver, WholeLayerKeepsTheProgramsOwnBytes)
{
    // Layer A keeps A-B mode, split point, category and the program's name; layer B keeps its
    // A-B mode and split-point bytes and its category, and takes the source layer's name.
    const QList<int> keptByA = QList<int>{231, 232, 234} + span(235, 254);
    const QList<int> keptByB = {231, 232, 234};
    V2_program source;
    source.SetData(twoLayers(1));
    VoiceClass voice;
    voice.SetData(source.Export_Layer(Layer::B));
    for (Layer to : BothLayers) {
        const int t = layerNumber(to) * 1024;
        const QList<int> &kept = to == Layer::A ? keptByA : keptByB;
        QList<int> expected;
        // A keeps 23 of its 1024 bytes and B keeps 3, so a layer copy changes 1001 bytes of A or
        // 1021 of B.
        for (int i = 0; i < 1024; ++i) {
            if (!kept.contains(i))
                expected.append(t + i);
        }
        for (Layer from : BothLayers) {
            SCOPED_TRACE(testing::Message() << "from " << layerNumber(from) << " to " << layerNumber(to));
            edit().SetData(twoLayers(0));
            edit().Fun_SetLayer(to, from, source);
            EXPECT_EQ(changed(twoLayers(0), edit().image()), expected);
            const int s = layerNumber(from) * 1024;
            for (int i : expected)
                ASSERT_EQ(edit().byteAt(i), source.byteAt(s + i - t)) << i;
        }
        SCOPED_TRACE(testing::Message() << "layer object to " << layerNumber(to));
        edit().SetData(twoLayers(0));
        edit().Fun_SetLayer_fromVoice(to, voice);
        EXPECT_EQ(changed(twoLayers(0), edit().image()), expected);
    }
    // Into B: the source layer's name becomes layer B's name.
    edit().SetData(twoLayers(0));
    edit().Fun_SetLayer(Layer::B, Layer::A, source);
    EXPECT_EQ(edit().LayerNameB(), source.Name());
    EXPECT_TRUE(output.packets().isEmpty());
    EXPECT_EQ(displayed, 0);
}

TEST_F(TakeOver, OntoItselfChangesNothingAndAcrossItsOwnLayersReadsTheOtherHalf)
{
    edit().SetData(twoLayers(0));
    // Copying a layer or a group onto its own place in the same program leaves the image
    // unchanged.
    edit().Fun_SetLayer(Layer::A, Layer::A, edit());
    edit().Fun_SetGroup(Layer::B, Layer::B, 6, edit());
    EXPECT_EQ(edit().image(), twoLayers(0));

    // Reads layer A of the edit buffer while writing layer B: group 6's 24 bytes, 53 to 76, land
    // at 1077 to 1100 with A's values.
    edit().Fun_SetGroup(Layer::B, Layer::A, 6, edit());
    EXPECT_EQ(changed(twoLayers(0), edit().image()), span(1024 + 53, 1024 + 76));
    EXPECT_EQ(edit().image().mid(1024 + 53, 24), twoLayers(0).mid(53, 24));
}
