/*
 * Tests moving whole 1024-byte layers. VoiceClass holds one layer's bytes with its name and
 * category, and CopyLayer fills the session's COPY_LAYER clipboard. Import_Layer,
 * Import_Layer_from_Program, Export_Layer and Get_Layer_From move layers between the edit buffer
 * and other V2_program objects. Each import here writes the whole target layer except bytes 231
 * and 232, which keep the target's A-B mode and split point. Only imports asked to send display
 * and send the edit buffer.
 */
#include "EditFixture.h"

#include "core/model/V2_program.h"

using LayerTransfer = EditFixture;

namespace {

// Layer n of a two-layer image is the 1024 bytes starting at n * 1024.
QByteArray layerOf(const QByteArray &image, int layer) { return image.mid(layer * 1024, 1024); }

} // namespace

TEST_F(LayerTransfer, LayerObjectKeepsItsOwnCopy)
{
    VoiceClass voice;
    // SetData ignores blocks shorter than 1024 bytes, so a fresh voice stays empty.
    voice.SetData(QByteArray(1023, 'x'));
    EXPECT_TRUE(voice.Data.isEmpty()) << "a short block is ignored";

    QByteArray block = image(5);
    // A longer block, here a whole image, is cut to its first 1024 bytes.
    voice.SetData(block);
    EXPECT_EQ(voice.Data, block.left(1024)) << "of a whole image only layer A is kept";
    voice.SetData(QByteArray(10, 'y'));
    EXPECT_EQ(voice.Data, block.left(1024)) << "a short block leaves the data as it was";

    // Changing the source after SetData, or the block returned by getData, leaves voice.Data as it
    // was, so both directions copy.
    block[0] = char(block[0] + 1);
    QByteArray out = voice.getData();
    EXPECT_NE(out.at(0), block.at(0));
    out[1] = char(out[1] + 1);
    EXPECT_EQ(voice.Data, image(5).left(1024));
}

TEST_F(LayerTransfer, LayerObjectNameAndCategory)
{
    QByteArray block(1024, '\0');
    // The name takes offsets 235 to 254, twenty bytes padded with spaces, and the category sits at
    // 234.
    block.replace(235, 20, QByteArray("Abc") + QByteArray(17, ' '));
    block[234] = char(30);
    VoiceClass voice;
    voice.SetData(block);
    EXPECT_EQ(voice.Name(), QByteArray("Abc                 "));
    // The provider turns a category number into its label; it is cleared at the end of the test.
    V2_program::setCategoryNameProvider([](qint64 c) { return QStringLiteral("label %1").arg(c); });
    EXPECT_EQ(voice.Category(), "label 0");
    EXPECT_EQ(voice.Cat(), 0);
    // The out-of-range 30 reads as 0 and is stored back as 0 by the reads above, while 25 is kept
    // as it is.
    EXPECT_EQ(voice.Data.at(234), 0) << "a category above 25 is written back as 0";
    voice.Data[234] = char(25);
    EXPECT_EQ(voice.Cat(), 25);
    V2_program::setCategoryNameProvider({});

    // A voice with no data reads as category 0 with an empty name.
    VoiceClass empty;
    EXPECT_EQ(empty.Cat(), 0);
    EXPECT_TRUE(empty.Name().isEmpty());
}

TEST_F(LayerTransfer, CopyAndPasteOfLayersKeepAbModeAndSplitPoint)
{
    struct Case
    {
        const char *name;
        Layer from;
        Layer to;
    };
    for (const Case &c : {Case{"A to B", Layer::A, Layer::B}, Case{"B to A", Layer::B, Layer::A}}) {
        SCOPED_TRACE(c.name);
        edit().SetData(twoLayers(1));
        const QByteArray before = edit().image();
        edit().CopyLayer(c.from);
        ASSERT_TRUE(Declaration_Module::COPY_LAYER());
        EXPECT_EQ(Declaration_Module::COPY_LAYER()->Data, layerOf(before, layerNumber(c.from))) << "every byte, 231 and 232 too";
        EXPECT_EQ(edit().image(), before);

        // An import without send changes the target layer everywhere but 231 and 232, 1022 indexes
        // in all, and shows and sends nothing.
        edit().Import_Layer(c.to, Declaration_Module::COPY_LAYER()->getData(), false);
        QList<int> expected;
        for (int i = 0; i < 1024; ++i) {
            if (i != 231 && i != 232)
                expected.append(layerNumber(c.to) * 1024 + i);
        }
        EXPECT_EQ(changed(before, edit().image()), expected);
        // Name and category travel with the layer.
        EXPECT_EQ(edit().image().mid(layerNumber(c.to) * 1024 + 234, 21), before.mid(layerNumber(c.from) * 1024 + 234, 21));
        EXPECT_TRUE(output.packets().isEmpty());
        EXPECT_EQ(displayed, 0);
    }
}

