/*
 * Checks the pure helpers behind labels and file names: program and bank captions, note names,
 * clamping of numbers and fixed-width byte fields, file-name cleaning, and the shape of the empty
 * bank store. Each test is a table of inputs and exact outputs with no shared state.
 */
#include <gtest/gtest.h>

#include "core/app/Additions_Module.h"
#include "core/app/CaptionModule.h"
#include "core/app/Declaration_Module.h"

using namespace Declaration_Module;

struct PrgCase
{
    qint64 bank, program;
    const char *label;
};

TEST(FormatPrg, BankPrefixesAndPlainNumbers)
{
    // Banks 0 to 3 are U 1 to U 4 and 4 to 7 are F 1 to F 4, with the program shown one-based. Any
    // other bank gives the bare program plus one, padded to three digits, so -1 with program -1
    // gives 000.
    const PrgCase cases[] = {
        {0, 0, "U 1 P 1"},   {1, 5, "U 2 P 6"},    {2, 99, "U 3 P 100"}, {3, 9, "U 4 P 10"},
        {4, 5, "F 1 P 6"},   {5, 0, "F 2 P 1"},    {6, 126, "F 3 P 127"}, {7, 127, "F 4 P 128"},
        {8, 4, "005"},       {-1, 127, "128"},     {8, 99, "100"},       {-1, -1, "000"},
        {9, 0, "001"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatPrg(c.bank, c.program), QString::fromLatin1(c.label)) << c.bank << "," << c.program;
}

TEST(FormatBank, UserAndFactoryNamesElseEmpty)
{
    const char *expected[] = {"USER 1", "USER 2", "USER 3", "USER 4",
                              "FACTORY 1", "FACTORY 2", "FACTORY 3", "FACTORY 4"};
    for (int b = 0; b < 8; ++b)
        EXPECT_EQ(FormatBank(b), QString::fromLatin1(expected[b]));
    // Banks outside 0 to 7 give empty text.
    EXPECT_TRUE(FormatBank(8).isEmpty());
    EXPECT_TRUE(FormatBank(-1).isEmpty());
}

TEST(DataFileNames, AreTheBankFiles)
{
    EXPECT_EQ(Data_User_File_Name(), QStringLiteral("ver2_user.dat"));
    EXPECT_EQ(Data_Factory_File_Name(), QStringLiteral("ver2_factory.dat"));
}

TEST(NoteNames, SharpsAndOctavesFromZero)
{
    struct Case { qint64 note; const char *full, *name, *octave; };
    // The octave is note/12 counted from 0, so 60 is C5 and -12 is C-1.
    const Case cases[] = {
        {0, "C0", "C", "0"},     {11, "B0", "B", "0"},   {12, "C1", "C", "1"},
        {60, "C5", "C", "5"},    {63, "D#5", "D#", "5"}, {70, "A#5", "A#", "5"},
        {127, "G10", "G", "10"}, {-12, "C-1", "C", "-1"}, {-5, "", "", "0"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(CaptionModule::KeyListCol(c.note), QString::fromLatin1(c.full)) << c.note;
        EXPECT_EQ(CaptionModule::KeyListColNote(c.note), QString::fromLatin1(c.name)) << c.note;
        EXPECT_EQ(CaptionModule::KeyListColNum(c.note), QString::fromLatin1(c.octave)) << c.note;
    }
}

TEST(AssertSize, ClampsMinimumFirst)
{
    struct Case { qint64 v, lo, hi, out; };
    // The minimum is tested first and wins: with lo 8 and hi 2, 5 becomes 8, while 9, not below
    // lo, is cut to 2.
    const Case cases[] = {{5, 0, 10, 5}, {-3, 0, 10, 0}, {12, 0, 10, 10}, {5, 8, 2, 8}, {1, 8, 2, 8}, {9, 8, 2, 2}};
    for (const auto &c : cases)
        EXPECT_EQ(AssertSize(c.v, c.lo, c.hi), c.out) << c.v << " " << c.lo << " " << c.hi;
}

TEST(AssertString, CutsOrPadsByBytes)
{
    // Short input is padded with spaces to the width; a zero or negative width gives empty bytes.
    EXPECT_EQ(AssertString("abc", 6), QByteArray("abc   "));
    EXPECT_EQ(AssertString("abcdefghij", 4), QByteArray("abcd"));
    EXPECT_EQ(AssertString("abcd", 4), QByteArray("abcd"));
    EXPECT_EQ(AssertString("abcd", 0), QByteArray());
    EXPECT_EQ(AssertString("abcd", -2), QByteArray());
    // A two-byte character at the cut is split: only its first byte stays.
    const QByteArray e = QStringLiteral("a\u00e9").toUtf8();
    EXPECT_EQ(AssertString(e, 2), e.left(2));
    EXPECT_EQ(AssertString(e, 2).size(), 2);
}

TEST(CheckFileName, ReplacesPathCharactersAndTrims)
{
    struct Case { const char *in, *out; };
    const Case cases[] = {
        {"Bass: Deep", "Bass  Deep"},
        {".hidden.", "hidden"},
        {"a\\b|c;d,e", "a b c d e"},
        {"/.,:; |\\", ""},
        {"  Lead 1  ", "Lead 1"},
        {"Pad.ver2_p", "Pad ver2_p"},
        {"Brass (old) #2!", "Brass (old) #2!"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Additions_Module::checkFileName(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    EXPECT_EQ(Additions_Module::checkFileName(QStringLiteral("Cr\u00e8me/Br\u00fbl\u00e9e")),
              QStringLiteral("Cr\u00e8me Br\u00fbl\u00e9e"));
}

TEST(BankStore, NineBanksOf129EmptySlots)
{
    // Nine banks of 129 slots; the last slot of the last bank reports not OK, and an unfilled slot
    // has a null image.
    EXPECT_EQ(V2_PROG().size(), 9u);
    EXPECT_EQ(V2_PROG()[0].size(), 129u);
    V2_program copy = V2_PROG()[8][128];
    EXPECT_FALSE(copy.OK());
    EXPECT_TRUE(V2_PROG()[3][7].image().isNull());
}
