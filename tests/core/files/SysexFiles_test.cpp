/*
 * Tests the SysEx file code. SortSysexFile cuts a byte text into messages held in the session's
 * SysexCol. Load_Program_Single_File takes one program from a file of an accepted length into the
 * edit buffer or a store slot. The banks are saved to one SysEx file and loaded back from it.
 * Images come from packableImage so they return byte for byte, dumps are built with Ver2Sysex, and
 * the banks' load hands what it finds to onLoadSysexToBanks, which the fixture records.
 */
#include "core/app/Session.h"
#include <gtest/gtest.h>

#include "core/app/Declaration_Module.h"
#include "support/FakeFileServices.h"
#include "core/files/ZUZ_FileL_Module_Banks.h"
#include "core/files/ZUZ_FileL_Module_Frames.h"
#include "core/files/ZUZ_FileL_Module_Sysex.h"
#include "core/midi/Ver2Sysex.h"
#include "core/model/ProgramLayout.h"
#include "support/MessageCapture.h"
#include "support/TempFolders.h"

using namespace ZUZ_FileL_Module;
using Declaration_Module::EVL_EDIT;
using Declaration_Module::V2_PROG;

namespace {

const char F0 = char(0xF0);

// Each int becomes one byte, so 0xF0 and 0xF7 can be written directly.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

// An image that survives packing whole: bytes 2046 and 2047 are 0.
QByteArray packableImage(int seed)
{
    QByteArray img(ProgramLayout::ImageSize, '\0');
    // The modulo keeps every byte below 128, the range of a SysEx data byte.
    for (qsizetype i = 0; i < ProgramLayout::ImageSize - 2; ++i)
        img[i] = char((i * 7 + seed * 13) % 128);
    img[234] = char(seed % 26); // a category in range: showing the program keeps it
    return img;
}

// ---- Cutting a text into messages ----

struct SortCase
{
    const char *name;
    QByteArray text;
    QList<QByteArray> messages;
};

class SortSysexFileTest : public ::testing::TestWithParam<SortCase>
{
};

TEST_P(SortSysexFileTest, CutsTheTextIntoItsMessages)
{
    const SortCase &c = GetParam();
    // The return value is the number of messages, and SysexCol holds them in order.
    EXPECT_EQ(SortSysexFile(c.text), c.messages.size());
    EXPECT_EQ(session().sysexFile.SysexCol, c.messages);
}

// Bytes outside an F0...F7 pair are dropped. An F0 with no F7 before the next F0 runs on to the
// next F7 as one message. An opening still unclosed at the end of the text is dropped, and a lone
// F7 opens nothing.
INSTANTIATE_TEST_SUITE_P(
    Texts, SortSysexFileTest,
    ::testing::Values(
        SortCase{"Empty", {}, {}},
        SortCase{"NoMessage", bytes({1, 2, 3, 0x7F}), {}},
        SortCase{"OneMessage", bytes({0xF0, 1, 2, 0xF7}), {bytes({0xF0, 1, 2, 0xF7})}},
        SortCase{"SeveralInOneRead", bytes({0xF0, 1, 0xF7, 0xF0, 2, 0xF7, 0xF0, 0xF7}),
                 {bytes({0xF0, 1, 0xF7}), bytes({0xF0, 2, 0xF7}), bytes({0xF0, 0xF7})}},
        SortCase{"JunkBetweenAndAround", bytes({9, 0xF7, 0xF0, 1, 0xF7, 5, 6, 0xF7, 0xF0, 2, 0xF7, 8}),
                 {bytes({0xF0, 1, 0xF7}), bytes({0xF0, 2, 0xF7})}},
        SortCase{"TruncatedJoinsTheNext", bytes({0xF0, 1, 0xF0, 2, 0xF7}), {bytes({0xF0, 1, 0xF0, 2, 0xF7})}},
        SortCase{"TruncatedAtTheEnd", bytes({0xF0, 1, 0xF7, 0xF0, 2, 3}), {bytes({0xF0, 1, 0xF7})}},
        SortCase{"OnlyAnOpening", bytes({0xF0}), {}},
        SortCase{"ClosingBeforeOpening", bytes({0xF7, 0xF0}), {}}),
    [](const auto &info) { return std::string(info.param.name); });

// A second cut that finds nothing leaves SysexCol empty: each call replaces the collection rather
// than adding to it.
TEST(SortSysexFile, EachCutReplacesTheCollection)
{
    SortSysexFile(bytes({0xF0, 1, 0xF7, 0xF0, 2, 0xF7}));
    EXPECT_EQ(SortSysexFile(bytes({1, 2})), 0);
    EXPECT_TRUE(session().sysexFile.SysexCol.isEmpty());
}

// ---- Single-program files ----

class SingleProgramFileTest : public ::testing::Test
{
protected:
    TempFolders folders;
    MessageCapture messages;
    // Each test starts from an initialized edit buffer, so a loaded image can be told from none.
    void SetUp() override { EVL_EDIT().INITIALIZE(); }
};

struct LengthCase
{
    const char *name;
    QByteArray text;
    bool loads;
};

// Six lengths load: 2048 (image), 2049 (one byte then the image), 2344 (edit dump), 2345 (stray
// byte then edit dump), 2346 (program dump) and 2347 (program dump then one byte).
// StrayF0ThenEditDump2345 has an accepted length yet loads nothing.
QList<LengthCase> lengthCases()
{
    const QByteArray img = packableImage(1);
    const QByteArray edit = Ver2Sysex::editBufferDump(img);
    const QByteArray prog = Ver2Sysex::programDump(5, 77, img);
    QByteArray withF0First = img;
    withF0First.prepend(F0);
    return {
        {"Image2048", img, true},
        {"OneByteThenImage2049", char(0x11) + img, true},
        {"F0ThenImage2049", withF0First, true},
        {"EditDump2344", edit, true},
        {"StrayByteThenEditDump2345", char(0x01) + edit, true},
        {"ProgramDump2346", prog, true},
        {"ProgramDumpThenTrailingByte2347", prog + char(0x00), true},
        {"StrayF0ThenEditDump2345", F0 + edit, false},
        {"ImageOneShort2047", img.left(2047), false},
        {"Length2050", img + "ab", false},
        {"Length2343", edit.left(2343), false},
        {"Length2348", prog + "ab", false},
        {"Empty", {}, false},
    };
}

TEST_F(SingleProgramFileTest, AcceptedLengthsLoadTheImageOthersNothing)
{
    const QByteArray img = packableImage(1);
    for (const LengthCase &c : lengthCases()) {
        SCOPED_TRACE(c.name);
        EVL_EDIT().INITIALIZE();
        const bool accepted = isSingleProgramFileLength(c.text.size());
        // The load is tried only for accepted lengths, since && stops at a rejected one; with
        // false as the last argument the target is the edit buffer.
        const bool loaded = accepted && Load_Program_Single_File(c.text, 0, 0, false);
        EXPECT_EQ(loaded, c.loads);
        // A failed load must leave the initialized buffer, whose image differs from img.
        if (c.loads)
            EXPECT_EQ(EVL_EDIT().getData(), img);
        else
            EXPECT_NE(EVL_EDIT().getData(), img);
    }
}

TEST_F(SingleProgramFileTest, AcceptedLengthsAreExactlyTheSix)
{
    for (qsizetype n = 0; n < 3000; ++n) {
        // Every length from 0 to 2999 is checked against the six.
        const bool expected = n == 2048 || n == 2049 || n == 2344 || n == 2345 || n == 2346 || n == 2347;
        EXPECT_EQ(isSingleProgramFileLength(n), expected) << n;
    }
}

TEST_F(SingleProgramFileTest, AProgramDumpGoesToTheSlotAskedForNotTheOneItNames)
{
    const QByteArray img = packableImage(2);
    V2_PROG()[5][77].INITIALIZE();
    // The dump names bank 5, program 77; with true as the last argument it goes to bank 2, program
    // 9, the slot asked for.
    ASSERT_TRUE(Load_Program_Single_File(Ver2Sysex::programDump(5, 77, img), 2, 9, true));
    EXPECT_EQ(V2_PROG()[2][9].getData(), img);
    EXPECT_NE(V2_PROG()[5][77].getData(), img);
}

TEST_F(SingleProgramFileTest, ASlotOutsideTheStoreLoadsNothing)
{
    const QByteArray img = packableImage(3);
    // Bank 8, program 128 and bank -1 each lie outside the store, so each call returns false.
    EXPECT_FALSE(Load_Program_Single_File(img, 8, 0, true));
    EXPECT_FALSE(Load_Program_Single_File(img, 0, 128, true));
    EXPECT_FALSE(Load_Program_Single_File(img, -1, 0, true));
}

// ---- SysEx files for the banks ----

class SysexBanksTest : public ::testing::Test
{
protected:
    TempFolders folders;
    MessageCapture messages;
    QList<SysexProgramDump> received;
    int calls = 0;
    int destination = 99;

