// The phantom bank file: its layout, what the reader accepts and refuses, and what the store
// does with a refused file at start and as a collection.
#include "PhantomFixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QFileInfo>

#include <vector>

namespace {

using PhantomBankFile::BankBytes;

// Builds `banks` whole banks, each tagged "F<b>" and filled from byte b, then appends `rest`,
// which is the separator and name lines in most cases. For example, banksThenFrom(2,
// "endofbanksA\r\n\r\n") gives 2 * BankBytes bank bytes followed by 16 more bytes.
QByteArray banksThenFrom(int banks, const QByteArray &rest)
{
    QByteArray file;
    for (int b = 0; b < banks; ++b)
        file.append(bankOf("F" + QByteArray::number(b), b));
    return file + rest;
}

// One file given to the reader, with the bank count and names it should yield.
struct FileCase
{
    const char *name;
    QByteArray file;
    int banks; // -1: refused
    // Expected names in bank order; a bank that no line names reads as "BANK n", counted from one.
    QList<QByteArray> names;
};

// A bank whose program 5 carries "endofbanks" in its name bytes, so the separator text occurs
// inside bank data, where the reader must not take it as the separator.
QByteArray programNamedSeparator()
{
    QByteArray bank = bankOf("S");
    // Exactly 10 bytes are overwritten, the separator's length, so the bank keeps its full size.
    bank.replace(5 * 2048 + ProgramLayout::NameA, 10, "endofbanks");
    return bank;
}

// Files the reader takes, with their banks and names, and files it refuses.
std::vector<FileCase> fileCases()
{
    const QByteArray separatorInName = programNamedSeparator();
    // An empty name line or a missing one gives the numbered name; a last name with no line end is
    // dropped; lines beyond the bank count are ignored; the separator must follow a whole number
    // of banks, at least one, and a separator 100 bytes later or at offset zero refuses the file.
    return {
        {"two banks, one name and an empty one", banksThenFrom(2, "endofbanksA\r\n\r\n"), 2, {"A", "BANK 2"}},
        {"a program named like the separator", separatorInName + bankOf("T") + "endofbanksone\r\ntwo\r\n", 2,
         {"one", "two"}},
        {"one byte short of a bank", bankOf("X").left(BankBytes - 1), -1, {}},
        {"no separator", banksThenFrom(2, "nothing here\r\n"), -1, {}},
        {"separator 100 bytes after the second bank", banksThenFrom(2, QByteArray(100, 'x') + "endofbanksA\r\nB\r\n"),
         -1, {}},
        {"separator right at the start", "endofbanks" + bankOf("X"), -1, {}},
        {"lone CR and lone LF end lines", banksThenFrom(3, "endofbanksone\rtwo\nthree\r\n"), 3, {"one", "two", "three"}},
        {"a name with no line end is no line", banksThenFrom(2, "endofbanksone\r\ntwo"), 2, {"one", "BANK 2"}},
        {"no names at all", banksThenFrom(2, "endofbanks"), 2, {"BANK 1", "BANK 2"}},
        {"more lines than banks", banksThenFrom(1, "endofbanksone\r\ntwo\r\n"), 1, {"one"}},
    };
}

} // namespace

TEST(PhantomBankFileTest, ReadsWhatItShouldAndRefusesTheRest)
{
    const std::vector<FileCase> cases = fileCases();
    for (const FileCase &c : cases) {
        SCOPED_TRACE(c.name);
        // parse and layoutOf must agree on every case: both refuse, or both give the same bank
        // count and names.
        const auto content = PhantomBankFile::parse(c.file);
        const auto layout = PhantomBankFile::layoutOf(c.file);
        if (c.banks < 0) {
            EXPECT_FALSE(content.has_value());
            EXPECT_FALSE(layout.has_value());
            continue;
        }
        // ASSERT rather than EXPECT, since the lines below dereference both results.
        ASSERT_TRUE(content.has_value());
        ASSERT_TRUE(layout.has_value());
        EXPECT_EQ(layout->banks, c.banks);
        EXPECT_EQ(layout->names, c.names);
        ASSERT_EQ(content->banks.size(), c.banks);
        EXPECT_EQ(content->names, c.names);
        // Each bank comes back as the exact BankBytes slice at b * BankBytes, including a name
        // that spells the separator.
        for (int b = 0; b < c.banks; ++b)
            EXPECT_EQ(content->banks[b], c.file.mid(b * BankBytes, BankBytes));
    }
}

