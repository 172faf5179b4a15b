/*
 * Tests the frame helpers that put a payload between start and end markers and take it back out.
 * They cover the plain delimiter search, the all-banks frame that must hold exactly one payload of
 * AllBanksBytes, and the program-list frame. That frame is read as whole images, with a flag that
 * says whether the text was exactly one frame. Payloads use fixed byte patterns, and several cases
 * plant an end marker inside a payload to show that the frame readers, unlike the plain search, do
 * not stop at it.
 */
#include <gtest/gtest.h>

#include "core/files/ZUZ_FileL_Module_Frames.h"
#include "core/model/ProgramLayout.h"

using namespace ZUZ_FileL_Module;

namespace {

// One program image filled with a single byte, so the images a, b and c can be told apart after a
// round trip.
QByteArray image(char fill) { return QByteArray(ProgramLayout::ImageSize, fill); }

// Builds a payload whose bytes follow their position: byte i is i*7 mod 251. Byte 40, for example,
// is 280 mod 251 = 29. A shifted or cut payload therefore never equals the original.
QByteArray payloadOf(qsizetype size)
{
    QByteArray p(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        p[i] = char(i * 7 % 251);
    return p;
}

// One search row: the delimiters, the text to search and the bytes the search must return, with an
// empty result meaning no frame was found.
struct SearchCase
{
    const char *what;
    QByteArray start;
    QByteArray end;
    QByteArray text;
    QByteArray expected;
};

} // namespace

// The table fixes the search rules. The first start marker opens the frame, and a later end marker
// closes it. An end marker lying within the first 14 bytes of the text is passed over. Empty input
// or empty delimiters give an empty result.
TEST(DelimiterSearch, FindsTheBytesBetweenTheDelimiters)
{
    const QByteArray body("0123456789abcdef");
    const QByteArray f0("\xF0", 1);
    const QByteArray f7("\xF7", 1);
    const SearchCase cases[] = {
        {"plain frame", DataStart, DataEnd, DataStart + body + DataEnd, body},
        {"leading and trailing bytes", DataStart, DataEnd, "junk" + DataStart + body + DataEnd + "tail", body},
        {"two frames give the first", DataStart, DataEnd, DataStart + "first" + DataEnd + DataStart + "second" + DataEnd,
         "first"},
        {"no start", DataStart, DataEnd, body + DataEnd, {}},
        {"no end", DataStart, DataEnd, DataStart + body, {}},
        {"end before start", DataStart, DataEnd, "0123456789abcdef" + DataEnd + DataStart + body, {}},
        {"only end within the first 14 bytes", LibrStart, LibrEnd, "x" + LibrEnd + LibrStart + body, {}},
        {"end at the very start ignored, later one used", DataStart, DataEnd, DataEnd + DataStart + body + DataEnd, body},
        {"markers back to back", LibrStart, LibrEnd, LibrStart + LibrEnd, {}},
        {"one-byte delimiters", f0, f7, QByteArray("ab") + f0 + body + f7, body},
        {"one-byte end within the first 14 bytes", f0, f7, f0 + QByteArray("abc") + f7 + QByteArray(20, 'z') + f7,
         QByteArray("abc") + f7 + QByteArray(20, 'z')},
        {"empty text", DataStart, DataEnd, {}, {}},
        {"empty delimiters", {}, {}, body, {}},
    };
    // The row's label is streamed into the failure message, so a failing row is named.
    for (const SearchCase &c : cases)
        EXPECT_EQ(GET_DATA_FROM_FILE(c.start, c.end, c.text), c.expected) << c.what;
}

// AllBanksPayload returns the payload only when it is exactly AllBanksBytes long and sits in a
// complete frame. Any other size, or a frame with its first or last byte cut, gives an empty
// array.
TEST(AllBanksFrame, AcceptsExactlyOneCompletePayload)
{
    const QByteArray payload = payloadOf(AllBanksBytes);
    // The frame adds both markers around the payload, and its size must equal AllBanksFrameBytes.
    const QByteArray frame = AllBanksFrame(payload);
    ASSERT_EQ(frame.size(), AllBanksFrameBytes);
    EXPECT_EQ(AllBanksPayload(frame), payload);
    EXPECT_EQ(AllBanksPayload("lead" + frame + "trail"), payload);
    // A start marker in the leading bytes does not hide the frame behind it.
    EXPECT_EQ(AllBanksPayload(DataStart + "x" + frame), payload);
    // Two frames: the first.
    const QByteArray other = payloadOf(AllBanksBytes).replace(0, 3, "abc");
    // Two frames in a row: the first one's payload, which differs in its first three bytes, must
    // come back.
    EXPECT_EQ(AllBanksPayload(AllBanksFrame(other) + frame), other);

    // One byte short, one byte long, empty and a single bank's size are all rejected, even though
    // each is correctly framed.
    for (qsizetype size : {AllBanksBytes - 1, AllBanksBytes + 1, qsizetype(0), BankBytes})
        EXPECT_TRUE(AllBanksPayload(AllBanksFrame(payloadOf(size))).isEmpty()) << size;
    EXPECT_TRUE(AllBanksPayload(frame.left(frame.size() - 1)).isEmpty());
    EXPECT_TRUE(AllBanksPayload(frame.mid(1)).isEmpty());
    EXPECT_TRUE(AllBanksPayload(QByteArray()).isEmpty());
}

// The plain search stops at the first end marker it meets, but the all-banks reader must still
// return the full payload.
TEST(AllBanksFrame, AProgramThatSpellsTheEndMarkerDoesNotCutThePayload)
{
    QByteArray payload = payloadOf(AllBanksBytes);
    // Program 5 of bank 1 is named "<VER2____Data".
    payload.replace(BankBytes + 5 * ProgramLayout::ImageSize + 235, DataEnd.size(), DataEnd);
    // A start marker is also planted at byte 7 of the payload, so both markers appear inside the
    // data.
    payload.replace(7, DataStart.size(), DataStart);
    const QByteArray frame = AllBanksFrame(payload);
    // Proves the planted end marker does cut a plain search short, which gives the next check its
    // point.
    EXPECT_NE(GET_DATA_FROM_FILE(DataStart, DataEnd, frame).size(), AllBanksBytes);
    EXPECT_EQ(AllBanksPayload(frame), payload);
}

// ProgramListPayload sets whole only when the text is one complete frame with nothing before or
// after it. ProgramListImages splits a payload into whole images.
TEST(ProgramListFrame, ReadsWholeRecords)
{
    const QList<QByteArray> three{image('a'), image('b'), image('c')};
    bool whole = false;

    const QByteArray frame = ProgramListFrame(three);
    // The 26 bytes are the two markers, since the empty frame below is 26 bytes long.
    ASSERT_EQ(frame.size(), 26 + 3 * ProgramLayout::ImageSize);
    EXPECT_EQ(ProgramListImages(ProgramListPayload(frame, &whole)), three);
    EXPECT_TRUE(whole);

    // An empty list still makes a complete frame: its payload is empty but whole is true.
    const QByteArray empty = ProgramListFrame({});
    ASSERT_EQ(empty.size(), 26);
    EXPECT_TRUE(ProgramListPayload(empty, &whole).isEmpty());
    EXPECT_TRUE(whole);

    // The library's file: category blocks follow the frame.
    EXPECT_EQ(ProgramListImages(ProgramListPayload(frame + "Category blocks", &whole)), three);
    EXPECT_FALSE(whole);
    // Leading bytes are skipped when finding the frame, but they make the text more than one
    // frame, so whole is false.
    EXPECT_EQ(ProgramListImages(ProgramListPayload("lead" + frame, &whole)), three);
    EXPECT_FALSE(whole);

    // A record that holds the end marker.
    QList<QByteArray> named = three;
    // The end marker is written into the middle record at offset 235, yet the list still reads
    // back unchanged and whole.
    named[1].replace(235, LibrEnd.size(), LibrEnd);
    EXPECT_EQ(ProgramListImages(ProgramListPayload(ProgramListFrame(named), &whole)), named);
    EXPECT_TRUE(whole);

    // A payload of 5000 bytes: two records, the rest ignored; not a whole frame.
    const QByteArray odd = LibrStart + QByteArray(5000, 'q') + LibrEnd;
    // Only whole images are taken, so the 5000-byte payload yields the two that fit and drops the
    // rest. Because the payload is not a whole number of images, whole is false.
    const QList<QByteArray> two = ProgramListImages(ProgramListPayload(odd, &whole));
    EXPECT_EQ(two.size(), 2);
    EXPECT_FALSE(whole);

    // Without its last byte the frame has no end marker, so nothing is returned.
    EXPECT_TRUE(ProgramListPayload(frame.left(frame.size() - 1), &whole).isEmpty());
    EXPECT_FALSE(whole);
    // Text with no markers at all gives an empty payload and whole false.
    EXPECT_TRUE(ProgramListPayload(QByteArray(3000, 'x'), &whole).isEmpty());
    EXPECT_FALSE(whole);
}

// The end marker is placed at the start of the first, second or last record, or inside a name, and
// the list must still come back with all three records.
TEST(ProgramListFrame, RecordsThatSpellTheEndMarkerStayInTheList)
{
    struct Case
    {
        const char *name;
        // Index 0 to 2 in the three-image list.
        int record;         // the record that holds the marker
        qsizetype at;       // where in that record
        // Bytes appended after the frame; when present they make whole false.
        QByteArray trailer; // bytes behind the frame
        bool whole;
    };
    const Case cases[] = {
        {"second record begins with the marker", 1, 0, {}, true},
        {"first record begins with the marker", 0, 0, {}, true},
        {"last record begins with the marker", 2, 0, {}, true},
        {"marker in the name of the second record", 1, 235, {}, true},
        {"second record begins with the marker, category blocks follow", 1, 0, "Category blocks", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<QByteArray> three{image('a'), image('b'), image('c')};
        three[c.record].replace(c.at, LibrEnd.size(), LibrEnd);
        // Starts whole at the opposite of the expected value, so the check proves the call wrote
        // it.
        bool whole = !c.whole;
        EXPECT_EQ(ProgramListImages(ProgramListPayload(ProgramListFrame(three) + c.trailer, &whole)), three);
        EXPECT_EQ(whole, c.whole);
    }
}
