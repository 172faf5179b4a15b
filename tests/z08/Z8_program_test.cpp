// The '08 program object: its image, fields and fills.
#include <gtest/gtest.h>

#include "core/model/V2_program.h"
#include "z08/Z8_MIDI_MOdule.h"
#include "z08/Z8_program.h"

#include <QStringList>

namespace {

// Byte i is (7i + salt) mod 256, so neighbouring bytes differ and a misplaced copy shows.
QByteArray pattern(int size, int salt = 0)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 7 + salt) & 0xFF);
    return b;
}

QByteArray editDump(const QByteArray &image)
{
    return QByteArray("\xF0\x01\x23\x03", 4) + Z8_MIDI_MOdule::Z8_PackData(image) + char(0xF7);
}

// Installs a category-name table for the test's lifetime (as the program library does).
class CategoryNames
{
public:
    CategoryNames()
    {
        // Gives names for categories 0 and 1 only; other numbers inside 0-31 and any outside that
        // range get an empty string.
        V2_program::setCategoryNameProvider([](qint64 category) {
            static const QStringList names{QStringLiteral("- Not Assigned -"), QStringLiteral("Keys")};
            if (category < 0 || category > 31)
                return QString();
            return category < names.size() ? names.at(category) : QString();
        });
    }
    // Removes the table so later tests run without category names.
    ~CategoryNames() { V2_program::setCategoryNameProvider({}); }
};

} // namespace

TEST(Z8Program, NewProgramHasNoImageAndOKGivesItAnEmptyOne)
{
    Z8_program p;
    EXPECT_FALSE(p.hasImage());
    // OK() on a program with no image gives it an empty one and reports false.
    EXPECT_FALSE(p.OK());
    EXPECT_TRUE(p.hasImage());
    EXPECT_EQ(p.Data.size(), 0);
    EXPECT_TRUE(p.Name().isEmpty());
    EXPECT_EQ(p.Cat(), 0);
}