// The second argument caps the bank count and the cap is inclusive: three banks are refused under
// a cap of 2 and taken under a cap of 3.
TEST(PhantomBankFileTest, RefusesMoreBanksThanTheStoreHolds)
{
    const QByteArray file = banksThenFrom(3, "endofbanksa\r\nb\r\nc\r\n");
    EXPECT_FALSE(PhantomBankFile::parse(file, 2).has_value());
    EXPECT_TRUE(PhantomBankFile::parse(file, 3).has_value());
    EXPECT_FALSE(PhantomBankFile::layoutOf(file, 2).has_value());
    EXPECT_TRUE(PhantomBankFile::layoutOf(file, 3).has_value());
}

// The file is read bank by bank from the disk: it takes and refuses what the bytes do, and a
// file that holds fewer or more bytes than its size said when it was looked at (shortened or
// grown by another program meanwhile) is refused.
TEST(PhantomBankFileTest, AFileReadsAsItsBytesParse)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int n = 0;
    for (const FileCase &c : fileCases()) {
        SCOPED_TRACE(c.name);
        // Each case gets its own file, case1, case2 and so on, so no case reads another's bytes.
        const QString path = dir.filePath(QStringLiteral("case%1.ver2_banks").arg(++n));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(c.file), c.file.size());
        out.close();
        // noFile starts true, so the check below shows that load clears it for any file holding
        // bytes, even one that it refuses.
        bool noFile = true;
        const auto content = PhantomBankFile::load(path, &noFile);
        EXPECT_FALSE(noFile);
        const auto parsed = PhantomBankFile::parse(c.file);
        // Reading from disk must take and refuse exactly what parse does with the same bytes.
        ASSERT_EQ(content.has_value(), parsed.has_value());
        if (content) {
            EXPECT_EQ(content->banks, parsed->banks);
            EXPECT_EQ(content->names, parsed->names);
        }
    }
}

