/*
 * Tests V2_program as the owner of one raw image: a 2048-byte block with layer A at 0–1023 and
 * layer B at 1024–2047. Every read and write is bounded by the size the image really has. The copy
 * tests check value semantics on top of implicit sharing: a copy may share storage until either
 * side writes, but neither ever sees the other's writes. imageId() must change on every
 * whole-image replacement and on nothing else, and never repeat within one object. The name and
 * category tests pin the 20-byte name fields at 235 and 1259 and the category byte at 234.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "core/model/ProgramNames.h"
#include "core/model/V2_program.h"

namespace {

// Wraps SetData so each test can start from a given block.
V2_program programOf(const QByteArray &image)
{
    V2_program p;
    p.SetData(image);
    return p;
}

// Byte i holds i mod 256, so any offset can be checked against its own low byte; for example, byte
// 300 holds 44 and byte 1024 holds 0.
QByteArray pattern()
{
    QByteArray b(2048, '\0');
    for (int i = 0; i < b.size(); ++i)
        b[i] = char(i % 256);
    return b;
}

} // namespace

TEST(V2ProgramImage, NewObjectIsNotOkAndAskingWritesNothing)
{
    V2_program p;
    // A default program has no image at all: reads yield empty or 0, and writes are dropped rather
    // than growing a new block.
    EXPECT_FALSE(p.hasImage());
    EXPECT_FALSE(p.OK());
    EXPECT_FALSE(p.hasImage()) << "OK() only reads";
    EXPECT_EQ(p.image().size(), 0);
    EXPECT_EQ(p.byteAt(0), 0);
    p.setByteAt(0, 1);
    p.setBytes(0, "ab");
    EXPECT_FALSE(p.hasImage()) << "a write into a missing image is dropped";
    // SetData with zero bytes marks the image as present, though it is still too short to be OK.
    p.SetData(QByteArray("", 0));
    EXPECT_TRUE(p.hasImage());
    EXPECT_FALSE(p.OK());
}

TEST(V2ProgramImage, OkOnlyForExactly2048Bytes)
{
    for (int size : {0, 2047, 2049, 4096})
        EXPECT_FALSE(programOf(QByteArray(size, 'x')).OK()) << size;
    EXPECT_TRUE(programOf(QByteArray(2048, 'x')).OK());
}

TEST(V2ProgramImage, CopiesNeverShareBytes)
{
    V2_program a = programOf(pattern());

    V2_program b(a);          // copy construction
    V2_program c;
    c = a;                    // copy assignment
    V2_program d;
    d.CopyFrom(a);
    // getData hands out a block that the test then writes through, to show the block is detached
    // from a.
    QByteArray taken = a.getData();
    QByteArray given = pattern();
    V2_program e;
    e.SetData(given);

    a.setByteAt(10, 200);
    taken[11] = char(201);
    given[12] = char(202);
    // b, c and d were taken before a changed, so each still holds pattern byte 10. Likewise a
    // keeps its byte 11 and e its byte 12 after the buffers handed out and in were written.
    for (const V2_program *p : {&b, &c, &d})
        EXPECT_EQ(p->byteAt(10), 10);
    EXPECT_EQ(a.byteAt(11), 11);
    EXPECT_EQ(e.byteAt(12), 12);

    // Writing through the copy leaves the original alone as well.
    b.setByteAt(20, char(99));
    EXPECT_EQ(a.byteAt(20), 20);
    // After its write, b owns separate storage, so the data pointers must differ.
    EXPECT_NE(a.image().constData(), b.image().constData());
}

// Every writer, applied to the original after a copy was taken: the copy keeps its bytes.
TEST(V2ProgramImage, CopyKeepsItsBytesWhateverWritesTheOriginal)
{
    // Each row names a writer, used by SCOPED_TRACE, and the write it performs on the original.
    const struct
    {
        const char *writer;
        std::function<void(V2_program &)> write;
    } cases[] = {
        {"setByteAt", [](V2_program &p) { p.setByteAt(10, 200); }},
        {"setBytes", [](V2_program &p) { p.setBytes(8, QByteArray(4, char(200))); }},
        {"SetData", [](V2_program &p) { p.SetData(QByteArray(2048, char(200))); }},
        {"CopyFrom", [](V2_program &p) { p.CopyFrom(programOf(QByteArray(2048, char(200)))); }},
        {"CopyFromStr", [](V2_program &p) { p.CopyFromStr(QByteArray(2048, char(200))); }},
        {"assignment", [](V2_program &p) { p = programOf(QByteArray(2048, char(200))); }},
        {"SetNameA", [](V2_program &p) { p.SetNameA("Changed"); }},
        {"SetNameB", [](V2_program &p) { p.SetNameB("Changed"); }},
        {"SetCat", [](V2_program &p) { p.SetCat(3); }},
        {"Import_Layer", [](V2_program &p) { p.Import_Layer(Layer::A, QByteArray(1024, char(200)), false); }},
        {"Get_Layer_From", [](V2_program &p) {
             const V2_program other = programOf(QByteArray(2048, char(200)));
             p.Get_Layer_From(&other);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.writer);
        V2_program original = programOf(pattern());
        const QByteArray before = original.image();
        // Three kinds of copy are taken before the write: construction, assignment and the block
        // returned by getData.
        const V2_program constructed(original);
        V2_program assigned;
        assigned = original;
        const QByteArray handed = original.getData();

        c.write(original);

        // This guards the check: a writer that left the bytes as they were would make the three
        // comparisons below pass trivially.
        ASSERT_NE(original.image(), before) << "the writer changed nothing";
        EXPECT_EQ(constructed.image(), before);
        EXPECT_EQ(assigned.image(), before);
        EXPECT_EQ(handed, before);
    }
}

// And the other way round: writing a copy leaves the original alone.
TEST(V2ProgramImage, OriginalKeepsItsBytesWhenACopyIsWritten)
{
    const V2_program original = programOf(pattern());
    V2_program copy = original;
    // Sharing is allowed until a write, so the pointers match here and the copy detaches on its
    // first write.
    EXPECT_EQ(copy.image().constData(), original.image().constData()) << "a copy shares until written";
    copy.setByteAt(1, 99);
    // setBytes at 2000 with 100 bytes writes only 2000–2047, that is 48 bytes, and leaves the size
    // at 2048.
    copy.setBytes(2000, QByteArray(100, char(99)));
    EXPECT_EQ(original.image(), pattern());
    EXPECT_EQ(copy.byteAt(1), 99);
    EXPECT_EQ(copy.image().mid(2000), QByteArray(48, char(99))) << "bytes past the end are dropped";
    EXPECT_EQ(copy.image().size(), 2048);
}

// The undo store tells a new program in the edit buffer from an edited one by imageId().
TEST(V2ProgramImage, ImageIdChangesWithAWholeImageOnly)
{
    // Each row names an operation and whether it must count as a new image.
    const struct
    {
        const char *operation;
        std::function<void(V2_program &)> apply;
        bool newImage;
    } cases[] = {
        {"SetData", [](V2_program &p) { p.SetData(pattern()); }, true},
        {"CopyFrom", [](V2_program &p) { p.CopyFrom(programOf(pattern())); }, true},
        {"CopyFromStr", [](V2_program &p) { p.CopyFromStr(pattern()); }, true},
        {"INITIALIZE", [](V2_program &p) { p.INITIALIZE(); }, true},
        {"setSysexDat", [](V2_program &p) { p.setSysexDat(programOf(pattern()).Format_Program_ROM(0, 1)); }, true},
        {"assignment", [](V2_program &p) { p = programOf(pattern()); }, true},
        {"assignment of a copy of itself", [](V2_program &p) { p = V2_program(p); }, true},
        {"setByteAt", [](V2_program &p) { p.setByteAt(3, 7); }, false},
        {"setBytes", [](V2_program &p) { p.setBytes(3, "abc"); }, false},
        {"SetNameA", [](V2_program &p) { p.SetNameA("Other"); }, false},
        {"SetCat", [](V2_program &p) { p.SetCat(4); }, false},
        {"Import_Layer", [](V2_program &p) { p.Import_Layer(Layer::B, QByteArray(1024, 'q'), false); }, false},
        {"CopyFromStr of a short text", [](V2_program &p) { p.CopyFromStr("short"); }, false},
        {"setSysexDat of a short dump", [](V2_program &p) { p.setSysexDat("short"); }, false},
    };
    // Every row starts from the same zero image, so only the operation decides whether the id
    // moves.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.operation);
        V2_program p = programOf(QByteArray(2048, '\0'));
        const quint64 before = p.imageId();
        c.apply(p);
        // Whole-image replacements must give a new id. In-place edits must keep it, and so must
        // rejected inputs such as a 5-byte CopyFromStr or setSysexDat.
        EXPECT_EQ(p.imageId() != before, c.newImage);
    }
    const V2_program original = programOf(pattern());
    const V2_program copy(original);
    // Copy construction gives the copy a fresh id, which is also why assigning a copy of itself
    // counts as a new image.
    EXPECT_NE(copy.imageId(), original.imageId()) << "a copy is an image of its own";

    // A value never comes back in one object, also when it takes images from objects that
    // went through fewer or more replacements than it did.
    V2_program edit = programOf(QByteArray(2048, '\0'));
    V2_program fresh;
    std::set<quint64> seen{edit.imageId()};
    // Each round replaces the image by data, by a never-touched program and by a program with one
    // replacement. An id taken from a per-object counter or copied from the source would then
    // repeat. Over three rounds, ten distinct ids must be seen.
    for (int round = 0; round < 3; ++round) {
        edit.SetData(pattern());
        EXPECT_TRUE(seen.insert(edit.imageId()).second) << "SetData, round " << round;
        edit = fresh;
        EXPECT_TRUE(seen.insert(edit.imageId()).second) << "assignment of a new program, round " << round;
        edit.CopyFrom(original);
        EXPECT_TRUE(seen.insert(edit.imageId()).second) << "CopyFrom, round " << round;
    }
}

// A block handed in from outside is copied: a view of the caller's buffer would change
// with it, or dangle once the buffer is gone.
TEST(V2ProgramImage, KeepsNoViewOfTheCallersBuffer)
{
    // The same check runs through SetData and through CopyFromStr, each given a fromRawData view
    // of a buffer the test then overwrites.
    for (const bool whole : {false, true}) {
        QByteArray buffer = pattern();
        V2_program p;
        const QByteArray view = QByteArray::fromRawData(buffer.constData(), buffer.size());
        if (whole)
            p.CopyFromStr(view);
        else
            p.SetData(view);
        buffer.fill('x');
        EXPECT_EQ(p.image(), pattern()) << (whole ? "CopyFromStr" : "SetData");
    }
}

TEST(V2ProgramImage, SetBytesWritesTheRangeThatFits)
{
    V2_program p = programOf(QByteArray(16, '.'));
    // Offsets -1 and 16 start outside a 16-byte image, so nothing is written.
    p.setBytes(-1, "x");
    p.setBytes(16, "x");
    EXPECT_EQ(p.image(), QByteArray(16, '.'));
    // Only bytes 14 and 15 exist, so "abc" is cut to "ab".
    p.setBytes(14, "abc");
    EXPECT_EQ(p.image(), QByteArray(14, '.') + "ab");
    // The source is bytes 12–15, "..ab", copied to bytes 0–3.
    p.setBytes(0, p.image().mid(12));
    EXPECT_EQ(p.image(), QByteArray("..ab..........ab"));
    // Source and target overlap here. Writing the image onto itself one byte further on gives "."
    // followed by the first 15 old bytes, so the source must be read as it was before the write.
    p.setBytes(1, p.image());
    EXPECT_EQ(p.image(), QByteArray("...ab..........a"));
}

TEST(V2ProgramImage, CopyFromCopiesOnlyTheImage)
{
    V2_program a = programOf(pattern());
    // These sequencer fields belong to the object, not the image, so CopyFrom must leave b's at 0.
    a.SequencerState_A = 1;
    a.mClockDev[Layer::A] = 5;
    V2_program b;
    b.CopyFrom(a);
    EXPECT_TRUE(b.CompareDATA(a.image()));
    EXPECT_EQ(b.SequencerState_A, 0);
    EXPECT_EQ(b.mClockDev[Layer::A], 0);
}

TEST(V2ProgramImage, CopyFromStrNeedsExactly2048Bytes)
{
    V2_program p = programOf(QByteArray(2048, 'a'));
    // Lengths off by one either way are ignored and keep the old image.
    p.CopyFromStr(QByteArray(2047, 'b'));
    p.CopyFromStr(QByteArray(2049, 'b'));
    EXPECT_EQ(p.image(), QByteArray(2048, 'a'));
    p.CopyFromStr(QByteArray(2048, 'c'));
    EXPECT_EQ(p.image(), QByteArray(2048, 'c'));
}

TEST(V2ProgramImage, BasicProgramIsZerosAndLeavesTheImage)
{
    V2_program p = programOf(pattern());
    // BasicProgram is static and returns zeros; p's pattern stays as it was.
    EXPECT_EQ(V2_program::BasicProgram(), QByteArray(2048, '\0'));
    EXPECT_TRUE(p.CompareDATA(pattern()));
}

TEST(V2ProgramImage, CompareDataFindsAnyDifference)
{
    V2_program p = programOf(pattern());
    EXPECT_TRUE(p.CompareDATA(pattern()));
    // The first and last byte of each layer are flipped one at a time, so a comparison that
    // stopped early or skipped a layer would be caught.
    for (int i : {0, 1023, 1024, 2047}) {
        QByteArray other = pattern();
        other[i] = char(other[i] ^ 1);
        EXPECT_FALSE(p.CompareDATA(other)) << i;
    }
    // A shorter block never compares equal, even though all its bytes match.
    EXPECT_FALSE(p.CompareDATA(pattern().left(2000)));
}

TEST(V2ProgramImage, CompareNameLooksAtTheTwentyNameBytes)
{
    V2_program p = programOf(pattern());
    QByteArray other = pattern();
    other[234] = 1;   // category
    other[255] = 1;   // the byte behind the name
    // Bytes 234 and 255 lie just outside the name field at 235–254, so changing them keeps the
    // names equal.
    EXPECT_TRUE(p.CompareNAME(other));
    other[254] = 'x';
    EXPECT_FALSE(p.CompareNAME(other));
}

TEST(V2ProgramImage, ShortImageNeverReachesPastItsEnd)
{
    // A 240-byte image ends inside layer A's name, so Name returns the 5 bytes 235–239 and layer B
    // data reads as empty or 0.
    V2_program p = programOf(QByteArray(240, '\0'));
    EXPECT_EQ(p.Name(), QByteArray(5, '\0'));
    EXPECT_TRUE(p.LayerNameB().isEmpty());
    // SetNameA writes only the 5 bytes that exist, "Long ", and never grows the image.
    p.SetNameA("Long enough name here");
    EXPECT_EQ(p.image().size(), 240);
    EXPECT_EQ(p.image().mid(235), QByteArray("Long "));
    p.SetNameB("x");
    EXPECT_EQ(p.image().size(), 240);
    EXPECT_EQ(p.get_BPM(Layer::B), 0);
    EXPECT_EQ(p.byteAt(-1), 0);
    p.setByteAt(5000, 1);
    EXPECT_EQ(p.image().size(), 240);
}

// given goes to SetNameA or SetNameB, stored is the 20-byte field read back, and trimmed is what
// trimName returns.
struct NameCase
{
    const char *given;
    const char *stored;
    const char *trimmed;
};

TEST(V2ProgramNames, PaddedAndCutToTwentyBytes)
{
    const NameCase cases[] = {
        {"Bass", "Bass                ", "Bass"},
        {"", "                    ", ""},
        {"Twenty-five characters!!", "Twenty-five characte", "Twenty-five characte"},
        {"Exactly twenty chars", "Exactly twenty chars", "Exactly twenty chars"},
        {"  Pad  ", "  Pad               ", "Pad"},
    };
    // Each case starts from 'z' bytes so any byte written outside the 20-byte field shows up:
    // bytes 234 and 255 around layer A's name, and byte 1279 after layer B's at 1259–1278.
    for (const auto &c : cases) {
        V2_program p = programOf(QByteArray(2048, 'z'));
        p.SetNameA(QByteArray(c.given));
        EXPECT_EQ(p.Name(), QByteArray(c.stored)) << c.given;
        // trimName strips blanks at both ends, so "  Pad  " comes back as "Pad" even though the
        // field keeps the two leading blanks.
        EXPECT_EQ(p.trimName(), QString::fromLatin1(c.trimmed)) << c.given;
        EXPECT_EQ(p.image().mid(1259, 20), QByteArray(20, 'z')) << "layer B name untouched";
        EXPECT_EQ(p.byteAt(234), 'z');
        EXPECT_EQ(p.byteAt(255), 'z');

        V2_program q = programOf(QByteArray(2048, 'z'));
        q.SetNameB(QByteArray(c.given));
        EXPECT_EQ(q.LayerNameB(), QByteArray(c.stored)) << c.given;
        EXPECT_EQ(q.image().mid(235, 20), QByteArray(20, 'z')) << "layer A name untouched";
        EXPECT_EQ(q.byteAt(1279), 'z');
    }
}

TEST(V2ProgramNames, ACutNeverSplitsACharacter)
{
    // A character that byte 20 would split is left out whole, and blanks take its place.
    const QString a19 = QString(19, QLatin1Char('a'));
    // Each row gives a QString and the 20 bytes it must leave once encoded as UTF-8 and cut.
    const struct
    {
        QString given;
        QByteArray stored;
    } cases[] = {
        {a19 + QStringLiteral("\u00e9"), QByteArray(19, 'a') + ' '},                       // bytes 19-20
        {a19.left(18) + QStringLiteral("\u00e9"), QByteArray(18, 'a') + "\xC3\xA9"},    // bytes 18-19: fits
        {a19 + QStringLiteral("a\u00e9"), QByteArray(20, 'a')},                           // starts at 20
        {a19.left(18) + QStringLiteral("\u20ac"), QByteArray(18, 'a') + "  "},             // three bytes, 18-20
        {a19.left(17) + QStringLiteral("\u20ac"), QByteArray(17, 'a') + "\xE2\x82\xAC"}, // 17-19: fits
        {a19.left(17) + QStringLiteral("\U0001F3B9"), QByteArray(17, 'a') + "   "},       // four bytes, 17-20
        {QStringLiteral("\u00e9").repeated(11), QByteArray("\xC3\xA9").repeated(10)},     // 22 bytes
        {QStringLiteral("x") + QStringLiteral("\u00e9").repeated(10), "x" + QByteArray("\xC3\xA9").repeated(9) + ' '},
    };
    // Take "x" followed by ten é: x and nine é fill bytes 0–18, and the tenth é would take 19–20.
    // It is therefore dropped, and byte 19 becomes a blank.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        // This guards the table itself: every expected field is exactly 20 bytes.
        ASSERT_EQ(c.stored.size(), 20);
        V2_program p = programOf(QByteArray(2048, '\0'));
        p.SetNameA(c.given);
        EXPECT_EQ(p.Name(), c.stored);
        p.SetNameB(c.given);
        EXPECT_EQ(p.LayerNameB(), c.stored);
        // fitName on the encoded bytes gives the same field as both setters.
        EXPECT_EQ(ProgramNames::fitName(c.given.toUtf8()), c.stored);
    }
    // Bytes that are not UTF-8 are cut at byte 20 as they stand.
    const QByteArray raw = QByteArray(19, 'b') + "\x80\x80\x80";
    // Here 19 'b' followed by three 0x80 bytes is cut to 19 'b' and one 0x80.
    EXPECT_EQ(ProgramNames::fitName(raw), raw.left(20));
}

TEST(V2ProgramCategory, ValuesAbove25CountAsZero)
{
    struct Case { qint64 set; int stored; };
    // -1 and every value above 25 store 0, while 0 through 25 are kept. Byte 234 starts at 9, so a
    // SetCat that wrote nothing would show.
    const Case setCases[] = {{0, 0}, {7, 7}, {25, 25}, {26, 0}, {30, 0}, {255, 0}, {1000, 0}, {-1, 0}};
    for (const auto &c : setCases) {
        V2_program p = programOf(QByteArray(2048, '\0'));
        p.setByteAt(234, 9);
        p.SetCat(c.set);
        EXPECT_EQ(p.byteAt(234), c.stored) << c.set;
    }
    const int readCases[][2] = {{0, 0}, {25, 25}, {26, 0}, {40, 0}, {255, 0}};
    for (const auto &c : readCases) {
        V2_program p = programOf(QByteArray(2048, '\0'));
        // Reading Cat also repairs the byte: 40 reads as 0 and leaves 0 in byte 234.
        p.setByteAt(234, c[0]);
        EXPECT_EQ(p.Cat(), c[1]) << c[0];
        EXPECT_EQ(p.byteAt(234), c[1]) << "Cat writes a bad category back as 0";
    }
}

TEST(V2ProgramCategory, CategoryNameComesFromTheLibrary)
{
    V2_program p = programOf(QByteArray(2048, '\0'));
    p.setByteAt(234, 40);
    // With no provider installed the name is empty. Byte 40 is out of range, so once a provider is
    // set, Cat passes it 0.
    EXPECT_TRUE(p.Category().isEmpty()) << "no library yet";
    V2_program::setCategoryNameProvider([](qint64 cat) { return QStringLiteral("Cat %1").arg(cat); });
    EXPECT_EQ(p.Category(), QStringLiteral("Cat 0"));
    p.SetCat(12);
    EXPECT_EQ(p.Category(), QStringLiteral("Cat 12"));
    // The provider is static, so it is cleared again for later tests.
    V2_program::setCategoryNameProvider(nullptr);
}