// The name lives at bytes 184-199; it is padded with spaces or cut to 16 characters, and no other
// byte changes.
TEST(Z8Program, SetNamePadsAndCuts)
{
    struct Case
    {
        QByteArray given;
        QByteArray stored;
    };
    const Case cases[] = {
        {"Pad", "Pad             "},
        {"", "                "},
        {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP"},
        {"Sixteen chars 16", "Sixteen chars 16"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.given.constData());
        Z8_program p;
        p.SetData(pattern(400));
        p.SetName(c.given);
        EXPECT_EQ(p.Name(), c.stored);
        EXPECT_EQ(p.Data.mid(184, 16), c.stored);
        EXPECT_EQ(p.Data.left(184), pattern(400).left(184));
        EXPECT_EQ(p.Data.mid(200), pattern(400).mid(200));
    }
}

// The second layer's fields sit 200 bytes after the first's: 91 and 291, 92 and 292, 120 and 320.
TEST(Z8Program, FieldsReadTheirBytes)
{
    Z8_program p;
    p.SetData(pattern(400));
    const QByteArray image = pattern(400);
    EXPECT_EQ(p.Cat(), quint8(image.at(117)));
    EXPECT_EQ(p.BPM1(), quint8(image.at(91)));
    EXPECT_EQ(p.BPM2(), quint8(image.at(291)));
    EXPECT_EQ(p.ClockDiv1(), quint8(image.at(92)));
    EXPECT_EQ(p.ClockDiv2(), quint8(image.at(292)));
    EXPECT_EQ(p.Sequence1(), image.mid(120, 64));
    EXPECT_EQ(p.Sequence2(), image.mid(320, 64));
    EXPECT_EQ(p.GetLayerA(), image.left(200));
    EXPECT_EQ(p.GetLayerB(), image.mid(200, 200));
    p.SetCat(200);
    EXPECT_EQ(p.Cat(), 200);
}

TEST(Z8Program, CategoryIsTheLibrarysName)
{
    CategoryNames names;
    Z8_program p;
    p.SetData(QByteArray(400, '\0'));
    EXPECT_EQ(p.Category(), QStringLiteral("- Not Assigned -"));
    p.SetCat(1);
    EXPECT_EQ(p.Category(), QStringLiteral("Keys"));
    // 26 and 31 lie inside 0-31 but past the two-name table, 32 and 255 outside it; all give an
    // empty name.
    for (int c : {26, 31, 32, 255}) {
        p.SetCat(c);
        EXPECT_TRUE(p.Category().isEmpty()) << c;
    }
}

// Layers of any size but 200 are ignored. Only bytes 0-116 of a layer are copied, so byte 117, the
// category, and the rest of the layer keep their values.
TEST(Z8Program, SetLayerTakesOnlyWholeLayersAndOnlyTheirFirst117Bytes)
{
    const QByteArray before = pattern(400);
    for (int size : {199, 201, 0}) {
        Z8_program p;
        p.SetData(before);
        p.SetLayerA(QByteArray(size, '\x55'));
        p.SetLayerB(QByteArray(size, '\x55'));
        EXPECT_EQ(p.Data, before) << size;
    }
    Z8_program a;
    a.SetData(before);
    a.SetLayerA(QByteArray(200, '\x55'));
    EXPECT_EQ(a.Data.left(117), QByteArray(117, '\x55'));
    EXPECT_EQ(a.Data.mid(117), before.mid(117));

    Z8_program b;
    b.SetData(before);
    b.SetLayerB(QByteArray(200, '\x55'));
    EXPECT_EQ(b.Data.left(200), before.left(200));
    EXPECT_EQ(b.Data.mid(200, 117), QByteArray(117, '\x55'));
    EXPECT_EQ(b.Data.mid(317), before.mid(317));
}

// Inputs of any length other than 400 leave the image as it was.
TEST(Z8Program, CopyFromStrTakesOnly400Bytes)
{
    for (int size : {399, 401}) {
        Z8_program p;
        p.SetData(pattern(400));
        p.CopyFromStr(pattern(size, 3));
        EXPECT_EQ(p.Data, pattern(400)) << size;
    }
    Z8_program p;
    p.SetData(pattern(400));
    p.CopyFromStr(pattern(400, 3));
    EXPECT_EQ(p.Data, pattern(400, 3));
}

// SetData, GetData and CopyFrom each leave the program with its own bytes, so changing one side
// never shows on the other.
TEST(Z8Program, FillsAndGetDataAreCopies)
{
    QByteArray block = pattern(400);
    Z8_program p;
    p.SetData(block);
    block[0] = 'x';
    EXPECT_EQ(p.Data, pattern(400));

    QByteArray out = p.GetData();
    out[1] = 'y';
    EXPECT_EQ(p.Data, pattern(400));

    Z8_program q;
    q.CopyFrom(p);
    p.Data[2] = 'z';
    EXPECT_EQ(q.Data, pattern(400));
    EXPECT_NE(q.Data.constData(), p.Data.constData());
}

TEST(Z8Program, ProgramAndEditDumpsWithTheSameDataGiveTheSameImage)
{
    // Zeroing bytes 385-399 and leaving only byte 384's top bit gives an image that packing
    // carries whole. The bank and program numbers in a dump do not change the unpacked image.
    QByteArray image = pattern(400);
    for (int i = 385; i < 400; ++i)
        image[i] = 0;
    image[384] = char(0x80);
    Z8_program fromProgram;
    fromProgram.UnPackR(Z8_MIDI_MOdule::Z8_ProgramDump(image, 7, 99));
    Z8_program fromEdit;
    fromEdit.UnPackE(editDump(image));
    EXPECT_EQ(fromProgram.Data, image);
    EXPECT_EQ(fromEdit.Data, image);
    Z8_program otherNumbers;
    otherNumbers.UnPackR(Z8_MIDI_MOdule::Z8_ProgramDump(image, 0, 0));
    EXPECT_EQ(otherNumbers.Data, image);
}

TEST(Z8Program, ShortDumpsGiveShortImages)
{
    const QByteArray dump = Z8_MIDI_MOdule::Z8_ProgramDump(pattern(400), 0, 0);
    Z8_program p;
    // 300 bytes leave 294 after the six framing bytes, a length that does not unpack: the program
    // then has an empty image and OK() is false.
    p.UnPackR(dump.left(300));
    EXPECT_TRUE(p.hasImage());
    EXPECT_EQ(p.Data.size(), 0);
    EXPECT_FALSE(p.OK());
    // 293 packed bytes unpack to 256.
    Z8_program q;
    q.UnPackR(dump.left(6 + 293));
    EXPECT_EQ(q.Data.size(), 256);
}

TEST(Z8Program, InitializeGivesTheInitialProgram)
{
    Z8_program p;
    p.Initialize();
    ASSERT_TRUE(p.OK());
    // The initial program is named "Basic Program", padded to 16 characters, with category 0.
    EXPECT_EQ(p.Name(), QByteArray("Basic Program   "));
    EXPECT_EQ(p.Cat(), 0);
}
