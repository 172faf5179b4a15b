/*
 * Checks how a V2_program turns into outgoing sysex and back, and how the edit buffer's send paths
 * treat output, display and undo. It uses the ProgramFixture members output, displayed, lastShown,
 * edit(), undo() and image(n). Format_Program_ROM builds a 2346-byte bank/program dump that
 * setSysexDat reads back. Ver2Sysex::editBufferDump builds the 2344-byte edit-buffer form, which
 * Send_Edit, Send_Edit_Program and Send_UNDO put into Declaration_Module::MIDIOutXBuffer and onto
 * the output. Only the first 2046 image bytes are expected to survive either trip, and the last
 * two tests check the image INITIALIZE builds from the parameter table.
 */
#include "ProgramFixture.h"

#include "core/midi/Ver2Sysex.h"
#include "core/midi/ZUZ_Zip.h"
#include "core/model/EditBuffer.h"
#include "core/model/InitialProgram.h"
#include "core/model/Ver_2_Module.h"

namespace {

// Builds a program whose image is exactly the given bytes, so each test starts from a known block
// rather than from the initial program.
V2_program programWith(const QByteArray &image)
{
    V2_program p;
    p.SetData(image);
    return p;
}

QByteArray head(const QByteArray &b, int n) { return b.left(n); }

} // namespace

using DumpTest = ProgramFixture;

TEST_F(DumpTest, ProgramDumpBytesAndLength)
{
    // Bytes 4 and 5 of each expected header are the bank and program numbers; for example bank 7,
    // program 64 gives 0x07 and 0x40. The first four bytes are the same in every case.
    struct Case { int bank, program; QByteArray start; };
    const Case cases[] = {
        {3, 127, QByteArray("\xF0\x01\x2F\x02\x03\x7F", 6)},
        {0, 0, QByteArray("\xF0\x01\x2F\x02\x00\x00", 6)},
        {7, 64, QByteArray("\xF0\x01\x2F\x02\x07\x40", 6)},
    };
    const V2_program p = programWith(image(5));
    for (const auto &c : cases) {
        const QByteArray dump = p.Format_Program_ROM(c.bank, c.program);
        // ASSERT ends this case before head() and back() run on a dump of the wrong size.
        ASSERT_EQ(dump.size(), 2346);
        EXPECT_EQ(head(dump, 6), c.start);
        EXPECT_EQ(quint8(dump.back()), 0xF7);
        // Every byte between the leading 0xF0 and the trailing 0xF7 must stay below 0x80, so the
        // image travels only in 7-bit data bytes.
        for (int i = 1; i < dump.size() - 1; ++i)
            ASSERT_LT(quint8(dump[i]), 0x80) << "data byte " << i;
    }
    EXPECT_TRUE(output.packets().isEmpty()) << "building a dump sends nothing";
}

TEST_F(DumpTest, RoundTripReturnsTheBytesThatTravel)
{
    for (int seed : {0, 1, 0x80, 0xFF}) {
        const V2_program source = programWith(image(seed));
        // The target starts filled with 0x55, so any byte setSysexDat failed to write would show
        // as a mismatch. Only bytes 0–2045 must match, and byte 2047 comes back as 0 whatever the
        // seed held.
        V2_program back = programWith(QByteArray(2048, '\x55'));
        back.setSysexDat(source.Format_Program_ROM(2, 9));
        ASSERT_EQ(back.image().size(), 2048);
        EXPECT_EQ(back.image().left(2046), source.image().left(2046)) << seed;
        EXPECT_EQ(back.byteAt(2047), 0) << seed;

        V2_program viaEdit = programWith(QByteArray(2048, '\x55'));
        // The shorter edit-buffer dump is accepted by the same setSysexDat, and it loads the same
        // 2046 bytes.
        viaEdit.setSysexDat(Ver2Sysex::editBufferDump(source.image()));
        EXPECT_EQ(viaEdit.image().left(2046), source.image().left(2046)) << seed;
    }
}