// read is given the size the file had when it was looked at. Bytes that parse are still refused
// when their count differs. Cutting the last 3 bytes "B\r\n" leaves "endofbanksA\r\n", which
// parses as A and "BANK 2", and adding "C\r\n" would only add an ignored line, yet both are
// refused.
TEST(PhantomBankFileTest, ADeviceWithOtherThanItsSizeIsRefused)
{
    const QByteArray file = banksThenFrom(2, "endofbanksA\r\nB\r\n");
    const struct
    {
        const char *name;
        QByteArray bytes;
        bool taken;
    } cases[] = {
        {"its size", file, true},
        {"cut inside a bank", file.left(BankBytes + 100), false},
        {"cut at the separator", file.left(2 * BankBytes + 4), false},
        {"cut inside the names", file.left(file.size() - 3), false},
        {"grown after the names", file + "C\r\n", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QBuffer in;
        in.setData(c.bytes);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        // Each case passes the full file's size, not the buffer's own size.
        const auto content = PhantomBankFile::read(in, file.size());
        ASSERT_EQ(content.has_value(), c.taken);
        if (content) {
            EXPECT_EQ(content->banks, (QList<QByteArray>{file.left(BankBytes), file.mid(BankBytes, BankBytes)}));
            EXPECT_EQ(content->names, (QList<QByteArray>{"A", "B"}));
        }
    }
}

// load reports through noFile whether there was nothing to read at all. A missing file, an empty
// file and an empty path count as no file; a folder counts as a file that cannot be read.
TEST(PhantomBankFileTest, NoFileIsToldApartFromAFileThatCannotBeRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString empty = dir.filePath(QStringLiteral("empty.ver2_banks"));
    QFile out(empty);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const struct
    {
        QString path;
        bool noFile;
    } cases[] = {
        {dir.filePath(QStringLiteral("missing.ver2_banks")), true},
        {empty, true},
        {QString(), true},
        {dir.filePath(QStringLiteral("folder")), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // noFile starts as the opposite of the expected value, so the check below shows that load
        // wrote it.
        bool noFile = !c.noFile;
        EXPECT_FALSE(PhantomBankFile::load(c.path, &noFile).has_value());
        EXPECT_EQ(noFile, c.noFile);
    }
}

// format writes a blank for each CR or LF inside a name. Because a lone CR or LF ends a line,
// "one\rtwo" would otherwise read back as two names.
TEST(PhantomBankFileTest, LineEndsInsideNamesAreWrittenAsBlanks)
{
    const QByteArray file = PhantomBankFile::format({bankOf("A"), bankOf("B")}, {"one\rtwo", "three\nfour"});
    EXPECT_TRUE(file.endsWith("endofbanksone two\r\nthree four\r\n"));
    const auto back = PhantomBankFile::parse(file);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->names, (QList<QByteArray>{"one two", "three four"}));
}

TEST_F(PhantomFixture, TwoBankStoreWritesTheFileByteForByte)
{
    PhantomClass &s = storeOf(2);
    s.BANK_NAME[0] = "A";
    s.BANK_NAME[1] = "";
    const QString path = tempFile("two.ver2_banks");
    ASSERT_TRUE(s.PreSave_PHANTOM(path));
    // Banks back to back, then the separator, then each name with CR LF; the empty second name
    // becomes an empty line.
    const QByteArray expected = s.DATA[0] + s.DATA[1] + "endofbanks" + "A\r\n" + "\r\n";
    const QByteArray written = readFile(path);
    // 2 banks + 10 separator bytes + "A\r\n" (3) + "\r\n" (2).
    EXPECT_EQ(written.size(), 2 * BankBytes + 10 + 3 + 2);
    EXPECT_EQ(written, expected);

    // uCount is the last bank's index, one less than the count, so setting it to -1 first shows
    // that the load sets it to 1 for two banks.
    s.uCount = -1;
    ASSERT_TRUE(s.PreLoad_PHANTOM(path));
    EXPECT_EQ(s.uCount, 1);
    EXPECT_EQ(s.BANK_NAME[0], "A");
    // The empty name saved above comes back as the numbered name, not as an empty one.
    EXPECT_EQ(s.BANK_NAME[1], "BANK 2");
    EXPECT_EQ(s.DATA[1], expected.mid(BankBytes, BankBytes));
}

TEST_F(PhantomFixture, FewerNameLinesAfterALargerCollectionGiveNumberedNames)
{
    PhantomClass &s = storeOf(3);
    // The old second name differs from the numbered one, so the check below can tell that the load
    // did not keep it.
    ASSERT_EQ(s.BANK_NAME[1], "BANK B");
    const QString path = tempFile("smaller.ver2_banks");
    ASSERT_TRUE(writeFile(path, banksThenFrom(2, "endofbanksfirst\r\n")));
    ASSERT_TRUE(s.PreLoad_PHANTOM(path));
    EXPECT_EQ(s.uCount, 1);
    EXPECT_EQ(s.BANK_NAME[0], "first");
    EXPECT_EQ(s.BANK_NAME[1], "BANK 2");
}

TEST_F(PhantomFixture, WithoutAFileTheStoreStartsWithOneInitialBank)
{
    PhantomClass &s = makeStore();
    // With no data file the store holds one bank, with no bank or program chosen, and it writes no
    // file while starting.
    EXPECT_EQ(s.uCount, 0);
    EXPECT_EQ(s.BANK_NAME[0], "INITIAL PROGRAMS");
    EXPECT_EQ(s.DATA[0], initialBank());
    EXPECT_EQ(s.phan_BANK, -1);
    EXPECT_EQ(s.phan_PROG, -1);
    EXPECT_FALSE(s.ACTIVE);
    EXPECT_TRUE(s.PHAN_P[0].image().isNull());
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dataFile()));
}

TEST_F(PhantomFixture, TheFileSavedAtQuitComesBackAtTheNextStart)
{
    storeOf(3).BANK_NAME[2] = "Pads";
    ASSERT_TRUE(store->saveAtQuit());
    // The banks are taken before makeStore replaces the store that FileH::PhC() holds.
    const QList<QByteArray> banks = store->banks();
    PhantomClass &again = makeStore();
    EXPECT_EQ(again.banks(), banks);
    EXPECT_EQ(again.names(), (QList<QByteArray>{"BANK A", "BANK B", "Pads"}));
    EXPECT_TRUE(messages->texts().isEmpty());
}

