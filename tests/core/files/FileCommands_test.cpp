/*
 * Drives the file commands of File_Manager and Files_Module end to end. ScriptedDialogs supplies
 * the path each dialog returns, with an empty answer acting as a cancel; MessageCapture collects
 * user messages; and FakeFileServices stands in for the loaders so the test can see what a load
 * hands on. Programs filled with fixed images are saved to a temporary folder, read back with
 * readRaw and loaded again, while session().lastFile is checked for the path and data each command
 * records. Kind handlers set through Files_Module::setKindHandlers last for the whole run, so a
 * test that sets one clears it before ending.
 */
#include "core/app/Session.h"
#include <QDir>
#include <gtest/gtest.h>

#include "core/app/Additions_Module.h"
#include "core/app/Declaration_Module.h"
#include "support/FakeFileServices.h"
#include "core/files/File_Manager.h"
#include "core/files/Files_Module.h"
#include "core/files/WrongFile.h"
#include "core/files/ZUZ_FileL_Module_Banks.h"
#include "core/files/ZUZ_FileL_Module_Frames.h"
#include "core/files/ZUZ_FileL_Module_Sysex.h"
#include "core/midi/Ver2Sysex.h"
#include "core/model/ProgramLayout.h"
#include "support/MessageCapture.h"
#include "support/TempFolders.h"
#include "FileTestHelpers.h"
#include "ScriptedDialogs.h"

using namespace ZUZ_FileL_Module;
using namespace FileTest;
using Declaration_Module::EVL_EDIT;
using Declaration_Module::V2_PROG;

namespace {

// Builds a program image from seed. Every byte except the last two is (i * 5 + seed * 11) % 128,
// so all bytes stay below 0x80, and the last two stay zero. For seed 2, bytes 0 and 1 are 22 and
// 27.
QByteArray image(int seed)
{
    QByteArray img(ProgramLayout::ImageSize, '\0');
    for (qsizetype i = 0; i < ProgramLayout::ImageSize - 2; ++i)
        img[i] = char((i * 5 + seed * 11) % 128);
    // seed % 26 keeps byte 234 inside the category range, so the byte-for-byte comparisons after a
    // load are not thrown off.
    img[234] = char(seed % 26); // a category in range: showing the program keeps it
    return img;
}

class FileCommandsTest : public ::testing::Test
{
protected:
    TempFolders folders;
    MessageCapture messages;
    ScriptedDialogs dialogs;
    // Holds the files the dialogs name; each answer is a path inside it.
    QTemporaryDir dir;
    QByteArray loaderImages;
    QString loaderName;
    // 99 is not a destination any test passes, so a loader that was never called is visible.
    int loaderDestination = 99;
    int loaderCalls = 0;
    // What the single-bank load hands the Bank Loader.
    QList<SysexProgramDump> bankDumps;
    QString bankName;
    int bankDestination = 99;
    int bankCalls = 0;

    void SetUp() override
    {
        EVL_EDIT().INITIALIZE();
        // Each hook counts its calls and keeps the last arguments, for the assertions that follow
        // a load.
        services.onLoadBanksToBanks = [this](const QByteArray &images, const QString &name, int dest) {
            ++loaderCalls;
            loaderImages = images;
            loaderName = name;
            loaderDestination = dest;
        };
        services.onLoadSysexToBanks = [this](const QList<SysexProgramDump> &dumps, const QString &name, int dest) {
            ++bankCalls;
            bankDumps = dumps;
            bankName = name;
            bankDestination = dest;
        };
    }
    void TearDown() override
    {
    }

    QString path(const QString &name) const { return dir.filePath(name); }
    // Writes content under name and returns the full path, ready to be used as a dialog answer.
    QString fileWith(const QString &name, const QByteArray &content) const
    {
        writeRaw(path(name), content);
        return path(name);
    }
    // Fills all 128 programs of bank with the images of seeds seed through seed + 127, so program
    // p can be checked against image(seed + p).
    static void fillBank(int bank, int seed)
    {
        for (int p = 0; p < 128; ++p)
            V2_PROG()[bank][p].SetData(image(seed + p));
    }

