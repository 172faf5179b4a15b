/*
 * Tests the 7-bit packing of program images, the hex display of messages, and the Ver2Sysex
 * builders and parsers. From the worked examples, PackData turns each seven image bytes into
 * eight. The leading byte's bit i holds image byte i's top bit, and the seven bytes that follow
 * hold the low bits. A 2048-byte image is 292 such groups (2336 bytes) plus a three-byte final
 * group, 2339 bytes in all. UnPackData picks the packed data out of a framed message by its length
 * alone. The builders frame that data with a head and an F7, and the parsers accept only exact
 * lengths.
 */
#include "core/app/Declarations.h"
#include "core/midi/SysexHex.h"
#include "core/midi/Ver2Sysex.h"
#include "core/midi/ZUZ_Zip.h"
#include "core/model/ProgramLayout.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

QByteArray hex(const char *text)
{
    // Turns a string of hex digits into bytes, two digits per byte.
    return QByteArray::fromHex(text);
}

// The fixed seed makes every run produce the same image.
QByteArray randomImage(quint32 seed)
{
    QRandomGenerator rng(seed);
    QByteArray image(ProgramLayout::ImageSize, '\0');
    for (char &c : image)
        c = char(rng.bounded(256));
    return image;
}

// Frames packed program data the way the instrument does, with free choice of the other bytes.
QByteArray frame(const QByteArray &head, const QByteArray &packed, const QByteArray &tail = hex("f7"))
{
    // Puts head, then packed data, then tail, with no checks, so tests can build frames of any
    // length or content.
    return head + packed + tail;
}

bool allBelow80(const QByteArray &b)
{
    // The quint8 cast matters: where char is signed, 0x85 would be negative and so always below
    // 0x80.
    return std::all_of(b.begin(), b.end(), [](char c) { return quint8(c) < 0x80; });
}

// Every size but 2048 packs to nothing. The empty result still passes allBelow80 because it holds
// no bytes.
TEST(PackData, OnlyA2048ByteImagePacks)
{
    const struct
    {
        int size;
        int packedSize;
    } cases[] = {{0, 0}, {7, 0}, {2047, 0}, {2048, 2339}, {2049, 0}, {4096, 0}};
    for (const auto &c : cases) {
        const QByteArray packed = ZUZ_Zip::PackData(QByteArray(c.size, char(0xFF)));
        EXPECT_EQ(packed.size(), c.packedSize) << c.size;
        EXPECT_TRUE(allBelow80(packed)) << c.size;
    }
}

struct PackCase
{
    const char *name;
    QByteArray image;
    // Expected packed bytes at given offsets.
    qsizetype offset;
    QByteArray expected;
};

// Builds a full-size image of fill bytes with bytes written in at offset.
QByteArray imageWith(qsizetype offset, const QByteArray &bytes, char fill = 0)
{
    QByteArray image(ProgramLayout::ImageSize, fill);
    image.replace(offset, bytes.size(), bytes);
    return image;
}

// Image group k starts at 7k and its packed group at 8k, so the group at 700 lands at 800. In the
// first case, 90, 80 and FF at positions 0, 3 and 5 give the leading byte 29, and the data bytes
// are the image bytes with their top bit cleared. The final four image bytes 81 02 C3 F4 pack to
// 05 01 02. The flags for bytes 0 and 2 give 05, F4's top bit is not kept, and only the first two
// low parts follow.
TEST(PackData, WorkedExamples)
{
    const PackCase cases[] = {
        {"one group", imageWith(0, hex("90057f8000ff41")), 0, hex("2910057f00007f41")},
        {"a later group", imageWith(7 * 100, hex("90057f8000ff41")), 8 * 100, hex("2910057f00007f41")},
        {"final group", imageWith(2044, hex("8102c3f4")), 2336, hex("050102")},
        {"all zero", QByteArray(2048, '\0'), 0, QByteArray(2339, '\0')},
        {"all FF, full groups", QByteArray(2048, char(0xFF)), 0, QByteArray(2336, char(0x7F))},
        {"all FF, final group", QByteArray(2048, char(0xFF)), 2336, hex("077f7f")},
    };
    for (const PackCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray packed = ZUZ_Zip::PackData(c.image);
        ASSERT_EQ(packed.size(), 2339);
        EXPECT_EQ(packed.mid(c.offset, c.expected.size()).toHex(' '), c.expected.toHex(' '));
    }
}