// A data file refused at start is moved to ".bak", the store starts as if there were no file, and
// one message names the backup.
TEST_F(PhantomFixture, ARefusedFileAtStartIsKeptAsABackupAndTheUserToldOnce)
{
    const QByteArray damaged = bankOf("D") + "no separator";
    ASSERT_TRUE(writeFile(dataFile(), damaged));
    PhantomClass &s = makeStore();
    EXPECT_EQ(s.uCount, 0);
    EXPECT_EQ(s.BANK_NAME[0], "INITIAL PROGRAMS");
    EXPECT_EQ(readFile(dataFile() + ".bak"), damaged);
    // The data file is moved, not copied, so fileHeld is false and the quit may write a new file.
    EXPECT_FALSE(QFileInfo::exists(dataFile()));
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts()[0].contains(".bak"));
    EXPECT_FALSE(s.fileHeld());
    // The quit writes the store's own banks in its place; the backup stays.
    EXPECT_TRUE(s.saveAtQuit());
    // The quit writes the one initial bank and its name in the file's format.
    EXPECT_EQ(readFile(dataFile()), PhantomBankFile::format({initialBank()}, {"INITIAL PROGRAMS"}));
    EXPECT_EQ(readFile(dataFile() + ".bak"), damaged);
}

// When every backup name is taken, the refused file stays in place and the store holds it: the
// quit returns false, leaves the bytes as they are and adds no second message.
TEST_F(PhantomFixture, ARefusedFileThatCannotBeKeptIsLeftAloneAtQuit)
{
    const QByteArray damaged = QByteArray(1000, 'x');
    ASSERT_TRUE(writeFile(dataFile(), damaged));
    // Every backup name is taken.
    ASSERT_TRUE(writeFile(dataFile() + ".bak", "old"));
    // Numbering starts at 2 because the first backup name carries no number.
    for (int n = 2; n <= DamagedFiles::MaxBackups; ++n)
        ASSERT_TRUE(writeFile(dataFile() + ".bak." + QString::number(n), "old"));
    PhantomClass &s = makeStore();
    EXPECT_TRUE(s.fileHeld());
    EXPECT_EQ(s.BANK_NAME[0], "INITIAL PROGRAMS");
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts()[0].contains("will not be saved over"));
    EXPECT_FALSE(s.saveAtQuit());
    EXPECT_EQ(readFile(dataFile()), damaged);
    EXPECT_EQ(messages->texts().size(), 1);
}

// A refused file loaded as a collection, through PreLoad_PHANTOM or the menu, leaves the banks and
// names unchanged, gives one message and makes no backup.
TEST_F(PhantomFixture, ARefusedCollectionLeavesTheStoreAsItWas)
{
    PhantomClass &s = storeOf(2);
    s.ACTIVE = true;
    const QList<QByteArray> banks = s.banks();
    const QList<QByteArray> names = s.names();
    const struct
    {
        const char *name;
        QByteArray file;
    } refused[] = {
        {"short", bankOf("X").left(BankBytes - 1)},
        {"no separator", bankOf("X") + "endofbank"},
        {"separator off the boundary", bankOf("X") + "x" + "endofbanksA\r\n"},
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(r.name);
        const QString path = tempFile(QString::fromLatin1(r.name) + ".ver2_banks");
        ASSERT_TRUE(writeFile(path, r.file));
        EXPECT_FALSE(s.PreLoad_PHANTOM(path));
        // The scripted open dialog answers with this path.
        dialogs->answer = path;
        // Cleared so that the count below holds only what the menu said.
        messages->clear();
        s.menu_FileLoadBankCollectionFile();
        EXPECT_EQ(s.banks(), banks);
        EXPECT_EQ(s.names(), names);
        EXPECT_EQ(messages->texts().size(), 1);
        EXPECT_FALSE(QFileInfo::exists(path + ".bak"));
    }
}

TEST_F(PhantomFixture, AnEmptyStoreWritesNoFile)
{
    ASSERT_TRUE(writeFile(dataFile(), "earlier"));
    // "earlier" is shorter than a bank, so making the store refuses it and moves it to ".bak";
    // that start message is cleared next.
    PhantomClass &s = storeOf(0);
    messages->clear();
    EXPECT_EQ(s.uCount, -1);
    // With no banks, the quit succeeds but writes no data file.
    EXPECT_TRUE(s.saveAtQuit());
    EXPECT_EQ(readFile(dataFile() + ".bak"), "earlier");
    EXPECT_FALSE(QFileInfo::exists(dataFile()));
}