TEST_F(LayerTransfer, PasteWithSendShowsAndSendsTheEditBufferAndClearsTheHistory)
{
    // An undo entry is added first so that the sending import's clearing of the history can be
    // seen.
    undo().Add_Data("something");
    edit().CopyLayer(Layer::A);
    edit().Import_Layer(Layer::A, Declaration_Module::COPY_LAYER()->getData(), true);
    EXPECT_EQ(edit().image(), image(0)) << "a layer pasted onto itself changes nothing";
    EXPECT_EQ(displayed, 1);
    EXPECT_EQ(output.bytes().size(), 2344);
    EXPECT_EQ(output.bytes().left(4), QByteArray("\xF0\x01\x2F\x03", 4));
    // After a sending import nothing can be undone.
    EXPECT_EQ(undo().undoCount(), 0);
    EXPECT_EQ(undo().UndoText, "Can't Undo ");
}

TEST_F(LayerTransfer, BlocksOfAnotherSizeAreIgnored)
{
    // Only blocks of exactly 1024 bytes are imported; shorter, longer and whole-image blocks
    // change and send nothing.
    for (int size : {0, 1023, 1025, 2048}) {
        edit().Import_Layer(Layer::B, QByteArray(size, 'z'), true);
        EXPECT_EQ(edit().image(), image(0)) << size;
    }
    EXPECT_TRUE(output.packets().isEmpty());
    EXPECT_EQ(displayed, 0);
}

TEST_F(LayerTransfer, ExportAndImportReachTheNamedLayer)
{
    const QByteArray original = twoLayers(2);
    V2_program source;
    source.SetData(original);
    EXPECT_EQ(source.Export_Layer(Layer::A), layerOf(original, 0));
    EXPECT_EQ(source.Export_Layer(Layer::B), layerOf(original, 1));

    // Layer B of the source lands on layer A; only 0 to 230 are compared, since 231 and 232 keep
    // their values.
    edit().Import_Layer(Layer::A, source.Export_Layer(Layer::B), false);
    EXPECT_EQ(edit().image().mid(0, 231), original.mid(1024, 231));
    edit().SetData(image(0));
    // Source layer A goes into layer B of the edit buffer: from 233 on the bytes come from the
    // source, while 231 and 232 keep the edit buffer's values.
    edit().Import_Layer_from_Program(Layer::B, Layer::A, source, false);
    EXPECT_EQ(edit().image().mid(1024 + 233, 1024 - 233), original.mid(233, 1024 - 233));
    EXPECT_EQ(edit().image().mid(1024 + 231, 2), image(0).mid(1024 + 231, 2));
}

TEST_F(LayerTransfer, LayerFromAnotherProgram)
{
    V2_program source;
    source.SetData(twoLayers(9));
    edit().Import_Layer_from_Program(Layer::A, Layer::B, source, false);
    QByteArray expected = image(0);
    for (int i = 0; i < 1024; ++i) {
        if (i != 231 && i != 232)
            expected[i] = twoLayers(9).at(1024 + i);
    }
    EXPECT_EQ(edit().image(), expected);

    // Onto itself, across its own layers.
    edit().SetData(twoLayers(0));
    // With the edit buffer as its own source, layer A is copied onto layer B: 1022 bytes change,
    // the name among them, and layer A stays as it was.
    edit().Import_Layer_from_Program(Layer::B, Layer::A, edit(), false);
    EXPECT_EQ(changed(twoLayers(0), edit().image()).size(), 1022);
    EXPECT_EQ(edit().image().mid(1024 + 235, 20), twoLayers(0).mid(235, 20));
    EXPECT_EQ(edit().image().left(1024), twoLayers(0).left(1024));

    // A sending import displays the edit buffer once and sends all 2344 bytes of it.
    edit().Import_Layer_from_Program(Layer::A, Layer::A, source, true);
    EXPECT_EQ(displayed, 1);
    EXPECT_EQ(output.bytes().size(), 2344);
}

TEST_F(LayerTransfer, WholeImageFromAnotherProgram)
{
    V2_program source;
    source.SetData(image(4));
    // A null program leaves the buffer as it was; a real one gives its whole image, both layers,
    // and nothing is sent.
    edit().Get_Layer_From(nullptr);
    EXPECT_EQ(edit().image(), image(0));
    edit().Get_Layer_From(&source);
    EXPECT_EQ(edit().image(), image(4));
    EXPECT_TRUE(output.packets().isEmpty());
}