TEST(UnPackData, WorkedExamplesComeBack)
{
    const struct
    {
        const char *name;
        QByteArray image;
        qsizetype offset;
        QByteArray expected;
    } cases[] = {
        {"one group", imageWith(0, hex("90057f8000ff41")), 0, hex("90057f8000ff41")},
        {"final group", imageWith(2044, hex("8102c3f4")), 2044, hex("81028000")},
        {"all FF tail", QByteArray(2048, char(0xFF)), 2044, hex("ffff8000")},
    };
    // The 2344-byte frame with head F0 01 2F 03 is the length UnPackData reads.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray dump = frame(hex("f0012f03"), ZUZ_Zip::PackData(c.image));
        const QByteArray image = ZUZ_Zip::UnPackData(dump);
        ASSERT_EQ(image.size(), 2048);
        // The final group comes back as 81 02 80 00. Byte 2046 keeps only its top bit, and byte
        // 2047 comes back as zero.
        EXPECT_EQ(image.mid(c.offset, c.expected.size()).toHex(' '), c.expected.toHex(' '));
    }
}

// Random images show the loss is limited to those last two bytes, as the final group predicts.
TEST(UnPackData, RoundTripKeepsAllButTheLastTwoBytes)
{
    for (quint32 seed : {1u, 2u, 3u, 99u}) {
        SCOPED_TRACE(seed);
        const QByteArray image = randomImage(seed);
        const QByteArray back = ZUZ_Zip::UnPackData(Ver2Sysex::editBufferDump(image));
        ASSERT_EQ(back.size(), 2048);
        EXPECT_EQ(back.left(2046), image.left(2046));
        EXPECT_EQ(quint8(back[2046]), quint8(image[2046]) & 0x80);
        EXPECT_EQ(quint8(back[2047]), 0);
    }
}

// Frames of 2344 bytes (4-byte head) and 2346 bytes (6-byte head) both decode the same, whatever
// their head and last byte hold.
TEST(UnPackData, PicksThePackedDataByLengthAlone)
{
    const QByteArray packed = ZUZ_Zip::PackData(randomImage(7));
    const QByteArray expected = ZUZ_Zip::UnPackData(frame(hex("f0012f03"), packed));
    ASSERT_EQ(expected.size(), 2048);
    const struct
    {
        const char *name;
        QByteArray message;
    } same[] = {
        {"program dump", frame(hex("f0012f020211"), packed)},
        {"other bank and program", frame(hex("f0012f02077f"), packed)},
        {"wrong header", frame(hex("00000003"), packed)},
        {"wrong command", frame(hex("f0012f0f"), packed)},
        {"no closing F7", frame(hex("f0012f03"), packed, hex("00"))},
        {"program dump, wrong everything", frame(hex("000000000000"), packed, hex("55"))},
    };
    for (const auto &c : same)
        EXPECT_EQ(ZUZ_Zip::UnPackData(c.message), expected) << c.name;
}

// Each length other than 2344 or 2346 decodes to nothing; the trailing comments give the odd
// lengths.
TEST(UnPackData, OtherLengthsGiveNothing)
{
    const QByteArray packed = ZUZ_Zip::PackData(randomImage(5));
    const QByteArray cases[] = {
        {},
        hex("f0012f03f7"),
        packed,
        frame(hex("f0012f"), packed),           // 2343
        frame(hex("f0012f0200"), packed),       // 2345
        frame(hex("f0012f0300"), packed),       // 2345
        frame(hex("f0012f02000000"), packed),   // 2347
        frame(hex("f0012f0200"), packed + packed),
    };
    for (const QByteArray &m : cases)
        EXPECT_TRUE(ZUZ_Zip::UnPackData(m).isEmpty()) << m.size();
}

// Packed data read from files may hold bytes of 80 or more; no image byte may wrap around.
TEST(UnPackData, FileDataAbove7FNeverOverflows)
{
    const struct
    {
        const char *name;
        QByteArray group;   // one full group: leading byte + 7 data bytes
        QByteArray expected;
    } cases[] = {
        {"flagged data byte 85", hex("0185000000000000"), hex("85000000000000")},
        {"unflagged data byte 85", hex("0085000000000000"), hex("85000000000000")},
        {"flagged FF", hex("7fffffffffffffff"), hex("ffffffffffffff")},
        {"leading 80 flags all seven", hex("8001020304050607"), hex("81828384858687")},
        {"leading FF on FF data", hex("ffffffffffffffff"), hex("ffffffffffffff")},
        {"leading C1 flags all seven", hex("c100000000000000"), hex("80808080808080")},
    };
    // The group is written at packed offset 24, group 3, so it decodes into image bytes 21 to 27.
    // The results show a data byte keeps its own top bit, and a flag ORs into it rather than
    // adding to it. A leading byte of 80 or more flags all seven bytes.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray packed(2339, '\0');
        packed.replace(8 * 3, 8, c.group);
        const QByteArray image = ZUZ_Zip::UnPackData(frame(hex("f0012f03"), packed));
        ASSERT_EQ(image.size(), 2048);
        EXPECT_EQ(image.mid(7 * 3, 7).toHex(' '), c.expected.toHex(' '));
        EXPECT_EQ(image.left(21), QByteArray(21, '\0'));
        EXPECT_EQ(image.mid(28), QByteArray(2048 - 28, '\0'));
    }
}