// A path into missing folders and a path that is a folder both fail. Each gives one message that
// names the path, gives a reason and ends with one closing sentence.
TEST_F(PhantomFixture, AFailedWriteIsReported)
{
    PhantomClass &s = storeOf(1);
    const QString into = folders->dataPath() + "/missing/folder/x.ver2_banks";
    const QString folderInPlace = folders->dataPath() + "/a folder.ver2_banks";
    ASSERT_TRUE(QDir().mkpath(folderInPlace));
    // Whatever the reason, the message names the file and ends in one sentence.
    for (const QString &target : {into, folderInPlace}) {
        SCOPED_TRACE(target.toStdString());
        messages->clear();
        EXPECT_FALSE(s.PreSave_PHANTOM(target));
        ASSERT_EQ(messages->texts().size(), 1);
        const QString said = messages->texts()[0];
        EXPECT_TRUE(said.startsWith(QStringLiteral("The phantom banks could not be saved to \"%1\": ").arg(target)))
            << said.toStdString();
        EXPECT_TRUE(said.endsWith(QStringLiteral(". The file was left as it was."))) << said.toStdString();
        // The reason's own full stop is not followed by a second one.
        EXPECT_FALSE(said.contains(QStringLiteral(".."))) << said.toStdString();
    }

    // Through "Save Bank Collection File As".
    s.ACTIVE = true;
    dialogs->answer = into;
    messages->clear();
    s.menu_FileSaveBankCollectionFile();
    EXPECT_EQ(messages->texts().size(), 1);
    // The save dialog is asked exactly once, and its title and filter are checked.
    ASSERT_EQ(dialogs->asked.size(), 1);
    EXPECT_EQ(dialogs->asked[0].title, "Save Program Banks Collection");
    EXPECT_EQ(dialogs->asked[0].filter.name, "VER 2 Banks Collection");
}

TEST_F(PhantomFixture, AddBankTakesOnlyWholeBanksAndStopsAtTheLargestCount)
{
    PhantomClass &s = storeOf(4);
    // Only exactly BankBytes is taken: one byte short or one byte long is refused and uCount stays
    // 3.
    EXPECT_FALSE(s.add_Bank(bankOf("X").left(BankBytes - 1), "short"));
    EXPECT_FALSE(s.add_Bank(bankOf("X") + "y", "long"));
    EXPECT_EQ(s.uCount, 3);
    EXPECT_TRUE(s.add_Bank(bankOf("X"), "ab"));
    // The given name "ab" is stored as "5", the bank's number counted from one; "more" below is
    // kept as given.
    EXPECT_EQ(s.BANK_NAME[4], "5");
    EXPECT_TRUE(messages->texts().isEmpty());

    const QByteArray bank = bankOf("Y");
    // Indices run to MaxBanks - 1, and 1000 is reached, so the store holds 1001 banks.
    while (s.uCount < PhantomClass::MaxBanks - 1)
        ASSERT_TRUE(s.add_Bank(bank, "more"));
    EXPECT_EQ(s.uCount, 1000);
    // The refusal leaves the last bank as it was and tells the user once, with the limit 1001 in
    // the message.
    EXPECT_FALSE(s.add_Bank(bank, "one too many"));
    EXPECT_EQ(s.uCount, 1000);
    EXPECT_EQ(s.BANK_NAME[1000], "more");
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts()[0].contains("1001"));
}

TEST_F(PhantomFixture, ProgramSlotsReadAndWriteTheirOwnBytes)
{
    PhantomClass &s = storeOf(1);
    // Program 127's image is the bank's tail from 260096, which is 127 * 2048, the same 2048-byte
    // stride programNamedSeparator uses.
    EXPECT_EQ(s.get_prgData(0, 127), s.DATA[0].mid(260096));
    const QByteArray image = imageNamed("Slot 9", 0x33);
    s.set_prgData(0, 9, image);
    EXPECT_EQ(s.get_prgData(0, 9), image);
    // Writing slot 9 leaves slot 8 unchanged.
    EXPECT_EQ(s.get_prgData(0, 8), imageNamed("B0 8", 8));
    EXPECT_EQ(s.export_Str(0).size(), BankBytes);
    // export_Mem gives writable access to the stored bank itself: the write shows in DATA.
    s.export_Mem(0)[0] = 0x55;
    EXPECT_EQ(s.DATA[0][0], 0x55);
    // Out of range: nothing read, nothing written.
    EXPECT_TRUE(s.get_prgData(1, 0).isEmpty());
    EXPECT_TRUE(s.get_prgData(0, 128).isEmpty());
    s.set_prgData(0, 128, image);
    // A write past slot 127 or with a short image is ignored, as the unchanged slot 3 shows.
    s.set_prgData(0, 3, image.left(100));
    EXPECT_EQ(s.get_prgData(0, 3), imageNamed("B0 3", 3));
}