TEST_F(DumpTest, SetSysexDatIgnoresOtherLengths)
{
    const QByteArray dump = programWith(image(3)).Format_Program_ROM(0, 0);
    // These sizes lie around, but never equal, the 2346-byte and 2344-byte dumps accepted above.
    // Sizes 2347 and 4692 are longer than the dump, so leftJustified pads them with zero bytes;
    // 4692 is two dumps' length. Each size must leave image(9) untouched.
    for (int size : {0, 100, 2343, 2345, 2347, 4692}) {
        V2_program p = programWith(image(9));
        p.setSysexDat(dump.left(size).leftJustified(size, '\0'));
        EXPECT_EQ(p.image(), image(9)) << size;
    }
}

TEST_F(DumpTest, SendEditWithoutCaptionSendsAndShowsButRecordsNothing)
{
    // A null caption means send and show, but add no undo step, so the undo text keeps its plain
    // form.
    edit().Send_Edit(QString());
    EXPECT_EQ(output.bytes(), Ver2Sysex::editBufferDump(image(0)));
    EXPECT_EQ(Declaration_Module::MIDIOutXBuffer().size(), 2344);
    EXPECT_EQ(displayed, 1);
    EXPECT_EQ(undo().undoCount(), 0);
    EXPECT_EQ(undo().UndoText, QStringLiteral("Undo"));
}

TEST_F(DumpTest, SendEditWithCaptionRecordsOneStep)
{
    edit().Send_Edit(QStringLiteral("riffs"));
    EXPECT_EQ(undo().undoCount(), 1);
    EXPECT_EQ(undo().UndoText, QStringLiteral("Undo riffs"));
    // The undo step stores the edit buffer's image as it was when sent.
    EXPECT_EQ(undo().DATA_U, image(0));
    EXPECT_EQ(output.bytes().size(), 2344);
}

TEST_F(DumpTest, SendEditProgramWithoutShowLeavesTheEditBufferButResetsUndo)
{
    // An undo step is added first so the test can see Send_Edit_Program clear it. Both menu texts
    // are cleared with it and then end in a trailing space.
    undo().Add_Data(QStringLiteral("x"));
    const V2_program source = programWith(image(42));
    edit().Send_Edit_Program(source, false);
    EXPECT_EQ(output.bytes(), Ver2Sysex::editBufferDump(image(42)));
    // Without show, the source's bytes go out, but the edit buffer keeps image(0) and nothing is
    // displayed.
    EXPECT_EQ(edit().image(), image(0));
    EXPECT_EQ(displayed, 0);
    EXPECT_EQ(undo().undoCount(), 0);
    EXPECT_EQ(undo().UndoText, QStringLiteral("Can't Undo "));
    EXPECT_EQ(undo().RedoText, QStringLiteral("Can't Redo "));
}

TEST_F(DumpTest, SendEditProgramWithShowCopiesIntoTheEditBuffer)
{
    const V2_program source = programWith(image(42));
    V2_program other = programWith(image(1));
    (void)other.Send_Edit_Program(source, true);   // the object it is called on takes no part
    EXPECT_EQ(edit().image(), image(42));
    // The object the call is made on keeps its own image; only the edit buffer takes the source.
    EXPECT_EQ(other.image(), image(1));
    EXPECT_EQ(lastShown, image(42));
    EXPECT_EQ(output.bytes(), Ver2Sysex::editBufferDump(image(42)));
}

TEST_F(DumpTest, SendEditProgramOfTheEditBufferItself)
{
    undo().Add_Data(QStringLiteral("x"));
    // Source and target are the same object here, so the copy into the edit buffer must cope with
    // the aliasing and still leave image(0).
    edit().Send_Edit_Program(edit(), true);
    EXPECT_EQ(edit().image(), image(0));
    EXPECT_EQ(displayed, 1);
    EXPECT_EQ(undo().undoCount(), 0);
    EXPECT_EQ(output.bytes(), Ver2Sysex::editBufferDump(image(0)));
}

TEST_F(DumpTest, SendUndoTakesTheImageShowsAndSends)
{
    edit().Send_UNDO(image(77));
    EXPECT_EQ(edit().image(), image(77));
    EXPECT_EQ(lastShown, image(77));
    EXPECT_EQ(Declaration_Module::MIDIOutXBuffer(), Ver2Sysex::editBufferDump(image(77)));
    // Unpacking the outgoing buffer with ZUZ_Zip gives back the first 2046 bytes of the undo
    // image.
    EXPECT_EQ(ZUZ_Zip::UnPackData(Declaration_Module::MIDIOutXBuffer()).left(2046), image(77).left(2046));
    EXPECT_EQ(output.bytes(), Declaration_Module::MIDIOutXBuffer());
    // Applying an undo image records no new undo step.
    EXPECT_EQ(undo().undoCount(), 0);
}