TEST(UnPackData, FinalGroupBitsOfFileData)
{
    const struct
    {
        quint8 lead;
        QByteArray expected; // image bytes 2044-2047
    } cases[] = {
        {0x00, hex("00000000")}, {0x01, hex("80000000")}, {0x02, hex("00800000")},
        {0x04, hex("00008000")}, {0x08, hex("00000080")}, {0x70, hex("00000000")},
        {0x80, hex("80808080")},
    };
    // Bits 0 to 3 of the final group's leading byte give 80 to image bytes 2044 to 2047. Bits 4 to
    // 6 are ignored, and a lead of 80 sets all four.
    for (const auto &c : cases) {
        QByteArray packed(2339, '\0');
        packed[2336] = char(c.lead);
        const QByteArray image = ZUZ_Zip::UnPackData(frame(hex("f0012f03"), packed));
        ASSERT_EQ(image.size(), 2048);
        EXPECT_EQ(image.mid(2044).toHex(' '), c.expected.toHex(' ')) << int(c.lead);
    }
}

TEST(DisplayExcl, UpperCaseHexWithoutLeadingZeros)
{
    const struct
    {
        QByteArray message;
        const char *text;
    } cases[] = {
        {hex("f0012f03f7"), "F0 1 2F 3 F7"},
        {{}, ""},
        {hex("00"), "0"},
        {hex("0aff10"), "A FF 10"},
    };
    // Each byte is written in upper-case hex without a leading zero, and bytes are joined by
    // single spaces; an empty message gives empty text.
    for (const auto &c : cases)
        EXPECT_EQ(ZUZ_MIDI_Module::Display_Excl(c.message), QString::fromLatin1(c.text));
}

TEST(Ver2Sysex, RequestsAndHeader)
{
    EXPECT_EQ(Declarations::QHEAD, hex("f0012f"));
    const struct
    {
        QByteArray built;
        QByteArray expected;
    } cases[] = {
        {Ver2Sysex::programRequest(2, 17), hex("f0012f050211f7")},
        {Ver2Sysex::programRequest(7, 127), hex("f0012f05077ff7")},
        {Ver2Sysex::editBufferRequest(), hex("f0012f06f7")},
        {Ver2Sysex::globalRequest(), hex("f0012f0ef7")},
    };
    // Requests are QHEAD, a command byte (05 program, 06 edit buffer, 0E global), then any bank
    // and program bytes, and F7.
    for (const auto &c : cases)
        EXPECT_EQ(c.built.toHex(' '), c.expected.toHex(' '));
}

TEST(Ver2Sysex, DumpsFrameThePackedImage)
{
    const QByteArray image = randomImage(11);
    const QByteArray packed = ZUZ_Zip::PackData(image);

    const QByteArray program = Ver2Sysex::programDump(2, 17, image);
    // A program dump is the 6-byte head F0 01 2F 02 bank program, 2339 packed bytes and F7, 2346
    // in all. An edit-buffer dump has the 4-byte head and is 2344 bytes.
    ASSERT_EQ(program.size(), 2346);
    EXPECT_EQ(program.left(6), hex("f0012f020211"));
    EXPECT_EQ(program.mid(6, 2339), packed);
    EXPECT_EQ(program.right(1), hex("f7"));

    const QByteArray edit = Ver2Sysex::editBufferDump(image);
    ASSERT_EQ(edit.size(), 2344);
    EXPECT_EQ(edit.left(4), hex("f0012f03"));
    EXPECT_EQ(edit.mid(4, 2339), packed);
    EXPECT_EQ(edit.right(1), hex("f7"));

    // An image of the wrong size carries no packed data.
    EXPECT_EQ(Ver2Sysex::programDump(1, 2, QByteArray(100, 0)), hex("f0012f020102f7"));
    EXPECT_EQ(Ver2Sysex::editBufferDump({}), hex("f0012f03f7"));
}

