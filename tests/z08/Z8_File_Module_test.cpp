// Loading '08 bank files and single-program files through the open dialog.
#include <gtest/gtest.h>

#include "../core/files/ScriptedDialogs.h"
#include "core/files/FileTypes_Z8.h"
#include "support/FakeImporterLists.h"
#include "support/MessageCapture.h"
#include "z08/Z8_FileContents.h"
#include "z08/Z8_File_Module.h"
#include "z08/Z8_FactoryData.h"
#include "z08/Z8_MIDI_MOdule.h"
#include "z08/Z8_Module.h"

#include <QFile>
#include <QTemporaryDir>

#include <optional>

namespace {

// Starts from the initial '08 image and writes "File n" as its name, so images differ only in
// their name bytes; the name comes back padded to 16 characters, which is why the tests compare
// against "File 0" followed by spaces.
QByteArray imageNumbered(int n)
{
    Z8_program z;
    z.SetData(Z8_FactoryData::initialImage());
    z.SetName("File " + QByteArray::number(n));
    return z.GetData();
}

// Wraps the packed image in a program dump for bank 0, program n % 128, so bank files of 256
// messages still get program numbers in range; each dump is 446 bytes.
QByteArray programDump(int n) { return Z8_MIDI_MOdule::Z8_ProgramDump(imageNumbered(n), 0, n % 128); }

// Same packed data framed by four header bytes with command 03 and no bank or program bytes: 4 +
// 439 + 1 = 444 bytes, two fewer than a program dump, which is what makes it "another length" in a
// bank file.
QByteArray editDump(int n)
{
    return QByteArray("\xF0\x01\x23\x03", 4) + Z8_MIDI_MOdule::Z8_PackData(imageNumbered(n)) + char(0xF7);
}

class Z8Files : public ::testing::Test
{
protected:
    // Each test starts with fresh fake lists, factory bank A in every slot and slot 0 current.
    void SetUp() override
    {
        lists.emplace();
        lists->onRedrawZ8 = [this] { ++redraws; };
        lists->onSelectZ8Row = [this](int row) { selected.append(row); };
        Z8_Module::Z8_PreLoad_Factory_A();
        // The factory preload itself refills the '08 list once, so the count is cleared after it
        // to leave only the redraws the load under test causes.
        redraws = 0;
        Z8_Module::Cur_Z8_Prog() = 0;
    }
    // The current program is static state shared by every test, and some tests move it to 7, so it
    // goes back to 0 here.
    void TearDown() override
    {
        Z8_Module::Cur_Z8_Prog() = 0;
    }

    // Each call numbers a new file (f1.syx, f2.syx, ...), so files written by earlier loop cases
    // stay as they were; EXPECT_TRUE records a failed open but lets the test go on.
    QString write(const QByteArray &contents)
    {
        const QString path = dir.filePath(QStringLiteral("f%1.syx").arg(++files));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contents);
        return path;
    }

    // Snapshot of every slot's name, used to show that a refused load changed nothing.
    QList<QByteArray> names() const
    {
        QList<QByteArray> list;
        for (const auto &p : Z8_Module::Z8_PROG())
            list.append(p->Name());
        return list;
    }

    QTemporaryDir dir;
    // The dialog returns "answer" as the chosen path and records each request's title and filter
    // in "asked".
    ScriptedDialogs dialogs;
    int files = 0;
    int redraws = 0;
    QList<int> selected;
    // The importer window's lists, counting the refills and the selected rows.
    std::optional<FakeImporterLists> lists;
};

} // namespace

// Only files of exactly 128 or 256 messages load; one message short or over is refused and leaves
// the whole bank and the list untouched.
TEST_F(Z8Files, BankFilesByTheirNumberOfMessages)
{
    struct Case
    {
        int messages;
        bool loads;
    };
    const Case cases[] = {{127, false}, {128, true}, {129, false}, {255, false}, {256, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.messages);
        // Each case starts from factory bank A again, so a refused case is compared with a fresh
        // bank rather than with the previous case's load.
        Z8_Module::Z8_PreLoad_Factory_A();
        redraws = 0;
        const QList<QByteArray> before = names();
        QByteArray file;
        for (int n = 0; n < c.messages; ++n)
            file += programDump(n) + QByteArray("\x00\x11", 2); // bytes between messages
        dialogs.answer = write(file);
        Z8_File_Module::Z8_Load_Bank();
        if (c.loads) {
            EXPECT_EQ(redraws, 1);
            EXPECT_EQ(Z8_Module::Z8_PROG()[0]->Name(), QByteArray("File 0          "));
            // With 256 messages slot 127 still holds "File 127": of 256 messages only the first
            // 128 are loaded.
            EXPECT_EQ(Z8_Module::Z8_PROG()[127]->Name(), QByteArray("File 127        "));
            EXPECT_EQ(Z8_Module::Z8_PROG()[5]->Data, imageNumbered(5));
        } else {
            EXPECT_EQ(redraws, 0);
            EXPECT_EQ(names(), before);
        }
    }
    // The checks after the loop look at the last dialog request, the one made for the 256-message
    // case.
    ASSERT_FALSE(dialogs.asked.isEmpty());
    EXPECT_EQ(dialogs.asked.last().title, QStringLiteral("Load Zarezev Program Bank"));
    EXPECT_EQ(dialogs.asked.last().filter.extensions, QStringList({QStringLiteral(".p_b"), QStringLiteral(".syx")}));
}