    void SetUp() override
    {
        // Records the last call: how many calls there were, the dumps handed over and their
        // destination; 99 means no call came.
        services.onLoadSysexToBanks = [this](const QList<SysexProgramDump> &dumps, const QString &, int dest) {
            ++calls;
            received = dumps;
            destination = dest;
        };
    }

    FakeFileServices services;
};

TEST_F(SysexBanksTest, TheUserBanksSavedAsSysexComeBackInTheirOwnSlots)
{
    for (int b = 0; b < 4; ++b) {
        for (int p = 0; p < 128; ++p)
            V2_PROG()[b][p].SetData(packableImage(b * 128 + p));
    }
    const QByteArray file = SaveAllBanksasSysexFile();
    // 4 banks of 128 program dumps of 2346 bytes each: 512 * 2346 = 1201152.
    ASSERT_EQ(file.size(), 1201152);
    LoadSysexFileToBanks(file);
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(destination, -1);
    ASSERT_EQ(received.size(), 512);
    for (const SysexProgramDump &d : std::as_const(received))
        EXPECT_EQ(d.image, packableImage(d.bank * 128 + d.program));
    // Dump 300 is 2 * 128 + 44: bank 2, program 44, in the order saved.
    EXPECT_EQ(received.at(300).bank, 2);
    EXPECT_EQ(received.at(300).program, 44);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(SysexBanksTest, DumpsNamingNoStoreSlotAreSkipped)
{
    // Byte 4 of a program dump holds its bank and byte 5 its program; bank 8, program 0x80 and
    // bank 0xFF name no slot.
    QByteArray badBank = Ver2Sysex::programDump(0, 0, packableImage(1));
    badBank[4] = char(8);
    QByteArray badProgram = Ver2Sysex::programDump(0, 0, packableImage(2));
    badProgram[5] = char(0x80);
    QByteArray highBank = Ver2Sysex::programDump(0, 0, packableImage(3));
    highBank[4] = char(0xFF);
    const QByteArray good = Ver2Sysex::programDump(7, 127, packableImage(4));
    // The four dumps arrive as one text; only the last one, bank 7 program 127, reaches the call.
    LoadSysexFileToBanks(badBank + badProgram + highBank + good);
    ASSERT_EQ(calls, 1);
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.at(0).bank, 7);
    EXPECT_EQ(received.at(0).program, 127);
    EXPECT_EQ(received.at(0).image, packableImage(4));
}

TEST_F(SysexBanksTest, AFileWithoutProgramDumpsIsReported)
{
    const QString text = QStringLiteral("No VER 2 Programs Data found in this file!");
    QByteArray outsideTheStore = Ver2Sysex::programDump(0, 0, packableImage(1));
    outsideTheStore[4] = char(9);
    // A text with no SysEx, an edit buffer dump, a short unknown message and a dump outside the
    // store each bring the message and no call.
    for (const QByteArray &file : {QByteArray("no sysex here"), Ver2Sysex::editBufferDump(packableImage(1)),
                                   bytes({0xF0, 1, 2, 0xF7}), outsideTheStore}) {
        messages.clear();
        LoadSysexFileToBanks(file);
        EXPECT_EQ(messages.texts(), QStringList{text});
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(SysexBanksTest, DamagedSlotsAreNotSavedAsSysex)
{
    for (int b = 0; b < 4; ++b) {
        for (int p = 0; p < 128; ++p)
            V2_PROG()[b][p].INITIALIZE();
    }
    // A 10-byte image in one slot makes the whole save give nothing, with one message.
    V2_PROG()[3][5].SetData(QByteArray(10, '\0'));
    EXPECT_TRUE(SaveAllBanksasSysexFile().isEmpty());
    EXPECT_EQ(messages.texts().size(), 1);
    // V2_PROG is shared, so the slot is set back for later tests.
    V2_PROG()[3][5].INITIALIZE();
}

} // namespace
