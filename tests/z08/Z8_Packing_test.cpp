// Packing of '08 program images into the 7-bit data of a dump, and back.
#include <gtest/gtest.h>

#include "z08/Z8_MIDI_MOdule.h"
#include "z08/Z8_program.h"

#include <QRandomGenerator>

namespace {

QByteArray byteList(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

// Fixed seeds make the random images the same on every run.
QByteArray randomImage(int size, quint32 seed)
{
    QRandomGenerator gen(seed);
    QByteArray image(size, '\0');
    for (int i = 0; i < size; ++i)
        image[i] = char(gen.bounded(256));
    return image;
}

} // namespace

// Changing a returned header does not reach the next call, so callers may alter what they get
// back.
TEST(Z8Packing, HeaderIsMadeAnewEachCall)
{
    EXPECT_EQ(Z8_MIDI_MOdule::Z8_QHEAD(), byteList({0xF0, 0x01, 0x23}));
    QByteArray first = Z8_MIDI_MOdule::Z8_QHEAD();
    first[0] = 'x';
    EXPECT_EQ(Z8_MIDI_MOdule::Z8_QHEAD(), byteList({0xF0, 0x01, 0x23}));
}

TEST(Z8Packing, WorkedExampleGroup)
{
    // 00 81 7F FF 10 80 05 pack into 2A 00 01 7F 7F 10 00 05.
    QByteArray image(400, '\0');
    const QByteArray seven = byteList({0x00, 0x81, 0x7F, 0xFF, 0x10, 0x80, 0x05});
    image.replace(0, 7, seven);
    const QByteArray packed = Z8_MIDI_MOdule::Z8_PackData(image);
    ASSERT_EQ(packed.size(), 439);
    // The first packed byte holds the top bit of each of the next seven image bytes, bit i for
    // byte i (bits 1, 3 and 5 give 2A); the seven bytes that follow are the image bytes' low seven
    // bits.
    EXPECT_EQ(packed.left(8), byteList({0x2A, 0x00, 0x01, 0x7F, 0x7F, 0x10, 0x00, 0x05}));
    const QByteArray back = Z8_program::UnPackData_Z8(packed);
    ASSERT_EQ(back.size(), 400);
    EXPECT_EQ(back.left(7), seven);
}

TEST(Z8Packing, WorkedExampleLastGroup)
{
    // Bytes 378-384 = 90 00 00 00 00 01 00 pack to 01 10 00 00 00 00 01 at 432-438.
    QByteArray image(400, '\0');
    image.replace(378, 7, byteList({0x90, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00}));
    const QByteArray packed = Z8_MIDI_MOdule::Z8_PackData(image);
    ASSERT_EQ(packed.size(), 439);
    EXPECT_EQ(packed.mid(432), byteList({0x01, 0x10, 0x00, 0x00, 0x00, 0x00, 0x01}));

    QByteArray input(439, '\0');
    input.replace(432, 7, byteList({0x01, 0x10, 0x00, 0x00, 0x00, 0x00, 0x01}));
    const QByteArray back = Z8_program::UnPackData_Z8(input);
    ASSERT_EQ(back.size(), 400);
    EXPECT_EQ(back.mid(378, 6), byteList({0x90, 0x00, 0x00, 0x00, 0x00, 0x01}));
}

TEST(Z8Packing, SizesAcceptedAndRefused)
{
    // 256 bytes pack into 36 groups of 8 plus 5, 293 bytes, and come back whole; 192 bytes pack to
    // 220, which does not unpack. Only packed lengths of 439 and 293 unpack.
    struct Case
    {
        int imageBytes;
        int packedBytes; // 0: refused
        int unpackedBytes; // of the packed result; 0: does not unpack
    };
    const Case cases[] = {
        {400, 439, 400}, {256, 293, 256}, {192, 220, 0}, {399, 0, 0}, {401, 0, 0}, {0, 0, 0}, {2048, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.imageBytes);
        const QByteArray image = randomImage(c.imageBytes, 7u + quint32(c.imageBytes));
        const QByteArray packed = Z8_MIDI_MOdule::Z8_PackData(image);
        EXPECT_EQ(packed.size(), c.packedBytes);
        // The program's own packer gives the same bytes as the MIDI module's, refusals included.
        EXPECT_EQ(Z8_program::PackData_Z8(image), packed);
        if (c.packedBytes == 0)
            continue;
        const QByteArray back = Z8_program::UnPackData_Z8(packed);
        EXPECT_EQ(back.size(), c.unpackedBytes);
        if (c.imageBytes == 256) {
            EXPECT_EQ(back, image);
        }
    }
    for (int packedLength : {438, 440, 0, 220, 292, 294}) {
        SCOPED_TRACE(packedLength);
        EXPECT_TRUE(Z8_program::UnPackData_Z8(QByteArray(packedLength, '\x01')).isEmpty());
    }
}

// Bytes 385-399 come back as zero, and byte 384 keeps only its top bit; 0x35 in its low bits is
// lost.
TEST(Z8Packing, RoundTripKeepsBytesUpTo384AndOnlyTheTopBitOf384)
{
    for (quint32 seed : {1u, 2u, 3u}) {
        QByteArray image = randomImage(400, seed);
        for (int top : {0x00, 0x80}) {
            SCOPED_TRACE(seed * 1000 + quint32(top));
            image[384] = char(top | 0x35);
            const QByteArray back = Z8_program::UnPackData_Z8(Z8_MIDI_MOdule::Z8_PackData(image));
            ASSERT_EQ(back.size(), 400);
            EXPECT_EQ(back.left(384), image.left(384));
            EXPECT_EQ(quint8(back.at(384)), top);
            EXPECT_EQ(back.mid(385), QByteArray(15, '\0'));
        }
    }
}

TEST(Z8Packing, BytesNotCarriedDoNotChangeThePacking)
{
    const QByteArray image = randomImage(400, 11);
    QByteArray other = image;
    for (int i = 385; i < 400; ++i)
        other[i] = char(~quint8(image.at(i)));
    // Keeps byte 384's top bit and flips its low seven bits, which are not carried either.
    other[384] = char((quint8(image.at(384)) & 0x80) | (~quint8(image.at(384)) & 0x7F));
    EXPECT_EQ(Z8_MIDI_MOdule::Z8_PackData(image), Z8_MIDI_MOdule::Z8_PackData(other));
}

TEST(Z8Packing, EveryPackedByteHasBit7Clear)
{
    for (int size : {400, 256, 192}) {
        SCOPED_TRACE(size);
        for (const QByteArray &image : {QByteArray(size, '\xFF'), randomImage(size, quint32(size))}) {
            const QByteArray packed = Z8_MIDI_MOdule::Z8_PackData(image);
            ASSERT_FALSE(packed.isEmpty());
            for (char b : packed)
                EXPECT_LT(quint8(b), 0x80);
        }
    }
}

TEST(Z8Packing, DataBytesKeepTheirLowSevenBitsOnUnpacking)
{
    // A file may hold bytes of 80 or more in packed data: only their low seven bits count, and
    // the high-bit byte's own bit 7 names no image byte.
    QByteArray packed(439, '\0');
    packed[0] = char(0x80 | 0x01);
    packed[1] = char(0xC5);
    packed[2] = char(0x85);
    const QByteArray image = Z8_program::UnPackData_Z8(packed);
    ASSERT_EQ(image.size(), 400);
    EXPECT_EQ(quint8(image.at(0)), 0xC5);
    EXPECT_EQ(quint8(image.at(1)), 0x05);
    EXPECT_EQ(quint8(image.at(2)), 0x00);
}

TEST(Z8Packing, ProgramDumpOfBank0Program5)
{
    const QByteArray image = randomImage(400, 5);
    const QByteArray dump = Z8_MIDI_MOdule::Z8_ProgramDump(image, 0, 5);
    // Six framing bytes (header, command 02, bank, program), 439 packed bytes and F7: 446.
    ASSERT_EQ(dump.size(), 446);
    EXPECT_EQ(dump.left(6), byteList({0xF0, 0x01, 0x23, 0x02, 0x00, 0x05}));
    EXPECT_EQ(quint8(dump.back()), 0xF7);
    EXPECT_EQ(dump.mid(6, 439), Z8_MIDI_MOdule::Z8_PackData(image));
    // A short image packs to nothing: the dump is then the seven framing bytes.
    EXPECT_EQ(Z8_MIDI_MOdule::Z8_ProgramDump(QByteArray(399, '\0'), 3, 9),
              byteList({0xF0, 0x01, 0x23, 0x02, 0x03, 0x09, 0xF7}));
}