    FakeFileServices services;
};

// ---- Names suggested in save dialogs ----

TEST(CheckFileName, SeparatorsAndPunctuationBecomeBlanksAndTheNameIsTrimmed)
{
    const struct
    {
        const char *in;
        const char *out;
    } cases[] = {
        {"  Lead/1.2  ", "Lead 1 2"},
        {"a\\b|c", "a b c"},
        {"x,y:z;w", "x y z w"},
        {"../etc/passwd", "etc passwd"},
        {" . ", ""},
        {"Plain Name", "Plain Name"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Additions_Module::checkFileName(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// ---- Single programs ----

TEST_F(FileCommandsTest, SavingAProgramWritesADumpOnlyForSyxNames)
{
    V2_program program;
    program.SetData(image(1));
    // The name holds a slash and a dot, so the suggested name shows checkFileName at work.
    program.SetNameA("  Lead/1.2  ");
    // A name without one of the kind's extensions gets the program file's.
    const struct
    {
        const char *name;
        const char *saved;
        qsizetype size;
    } cases[] = {{"a.syx", "a.syx", 2344},     {"b.SYX", "b.SYX", 2344},       {"c.sYx", "c.sYx", 2344},
                 {"d.ver2_p", "d.ver2_p", 2048}, {"e", "e.ver2_p", 2048}, {"fsyx", "fsyx.ver2_p", 2048}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.answer = path(QString::fromUtf8(c.name));
        ASSERT_TRUE(File_Manager::Save_Single_Program_As(program));
        const QString saved = path(QString::fromUtf8(c.saved));
        const QByteArray written = readRaw(saved);
        ASSERT_EQ(written.size(), c.size);
        if (c.size == 2344)
            EXPECT_TRUE(written.startsWith(QByteArray::fromHex("F0012F03")));
        else
            EXPECT_EQ(written, program.getData());
        // The recorded name is the one actually written, with any added extension.
        EXPECT_EQ(session().lastFile.FILEMANFileName, saved);
    }
    const ScriptedDialogs::Asked &asked = dialogs.asked.constLast();
    EXPECT_TRUE(asked.save);
    EXPECT_EQ(asked.title, "Save Zarezev VER2 Program");
    // The name suggested is the program's name after checkFileName.
    EXPECT_EQ(asked.suggestedName, "Lead 1 2");
    EXPECT_EQ(asked.filter.extensions, (QStringList{".ver2_p", ".syx"}));
}

TEST_F(FileCommandsTest, ASavedProgramLoadsBackIntoTheEditBufferAndIntoASlot)
{
    V2_program program;
    program.SetData(image(2));
    for (const char *name : {"p.syx", "p.ver2_p"}) {
        SCOPED_TRACE(name);
        dialogs.answer = path(QString::fromUtf8(name));
        ASSERT_TRUE(File_Manager::Save_Single_Program_As(program));
        EVL_EDIT().INITIALIZE();
        ASSERT_TRUE(File_Manager::Load_RAM_Program_As());
        // The edit buffer was reset just before, so a match shows the load put the image there.
        EXPECT_EQ(EVL_EDIT().getData(), image(2));
        // Resetting slot 6/100 first means the next check can only pass through
        // Load_ROM_Program_As.
        V2_PROG()[6][100].INITIALIZE();
        ASSERT_TRUE(File_Manager::Load_ROM_Program_As(6, 100));
        EXPECT_EQ(V2_PROG()[6][100].getData(), image(2));
    }
    EXPECT_EQ(dialogs.asked.constLast().title, "Load VER 2 Program");
    EXPECT_FALSE(dialogs.asked.constLast().save);
}

TEST_F(FileCommandsTest, LoadCommandsRefuseOtherLengthsAndCancelledDialogs)
{
    const QByteArray initial = EVL_EDIT().getData();
    // Sizes just around 2048 and 2344, plus 0, 4 and 2348; every one must be refused with a
    // message naming the file and the kind.
    for (qsizetype size : {qsizetype(0), qsizetype(4), qsizetype(2047), qsizetype(2050), qsizetype(2343),
                           qsizetype(2348)}) {
        SCOPED_TRACE(size);
        dialogs.answer = fileWith(QStringLiteral("x.ver2_p"), QByteArray(size, char(0x21)));
        messages.clear();
        EXPECT_FALSE(File_Manager::Load_RAM_Program_As());
        EXPECT_EQ(messages.texts(), QStringList{WrongFile::text(dialogs.answer, QStringLiteral("VER 2 Program"))});
    }
    messages.clear();
    // An empty answer cancels the dialog; after that, neither command changes the recorded file
    // name or the edit buffer.
    dialogs.answer.clear();
    EXPECT_FALSE(File_Manager::Load_RAM_Program_As());
    EXPECT_TRUE(session().lastFile.FILEMANFileName.isEmpty());
    EXPECT_FALSE(File_Manager::Save_Single_Program_As(EVL_EDIT()));
    EXPECT_TRUE(session().lastFile.FILEMANFileName.isEmpty());
    EXPECT_EQ(EVL_EDIT().getData(), initial);
    EXPECT_TRUE(messages.texts().isEmpty()) << "a cancelled dialog says nothing";
}

TEST_F(FileCommandsTest, AFailedProgramWriteIsReported)
{
    V2_program program;
    program.SetData(image(3));
    // The folder does not exist, so the write fails and one message is expected.
    dialogs.answer = path(QStringLiteral("no-such-folder/p.ver2_p"));
    EXPECT_FALSE(File_Manager::Save_Single_Program_As(program));
    EXPECT_EQ(messages.texts().size(), 1);
}

// ---- Banks ----

TEST_F(FileCommandsTest, ABankSavedIs300288BytesAndLoadsBackInFileOrder)
{
    fillBank(5, 40);
    dialogs.answer = path(QStringLiteral("bank.ver2_b"));
    ASSERT_TRUE(File_Manager::Save_Single_Bank_As(5, QStringLiteral("VER 2 Bank F2")));
    EXPECT_EQ(dialogs.asked.constLast().title, "Save VER 2 Program Bank");
    EXPECT_EQ(dialogs.asked.constLast().suggestedName, "VER 2 Bank F2");
    const QByteArray written = readRaw(dialogs.answer);
    // 300288 is 128 dumps of 2346 bytes each.
    ASSERT_EQ(written.size(), 300288);
    for (int p = 0; p < 128; ++p) {
        const QByteArray dump = written.mid(p * 2346, 2346);
        // In each dump, byte 4 holds the source bank and byte 5 the program number.
        EXPECT_EQ(quint8(dump.at(4)), 5);
        EXPECT_EQ(quint8(dump.at(5)), p);
    }

    // The load hands its dumps to the fake bank loader instead of writing the banks itself.
    ASSERT_TRUE(File_Manager::Load_Single_Bank_As(1));
    EXPECT_EQ(dialogs.asked.constLast().title, "Load VER 2 Program Bank");
    ASSERT_EQ(bankCalls, 1);
    // The destination is passed separately; the dumps keep bank 5 from the file, not destination
    // 1.
    EXPECT_EQ(bankDestination, 1);
    EXPECT_EQ(bankName, dialogs.answer);
    ASSERT_EQ(bankDumps.size(), 128);
    for (int p = 0; p < 128; ++p) {
        // The file's bank, in file order.
        EXPECT_EQ(bankDumps[p].bank, 5) << p;
        EXPECT_EQ(bankDumps[p].program, p);
        EXPECT_EQ(bankDumps[p].image, image(40 + p)) << p;
    }
}

TEST_F(FileCommandsTest, BankFilesOf256MessagesUseTheFirst128OtherCountsNothing)
{
    QByteArray first, second;
    for (int p = 0; p < 128; ++p) {
        // Builds a 256-dump file: the first 128 dumps are bank 5 with images 0 to 127, and the
        // second 128 are bank 0 with images 200 to 327.
        first += Ver2Sysex::programDump(5, p, image(p));
        second += Ver2Sysex::programDump(0, p, image(200 + p));
    }
    dialogs.answer = fileWith(QStringLiteral("two.syx"), first + second);
    ASSERT_TRUE(File_Manager::Load_Single_Bank_As(3));
    ASSERT_EQ(bankDumps.size(), 128);
    // Only the first 128 dumps are handed on, so the first and last images and the bank come from
    // the first half.
    EXPECT_EQ(bankDumps.constFirst().image, image(0));
    EXPECT_EQ(bankDumps.constLast().image, image(127));
    EXPECT_EQ(bankDumps.constLast().bank, 5);

    const QByteArray oneDump = Ver2Sysex::programDump(0, 0, image(1));
    // A file of any other count is refused, however close to 128 or 256 it is.
    for (int count : {127, 129, 1}) {
        SCOPED_TRACE(count);
        dialogs.answer = fileWith(QStringLiteral("n.syx"), oneDump.repeated(count));
        EXPECT_FALSE(File_Manager::Load_Single_Bank_As(0));
    }
    // Only the 256-dump load above reached the bank loader.
    EXPECT_EQ(bankCalls, 1);
}

TEST_F(FileCommandsTest, AnIncompleteBankIsNotSaved)
{
    fillBank(2, 0);
    // A 100-byte program makes bank 2 incomplete.
    V2_PROG()[2][17].SetData(QByteArray(100, '\0'));
    dialogs.answer = path(QStringLiteral("bank.ver2_b"));
    EXPECT_FALSE(File_Manager::Save_Single_Bank_As(2, {}));
    EXPECT_EQ(messages.texts(), QStringList{"Program Bank not complete!"});
    // The bank is checked before any dialog opens, so nothing is asked and nothing is written.
    EXPECT_TRUE(dialogs.asked.isEmpty());
    EXPECT_FALSE(QFile::exists(dialogs.answer));
    V2_PROG()[2][17].INITIALIZE();
    // Bank index 8 is refused as well.
    EXPECT_FALSE(File_Manager::Save_Single_Bank_As(8, {}));
}

TEST_F(FileCommandsTest, AFailedBankWriteIsReportedAndCancelWritesNothing)
{
    fillBank(0, 0);
    dialogs.answer = path(QStringLiteral("missing/bank.ver2_b"));
    EXPECT_FALSE(File_Manager::Save_Single_Bank_As(0, {}));
    EXPECT_EQ(messages.texts().size(), 1);
    dialogs.answer.clear();
    messages.clear();
    EXPECT_FALSE(File_Manager::Save_Single_Bank_As(0, {}));
    EXPECT_TRUE(messages.texts().isEmpty());
    // Neither the failed write nor the cancel records a file name.
    EXPECT_TRUE(session().lastFile.FILEMANFileName.isEmpty());
}

// ---- Dropped files ----

TEST_F(FileCommandsTest, DroppedFilesAreTakenByLengthAndKind)
{
    // An exact-length program file dropped on "ProgEdit" goes into the edit buffer.
    File_Manager::Drop_File(fileWith(QStringLiteral("p.ver2_p"), image(7)), QStringLiteral("ProgEdit"));
    EXPECT_EQ(EVL_EDIT().getData(), image(7));

    EVL_EDIT().INITIALIZE();
    const QByteArray initial = EVL_EDIT().getData();
    // Two extra bytes, a 9-byte file, a drop on an unknown target and an empty path must all leave
    // the edit buffer as it was.
    File_Manager::Drop_File(fileWith(QStringLiteral("q.ver2_p"), image(8) + "xy"), QStringLiteral("ProgEdit"));
    File_Manager::Drop_File(fileWith(QStringLiteral("r.ver2_p"), QByteArray(9, 1)), QStringLiteral("ProgEdit"));
    File_Manager::Drop_File(fileWith(QStringLiteral("s.ver2_p"), image(9)), QStringLiteral("Other"));
    File_Manager::Drop_File({}, QStringLiteral("ProgEdit"));
    EXPECT_EQ(EVL_EDIT().getData(), initial);

    const QString all = fileWith(QStringLiteral("all.ver_2"), AllBanksFrame(QByteArray(AllBanksBytes, '\1')));
    // An all-banks frame dropped on "AllData" is handed to the loader once, and its path is
    // recorded as the last file.
    File_Manager::Drop_File(all, QStringLiteral("AllData"));
    EXPECT_EQ(loaderCalls, 1);
    EXPECT_EQ(loaderName, all);
    EXPECT_EQ(session().lastFile.FILEMANFileName, all);
}

// ---- The numbered dialog kinds ----

TEST_F(FileCommandsTest, SaveKindsAppendTheirExtensionOnlyWhenMissing)
{
    for (int b = 0; b < 4; ++b)
        fillBank(b, b);
    const struct
    {
        const char *typed;
        const char *saved;
    } cases[] = {{"all", "all.syx"}, {"all.syx", "all.syx"}, {"up.SYX", "up.SYX"}, {"x.ver2_b", "x.ver2_b.syx"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs.answer = path(QString::fromUtf8(c.typed));
        EXPECT_EQ(Files_Module::F_SAVE(FileKind::RawSysex), path(QString::fromUtf8(c.saved)));
        EXPECT_EQ(session().lastFile.FILEMANFileName, path(QString::fromUtf8(c.saved)));
        // 1201152 is four banks of 128 dumps of 2346 bytes, the four banks filled above.
        EXPECT_EQ(readRaw(session().lastFile.FILEMANFileName).size(), 1201152);
    }
    EXPECT_EQ(dialogs.asked.constLast().title, "Save Raw Sysex Data As");
    EXPECT_EQ(session().lastFile.DefExt, ".syx");
}

TEST_F(FileCommandsTest, AFailedSaveIsReportedAndGivesNoPath)
{
    for (int b = 0; b < 4; ++b)
        fillBank(b, b);
    const QString unwritable = path(QStringLiteral("no such folder/all.syx"));
    dialogs.answer = unwritable;
    // A failed save returns nullopt, reports the path in one message and leaves no file.
    EXPECT_EQ(Files_Module::F_SAVE(FileKind::RawSysex), std::nullopt);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("The file \"%1\" could not be saved.").arg(unwritable)});
    EXPECT_FALSE(QFile::exists(unwritable));
}

TEST_F(FileCommandsTest, LoadKindsReadTheFileAndHandItOnFromTenBytes)
{
    dialogs.answer = fileWith(QStringLiteral("os.syx"), "0123456789");
    // A raw load returns the file's bytes and keeps them in lastFile.FILEMANData.
    EXPECT_EQ(Files_Module::F_LOAD(FileKind::RawSysex), QByteArray("0123456789"));
    EXPECT_EQ(dialogs.asked.constLast().title, "Load Raw Sysex Data");
    EXPECT_EQ(session().lastFile.FILEMANData, "0123456789");
    EXPECT_TRUE(messages.texts().isEmpty());

    // Loading the same ten bytes for the banks finds no program dumps and says so.
    Files_Module::F_LOAD(FileKind::RawSysex, SysexTarget::Banks);
    EXPECT_EQ(messages.texts(), QStringList{"No VER 2 Programs Data found in this file!"});

    dialogs.answer = fileWith(QStringLiteral("short.ver_2"), "012345678");
    // Nine bytes are not enough to hand on, so the loader is not called.
    Files_Module::F_LOAD(FileKind::AllBanks);
    EXPECT_EQ(loaderCalls, 0);
    dialogs.answer = fileWith(QStringLiteral("all.ver_2"), AllBanksFrame(QByteArray(AllBanksBytes, '\2')));
    Files_Module::F_LOAD(FileKind::AllBanks);
    EXPECT_EQ(loaderCalls, 1);
    EXPECT_EQ(dialogs.asked.constLast().title, "Load VER 2 All Banks Data");

    dialogs.answer.clear();
    // After the cancel, the test expects both recorded fields to be empty.
    EXPECT_EQ(Files_Module::F_LOAD(FileKind::AllBanks), std::nullopt) << "a cancelled dialog reads nothing";
    EXPECT_TRUE(session().lastFile.FILEMANData.isEmpty());
    EXPECT_TRUE(session().lastFile.FILEMANFileName.isEmpty());
}

TEST_F(FileCommandsTest, KindsWithoutBytesOrRowOpenNoDialog)
{
    dialogs.answer = path(QStringLiteral("x"));
    // No dialog opens when a kind has nothing to save, when a kind's save handler is unset, or
    // when a number names no kind.
    EXPECT_EQ(Files_Module::F_SAVE(FileKind::MainSettings), std::nullopt);
    EXPECT_EQ(Files_Module::F_SAVE(FileKind::GatedSequencerTemplates, QStringLiteral("Ver2 Gated Seq Template")), std::nullopt);
    EXPECT_EQ(Files_Module::F_LOAD(static_cast<FileKind>(7)), std::nullopt) << "no kind of that number";
    EXPECT_TRUE(dialogs.asked.isEmpty());

    // The third argument supplies the bytes to save. The name typed, with its extension in upper
    // case, is kept as is because the extension matches the kind.
    Files_Module::setKindHandlers(FileKind::GatedSequencerTemplates, {}, [] { return QByteArray("templates"); });
    dialogs.answer = path(QStringLiteral("t.VER2_SQG"));
    EXPECT_EQ(Files_Module::F_SAVE(FileKind::GatedSequencerTemplates, QStringLiteral("Ver2 Gated Seq Template")), path(QStringLiteral("t.VER2_SQG")));
    EXPECT_EQ(dialogs.asked.constLast().title, "Save VER 2 Gated Sequencer Templates As");
    EXPECT_EQ(dialogs.asked.constLast().suggestedName, "Ver2 Gated Seq Template");
    EXPECT_EQ(readRaw(path(QStringLiteral("t.VER2_SQG"))), "templates");
    // Clears the handlers so later tests see the kind without one.
    Files_Module::setKindHandlers(FileKind::GatedSequencerTemplates, {}, {});
}

TEST(FileTypes, FourteenTypesWithTheirNamesAndExtensions)
{
    const QList<const FileType *> all = V2_FileTypes::all();
    ASSERT_EQ(all.size(), 14);
    // Each accessor returns the same object every time.
    EXPECT_EQ(&V2_FileTypes::RawSysex(), &V2_FileTypes::RawSysex());
    EXPECT_EQ(V2_FileTypes::VER2Banks().extensionList(), (QStringList{".syx", ".ver2_b"}));
    EXPECT_EQ(V2_FileTypes::X6_AllData().Name(), "VER 2 All Banks Data");
    EXPECT_EQ(V2_FileTypes::V2_ProgramBank().filter().dialogFilter(), "VER 2 Program Bank (*.ver2_b)");
    // Extensions are matched in any letter case.
    for (const char *ext : {".ver2_p", ".VER2_M", ".ver2_b", ".ver2_l", ".Syx", ".ver_2", ".ver2_sqp", ".ver2_ft",
                            ".ver2_arp", ".ver2_lr", ".ver2_sqg", ".ver2_fx", ".ver2_banks"})
        EXPECT_TRUE(Files_Module::CheckExtensions(QString::fromUtf8(ext))) << ext;
    EXPECT_FALSE(Files_Module::CheckExtensions(".txt"));
    // The leading dot is required.
    EXPECT_FALSE(Files_Module::CheckExtensions("syx"));
}

} // namespace