TEST(Ver2Sysex, ReceivedDumpsAreTakenByExactLength)
{
    const QByteArray image = randomImage(12);
    const QByteArray program = Ver2Sysex::programDump(5, 100, image);
    const auto parsed = Ver2Sysex::parseProgramDump(program);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->bank, 5);
    EXPECT_EQ(parsed->program, 100);
    EXPECT_EQ(parsed->image, ZUZ_Zip::UnPackData(program));
    // Both parsers take only their own exact length: one byte short, one byte over, or the other
    // dump's length are all refused.
    EXPECT_FALSE(Ver2Sysex::parseProgramDump(program.left(2345)));
    EXPECT_FALSE(Ver2Sysex::parseProgramDump(Ver2Sysex::editBufferDump(image)));

    const QByteArray edit = Ver2Sysex::editBufferDump(image);
    const auto editImage = Ver2Sysex::parseEditBufferDump(edit);
    ASSERT_TRUE(editImage.has_value());
    EXPECT_EQ(editImage->left(2046), image.left(2046));
    EXPECT_FALSE(Ver2Sysex::parseEditBufferDump(program));
    EXPECT_FALSE(Ver2Sysex::parseEditBufferDump(edit + hex("f7")));
}

TEST(Ver2Sysex, CommandByte)
{
    // The command is the byte at index 3; fewer than four bytes give -1.
    EXPECT_EQ(Ver2Sysex::command(hex("f0012f0f0102f7")), 0x0F);
    EXPECT_EQ(Ver2Sysex::command(hex("f0012f02")), 0x02);
    EXPECT_EQ(Ver2Sysex::command(hex("f0012f")), -1);
    EXPECT_EQ(Ver2Sysex::command({}), -1);
}

TEST(Ver2Sysex, GlobalDumpValues)
{
    // Gives the bytes between the four-byte head and the closing F7. A message with nothing there,
    // or only the head, gives nothing.
    EXPECT_EQ(Ver2Sysex::globalDumpValues(hex("f0012f0f010203f7")), hex("010203"));
    EXPECT_EQ(Ver2Sysex::globalDumpValues(hex("f0012f0f05f7")), hex("05"));
    EXPECT_TRUE(Ver2Sysex::globalDumpValues(hex("f0012f0ff7")).isEmpty());
    EXPECT_TRUE(Ver2Sysex::globalDumpValues(hex("f0012f0f")).isEmpty());
    EXPECT_TRUE(Ver2Sysex::globalDumpValues({}).isEmpty());
}

TEST(Ver2Sysex, IdentityReply)
{
    const struct
    {
        const char *name;
        QByteArray message;
        bool valid;
        Ver2Sysex::IdentityReply expected;
    } cases[] = {
        {"keyboard", hex("f07e7f0602012f00000021030100f7"),
         true, {0x2F, 2, 1, 1, 3}},
        {"module", hex("f07e000602014c000000a50f0200f7"), true, {0x4C, 10, 5, 2, 15}},
        {"other device", hex("f07e1006020155000000100000"), true, {0x55, 1, 0, 0, 0}},
        {"13 bytes are enough", hex("f07e7f0602012f000000210301"), true, {0x2F, 2, 1, 1, 3}},
        {"too short", hex("f07e7f0602012f0000002103"), false, {}},
        {"not universal", hex("f0012f0602012f00000021030100f7"), false, {}},
        {"not general information", hex("f07e7f0702012f00000021030100f7"), false, {}},
    };
    // Byte 1 must be 7E and byte 3 must be 06, while the device byte at index 2 may be anything,
    // and 13 bytes are the minimum. Byte 6 is the family. Byte 10 holds the main version, major in
    // the high nibble and minor in the low. Byte 12 is the voice major and byte 11 the voice
    // minor. For the keyboard reply, 21, 03, 01 give main 2.1 and voice 1.3.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto reply = Ver2Sysex::parseIdentityReply(c.message);
        ASSERT_EQ(reply.has_value(), c.valid);
        if (!reply)
            continue;
        EXPECT_EQ(reply->family, c.expected.family);
        EXPECT_EQ(reply->mainMajor, c.expected.mainMajor);
        EXPECT_EQ(reply->mainMinor, c.expected.mainMinor);
        EXPECT_EQ(reply->voiceMajor, c.expected.voiceMajor);
        EXPECT_EQ(reply->voiceMinor, c.expected.voiceMinor);
    }
    // Only the first four bytes are checked: F0 7E, any device byte, then 06.
    EXPECT_TRUE(Ver2Sysex::isIdentityReply(hex("f07e7f06")));
    EXPECT_FALSE(Ver2Sysex::isIdentityReply(hex("f07e7f")));
}

} // namespace