TEST_F(DumpTest, SendersStillBuildTheBufferWhenOffline)
{
    // With no output installed there is nowhere to send, yet the buffer is still built and the
    // sound still shown.
    MIDI_Module::setOutput(nullptr);
    edit().Send_Edit(QString());
    EXPECT_EQ(Declaration_Module::MIDIOutXBuffer(), Ver2Sysex::editBufferDump(image(0)));
    EXPECT_EQ(displayed, 1);
}

TEST_F(DumpTest, SelfTestHandsImageAndUnpackedDumpToTheComparison)
{
    V2_program p = programWith(image(0));
    // Tests() returns the two blocks it hands to the comparison: the image first, then the image
    // unpacked from its own dump.
    const QList<QByteArray> compared = p.Tests();
    ASSERT_EQ(compared.size(), 2);
    // For image(0), byte 300 holds 300 mod 256, that is 44, which shows the first block is the
    // image itself.
    EXPECT_EQ(quint8(compared[0][300]), 300 % 256);
    EXPECT_EQ(compared[1].left(2046), compared[0].left(2046));
    EXPECT_EQ(edit().image(), image(0)) << "shown nowhere: the edit buffer stays";
}

TEST_F(DumpTest, TestDataTakesTheBlockAndHandsItToTheComparisonWithoutSending)
{
    V2_program p = programWith(image(0));
    // TestData stores the block as the image and returns it, without sending anything.
    EXPECT_EQ(p.TestData(image(9)), image(9));
    EXPECT_EQ(p.image(), image(9));
    EXPECT_TRUE(output.packets().isEmpty());
}

TEST(InitialProgramTest, PlainPlayableImageFromTheParameterTable)
{
    V2_program p;
    p.INITIALIZE();
    ASSERT_TRUE(p.OK());
    EXPECT_EQ(p.Name(), QByteArray("Basic Program       "));
    EXPECT_EQ(p.LayerNameB(), QByteArray("Basic Program       "));
    EXPECT_EQ(p.Cat(), 0);
    EXPECT_EQ(p.image().mid(1024), p.image().left(1024)) << "layer B equals layer A";
    EXPECT_EQ(p.get_BPM(Layer::A), 120);
    EXPECT_EQ(p.get_CutOff(Layer::A), 164);
    EXPECT_EQ(p.byteAt(48), 127) << "amplifier sustain";
    EXPECT_EQ(p.byteAt(28), 127) << "voice volume";
    EXPECT_FALSE(p.Arp_A_ON());

    // Every parameter lies within its range.
    for (int i = 0; i < 2048; ++i) {
        // Bytes 235–254 hold layer A's name and 1259–1278 layer B's, 1024 bytes further on; text
        // there is not held to a numeric range.
        if (i >= 235 && i <= 254)
            continue;   // name characters
        if (i >= 1259 && i <= 1278)
            continue;
        const QlbVirCont &e = *Ver_2_Module::ParV[i];
        EXPECT_GE(p.byteAt(i), e.Min) << i;
        // qMax makes Min the upper bound for a record whose Max is below its Min, so such a record
        // admits only its Min.
        EXPECT_LE(p.byteAt(i), qMax<qint64>(e.Max, e.Min)) << i;
    }
}

TEST(InitialProgramTest, InitializeCopiesTheImage)
{
    V2_program a;
    a.INITIALIZE();
    // Byte 22 is layer A's cutoff. Changing it in a must not reach b, so INITIALIZE gives each
    // program its own copy of InitialProgram::image().
    a.setByteAt(22, 1);
    V2_program b;
    b.INITIALIZE();
    EXPECT_EQ(b.get_CutOff(Layer::A), 164);
    EXPECT_EQ(InitialProgram::image().size(), 2048);
    EXPECT_EQ(b.image(), InitialProgram::image());
}