// Message 4 is an edit dump, two bytes shorter than a program dump, so slot 4 keeps its factory
// data while the other 127 slots load. The other dumps carry bank 3 and program 127 - n, yet
// message n still lands in slot n, so slots follow message order, not the numbers in the dumps. A
// bank load selects no row.
TEST_F(Z8Files, BankFileMessageOfAnotherLengthLeavesItsSlot)
{
    const QByteArray slot4 = Z8_Module::Z8_PROG()[4]->Data;
    QByteArray file;
    for (int n = 0; n < 128; ++n)
        file += n == 4 ? editDump(n) : Z8_MIDI_MOdule::Z8_ProgramDump(imageNumbered(n), 3, 127 - n);
    dialogs.answer = write(file);
    Z8_File_Module::Z8_Load_Bank();
    EXPECT_EQ(Z8_Module::Z8_PROG()[4]->Data, slot4);
    EXPECT_EQ(Z8_Module::Z8_PROG()[3]->Data, imageNumbered(3));
    EXPECT_EQ(Z8_Module::Z8_PROG()[5]->Data, imageNumbered(5));
    EXPECT_EQ(redraws, 1);
    EXPECT_TRUE(selected.isEmpty());
}

// Accepted: 400 bytes, 401 bytes with any leading byte, and files of 444 to 447 bytes holding a
// dump with at most two extra bytes around it. A leading 00 before a program dump is accepted but
// a leading F0 is not: that F0 opens the message, so the message no longer starts with the dump's
// header.
TEST_F(Z8Files, SingleFilesBySize)
{
    const QByteArray image = imageNumbered(42);
    struct Case
    {
        const char *what;
        QByteArray contents;
        bool loads;
    };
    const Case cases[] = {
        {"9 bytes", QByteArray(9, '\x01'), false},
        {"bare image", image, true},
        {"leading byte and image", QByteArray(1, char(0xF0)) + image, true},
        {"edit-buffer dump", editDump(42), true},
        {"edit-buffer dump and a byte", editDump(42) + char(0x00), true},
        {"program dump", programDump(42), true},
        {"edit-buffer dump and two bytes", editDump(42) + QByteArray(2, '\x00'), true},
        {"byte and program dump", QByteArray(1, '\x00') + programDump(42), true},
        {"program dump and a byte", programDump(42) + char(0x00), true},
        {"F0 and program dump", QByteArray(1, char(0xF0)) + programDump(42), false},
        {"448 bytes", programDump(42) + QByteArray(2, '\x00'), false},
        {"446 bytes without a dump", QByteArray(446, '\x01'), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray &contents = c.contents;
        Z8_Module::Z8_PreLoad_Factory_A();
        // A single program goes into the current slot, and that slot's row is then selected.
        Z8_Module::Cur_Z8_Prog() = 7;
        redraws = 0;
        selected.clear();
        const QByteArray before = Z8_Module::Z8_PROG()[7]->Data;
        dialogs.answer = write(contents);
        Z8_File_Module::Z8_Load_Single();
        if (c.loads) {
            // 400- or 401-byte files are stored as they are, less the leading byte; a dump yields
            // the image as it comes back through packing, which keeps bytes 0-383 and only the top
            // bit of byte 384.
            const QByteArray expected = contents.size() == 400 || contents.size() == 401
                                            ? contents.right(400)
                                            : Z8_program::UnPackData_Z8(Z8_MIDI_MOdule::Z8_PackData(image));
            EXPECT_EQ(Z8_Module::Z8_PROG()[7]->Data, expected);
            EXPECT_EQ(redraws, 1);
            EXPECT_EQ(selected, QList<int>({7}));
        } else {
            EXPECT_EQ(Z8_Module::Z8_PROG()[7]->Data, before);
            EXPECT_EQ(redraws, 0);
            EXPECT_TRUE(selected.isEmpty());
        }
    }
    EXPECT_EQ(dialogs.asked.last().title, QStringLiteral("Load Zarezev Program"));
    EXPECT_EQ(dialogs.asked.last().filter.extensions, QStringList({QStringLiteral(".p_p"), QStringLiteral(".syx")}));
}

// A 400-byte file is taken as a bare image even when it starts with F0 and holds F7 bytes, so no
// dump parsing happens at that size.
TEST_F(Z8Files, SingleProgramKeepsF0AndF7BytesOfABareImage)
{
    QByteArray image(400, char(0xF7));
    image[0] = char(0xF0);
    dialogs.answer = write(image);
    Z8_File_Module::Z8_Load_Single();
    EXPECT_EQ(Z8_Module::Z8_PROG()[0]->Data, image);
}

TEST_F(Z8Files, SingleProgramWithTheWindowClosedSelectsNoRow)
{
    // A null row callback stands for a closed importer window: the program still loads into slot 0
    // and the list is redrawn, but no row is selected.
    lists->onSelectZ8Row = nullptr;
    dialogs.answer = write(imageNumbered(1));
    Z8_File_Module::Z8_Load_Single();
    EXPECT_EQ(Z8_Module::Z8_PROG()[0]->Data, imageNumbered(1));
    EXPECT_EQ(redraws, 1);
    EXPECT_TRUE(selected.isEmpty());
}

TEST_F(Z8Files, CancelledMissingAndUnreadableFilesChangeNothing)
{
    MessageCapture messages;
    const QList<QByteArray> before = names();
    // An empty answer stands for a cancelled dialog; both it and a missing file end the load
    // without a message.
    dialogs.answer.clear();
    Z8_File_Module::Z8_Load_Bank();
    dialogs.answer = dir.filePath(QStringLiteral("missing.syx"));
    Z8_File_Module::Z8_Load_Single();
    EXPECT_TRUE(messages.texts().isEmpty());
    // A folder where a file should be cannot be read, and says so.
    dialogs.answer = dir.path();
    Z8_File_Module::Z8_Load_Bank();
    EXPECT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(names(), before);
    EXPECT_EQ(redraws, 0);
}

TEST_F(Z8Files, WithoutTheImporterListsALoadStillFillsTheBank)
{
    // Destroying the fake lists leaves no importer window at all; the load must still put the
    // image into slot 0.
    lists.reset();
    dialogs.answer = write(imageNumbered(3));
    Z8_File_Module::Z8_Load_Single();
    EXPECT_EQ(Z8_Module::Z8_PROG()[0]->Data, imageNumbered(3));
}

// What the loaders put into the bank, read from the bytes alone: the importer's bank and the
// last split's messages are not touched.
TEST_F(Z8Files, ContentsAreReadWithoutTouchingTheImportersBank)
{
    // Snapshots of slot 0 and of the split collection, compared at the end to show that parsing
    // changes neither.
    const QByteArray slot0 = Z8_Module::Z8_PROG()[0]->Data;
    const QList<QByteArray> split = Z8_Module::Z8_SysexCol();
    // Builds a file of "count" program dumps with an edit dump at index "at"; the default -1
    // matches no index, so every message is a program dump.
    const auto bankFile = [](int count, int at = -1) {
        QByteArray file;
        for (int n = 0; n < count; ++n)
            file += n == at ? editDump(n) : programDump(n);
        return file;
    };

    // A message of another length leaves its slot empty; of 256 messages the first 128 count.
    const std::optional<Z8_FileContents::BankPrograms> bank = Z8_FileContents::bank(bankFile(128, 4));
    ASSERT_TRUE(bank.has_value());
    EXPECT_FALSE((*bank)[4].has_value());
    ASSERT_TRUE((*bank)[3].has_value());
    EXPECT_EQ((*bank)[3]->Data, imageNumbered(3));
    // The second half's edit dump is message 128, past the first 128, so it does not matter and
    // slot 0 is filled.
    const std::optional<Z8_FileContents::BankPrograms> two = Z8_FileContents::bank(bankFile(128) + bankFile(128, 0));
    ASSERT_TRUE(two.has_value());
    ASSERT_TRUE((*two)[0].has_value());
    EXPECT_EQ((*two)[127]->Data, imageNumbered(127));
    // Zero messages is refused like any other count that is not 128 or 256.
    for (const int count : {0, 127, 129, 255, 257})
        EXPECT_FALSE(Z8_FileContents::bank(bankFile(count)).has_value()) << count;

    const QByteArray image = imageNumbered(9);
    // What a dump of image 9 gives back after packing and unpacking.
    const QByteArray throughDump = Z8_program::UnPackData_Z8(Z8_MIDI_MOdule::Z8_PackData(image));
    EXPECT_EQ(Z8_FileContents::single(image)->Data, image);
    // A 401-byte input drops its first byte whatever it is, here 01.
    EXPECT_EQ(Z8_FileContents::single(char(0x01) + image)->Data, image);
    EXPECT_EQ(Z8_FileContents::single(editDump(9))->Data, throughDump);
    EXPECT_EQ(Z8_FileContents::single(programDump(9) + char(0x00))->Data, throughDump);
    EXPECT_FALSE(Z8_FileContents::single(QByteArray(446, '\x01')).has_value());
    // Dropping the edit dump's leading F0 leaves 443 bytes with no complete message, which is
    // refused.
    EXPECT_FALSE(Z8_FileContents::single(editDump(9).mid(1)).has_value());
    EXPECT_FALSE(Z8_FileContents::single(QByteArray()).has_value());

    EXPECT_EQ(Z8_Module::Z8_PROG()[0]->Data, slot0);
    EXPECT_EQ(Z8_Module::Z8_SysexCol(), split);
}
