// The library file: what the writer puts down byte by byte, what the reader takes from good and
// damaged files, the autosave at start and at quit, and Save As / Load As.
#include <gtest/gtest.h>

#include "core/files/ScriptedDialogs.h"
#include "support/MessageCapture.h"
#include "support/ProgramImages.h"
#include "support/TempFolders.h"
#include "core/files/Folders.h"
#include "core/files/ZUZ_FileL_Module_Library.h"
#include "core/files/Library_Class.h"
#include "core/app/NewLibrary_Module.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Both tags are 13 bytes long, which is where the 13 in the offsets below comes from.
const QByteArray Start("VER2____Libr>");
const QByteArray End("<VER2____Libr");

// The category section of the default names, built by hand.
QByteArray defaultSection(const QMap<int, QByteArray> &names = {})
{
    // Each of the 31 categories writes "CATEGORY", a two-digit number and its name. Category 7,
    // for example, becomes "CATEGORY07" followed by its name.
    QByteArray section;
    for (int c = 0; c < 31; ++c) {
        section += "CATEGORY" + QByteArray(c < 10 ? "0" : "") + QByteArray::number(c);
        // A name given in the map replaces the default; an empty map entry writes an empty name.
        section += names.contains(c) ? names.value(c) : NewLibrary_Module::Default_Category(c).toUtf8();
    }
    return section;
}

QByteArray libraryFile(const QByteArray &records, const QByteArray &section = defaultSection())
{
    // The layout the tests expect: start tag, records, end tag, then the name section with no tag
    // of its own.
    return Start + records + End + section;
}

QString autosave()
{
    return app_App_Path() + QStringLiteral("zarezevver2lib.ini");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file's identity: a file written anew takes the old one's place as another file.
ino_t fileIdentity(const QString &path)
{
    struct stat st;
    // The inode number, or 0 when stat fails. A file that was replaced gets a new inode even if
    // its bytes are the same.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// Records over the size from which the autosave is read a slice at a time, each different,
// spread over categories 0-26.
QByteArray largeBody()
{
    // One hundred records more than the size at which streaming begins, so the large file is
    // always read in slices.
    const qint64 records = ZUZ_FileL_Module::LibraryStreamFromBytes / 2048 + 100;
    QByteArray body;
    body.reserve(records * 2048);
    for (qint64 k = 0; k < records; ++k) {
        // Names use letters a to z and categories 0 to 26, so every category from 0 to 26 gets
        // records.
        QByteArray image = imageNamed("Large", char('a' + k % 26), int(k % 27));
        // Bytes 7 and 900 carry the low and high seven bits of k, which makes each of the first
        // 16384 records differ.
        image[7] = char(k & 0x7F);
        image[900] = char((k >> 7) & 0x7F);
        body += image;
    }
    return body;
}

// The writer stamps each record with the category it is filed under and writes categories in
// ascending order, each in the order the records were added.
TEST(LibraryFileTest, TheWriterPutsDownTheRecordsAndTheNames)
{
    {
        Library_Class lib;
        const QByteArray file = lib.file_Collect();
        // 26 bytes of tags plus the 510-byte default name section.
        EXPECT_EQ(file.size(), 536);
        EXPECT_EQ(file, libraryFile({}));
        EXPECT_TRUE(file.endsWith("CATEGORY29CATEGORY30"));
    }
    {
        Library_Class lib;
        lib.AddItem(imageNamed("Five", 'f', 9), 5);
        const QByteArray file = lib.file_Collect();
        EXPECT_EQ(file.size(), 2584);
        // Added with category byte 9 into category 5, the record is written with byte 5; the size
        // is 536 + 2048 = 2584.
        EXPECT_EQ(file, libraryFile(imageNamed("Five", 'f', 5)));
    }
    {
        // Category 0 first, then 2, each in stored order; 27 behind them; renamed and empty names.
        Library_Class lib;
        lib.AddItem(imageNamed("Two A", 'a'), 2);
        lib.AddItem(imageNamed("Zero A", 'b'), 0);
        lib.AddItem(imageNamed("Hidden", 'h'), 27);
        lib.AddItem(imageNamed("Two B", 'c'), 2);
        lib.AddItem(imageNamed("Zero B", 'd'), 0);
        lib.Cat_Label[7] = QStringLiteral("Mine \u00e9");
        lib.Cat_Label[8] = QString();
        const QByteArray records = imageNamed("Zero A", 'b', 0) + imageNamed("Zero B", 'd', 0)
            + imageNamed("Two A", 'a', 2) + imageNamed("Two B", 'c', 2) + imageNamed("Hidden", 'h', 27);
        // Category 27 comes last. The accented name is written as UTF-8, and a cleared name is
        // written as nothing.
        EXPECT_EQ(lib.file_Collect(), libraryFile(records, defaultSection({{7, "Mine \xc3\xa9"}, {8, ""}})));
    }
}

TEST(LibraryFileTest, WhatTheWriterWritesReadsBackTheSame)
{
    Library_Class written;
    written.AddItem(imageNamed("Two A", 'a'), 2);
    written.AddItem(imageNamed("Zero", 'b'), 0);
    written.AddItem(imageNamed("Two B", 'c'), 2);
    written.AddItem(imageNamed("Hidden", 'h'), 27);
    written.Cat_Label[7] = QStringLiteral("My \u00e9 Sync");
    written.Cat_Label[8] = QString();
    const QByteArray file = written.file_Collect();

    Library_Class read;
    // Set before loading to show that the names in the file replace whatever the store held.
    read.Cat_Label[3] = QStringLiteral("Changed");
    EXPECT_TRUE(read.file_Load(file));
    EXPECT_EQ(read.DATAS, written.DATAS);
    EXPECT_EQ(read.Cat_Label[7], QStringLiteral("My \u00e9 Sync"));
    // A name written empty comes back as the category's default, not as an empty string.
    EXPECT_EQ(read.Cat_Label[8], QStringLiteral("Soft Bass")); // an empty name reads as the default
    EXPECT_EQ(read.Cat_Label[3], QStringLiteral("Strings"));
    // A second load appends the records behind the first ones.
    EXPECT_TRUE(read.file_Load(file));
    // Loading into a filled store appends: category 2 now holds 4 records, and index 2 is the
    // first record of the second load.
    EXPECT_EQ(read.getCatSize(2), 4);
    EXPECT_EQ(read.getItem(2, 2), written.getItem(0, 2));
}

TEST(LibraryFileTest, TheReaderTakesWholeRecordsAndFilesBadCategoriesUnderZero)
{
    struct Case
    {
        const char *what;
        QByteArray text;
        bool result;
        QList<qint64> counts; // categories 0, 1, 5
        bool damaged;
        bool namesRead;
    };
    const QByteArray one = imageNamed("One", '1', 1);
    const QByteArray five = imageNamed("Five", '5', 5);
    const QByteArray forty = imageNamed("Forty", '4', 40);
    // A record that holds the end tag at its start, and one that holds it in its middle.
    QByteArray tagged = imageNamed("Tagged", 't', 5);
    tagged.replace(0, End.size(), End);
    tagged.replace(1000, End.size(), End);
    // Each row gives the file_Load result, the counts in categories 0, 1 and 5, the damaged flag,
    // and whether label 4 went back to its default. A frame with no name section still resets the
    // names; cut or frameless text leaves them alone. A record with an end tag inside it is read
    // without damage. Category 40 is moved to 0 and marks the file damaged.
    const QList<Case> cases{
        {"empty store's file", libraryFile({}), false, {0, 0, 0}, false, true},
        {"3000 bytes between the tags", libraryFile(one + QByteArray(952, 'x')), true, {0, 1, 0}, true, true},
        {"end tag inside records", libraryFile(tagged + one), true, {0, 1, 1}, false, true},
        {"category 40 goes to 0, the rest is read", libraryFile(one + five + forty + five), true, {1, 1, 2}, true,
         true},
        {"snapshot file: no names", Start + one + five + End, true, {0, 1, 1}, false, true},
        {"no frame", QByteArray(5000, 'x'), false, {0, 0, 0}, false, false},
        {"cut short: the whole records", Start + one + five.left(100), true, {0, 1, 0}, true, false},
        {"end before start", End + one + Start, false, {0, 0, 0}, true, false},
    };
    for (const Case &c : cases) {
        Library_Class lib;
        // Renamed first, so the check below tells whether the load reset the names.
        lib.Cat_Label[4] = QStringLiteral("Renamed");
        Library_Class::LoadResult r;
        // Returns false when no record was taken, even where names were read.
        EXPECT_EQ(lib.file_Load(c.text, &r), c.result) << c.what;
        EXPECT_EQ((QList<qint64>{lib.getCatSize(0), lib.getCatSize(1), lib.getCatSize(5)}), c.counts) << c.what;
        EXPECT_EQ(r.damaged, c.damaged) << c.what;
        EXPECT_EQ(lib.Cat_Label[4], c.namesRead ? QStringLiteral("Soft Lead") : QStringLiteral("Renamed")) << c.what;
        // Every stored record's category byte is its category.
        for (int cat = 0; cat < 31; ++cat)
            for (qint64 k = 0; k < lib.getCatSize(cat); ++k)
                EXPECT_EQ(lib.get_Cat(cat, k), cat) << c.what;
    }
}

TEST(LibraryFileTest, NamesAreReadOnlyBehindTheRecords)
{
    // A record that spells a whole category section does not give the names.
    QByteArray record = imageNamed("Fake", 'f', 3);
    const QByteArray fake = defaultSection({{1, "Fake Keys"}});
    // The whole fake section sits inside a record from offset 300; only the real section after the
    // end tag may be read.
    record.replace(300, fake.size(), fake);
    Library_Class lib;
    EXPECT_TRUE(lib.file_Load(libraryFile(record, defaultSection({{1, "Real Keys"}}))));
    EXPECT_EQ(lib.Cat_Label[1], QStringLiteral("Real Keys"));
    // Names of a library saved without records are read too.
    Library_Class empty;
    // No records, so the result is false, yet the names after the tags are taken.
    EXPECT_FALSE(empty.file_Load(libraryFile({}, defaultSection({{2, "Kept Organs"}}))));
    EXPECT_EQ(empty.Cat_Label[2], QStringLiteral("Kept Organs"));
    // Names 26-30 are never read.
    Library_Class hidden;
    EXPECT_TRUE(hidden.file_Load(libraryFile(record, defaultSection({{27, "Nope"}}))));
    EXPECT_TRUE(hidden.Cat_Label[27].isEmpty());
}

class LibraryAutosaveTest : public ::testing::Test
{
protected:
    TempFolders folders;
    MessageCapture messages;

    // Lists the autosave's backup copies: any entry, file or folder, whose name is the autosave
    // name followed by .bak and anything after.
    QStringList backups() const
    {
        return QDir(app_App_Path()).entryList({QStringLiteral("zarezevver2lib.ini.bak*")},
                                              QDir::AllEntries | QDir::NoDotAndDotDot);
    }
};

TEST_F(LibraryAutosaveTest, ASoundFileIsReadAndWrittenBackWithoutAMessage)
{
    Library_Class written;
    written.AddItem(imageNamed("Keep", 'k'), 12);
    written.Cat_Label[0] = QStringLiteral("Unsorted");
    // Writes the autosave; its bytes must equal file_Collect.
    ASSERT_TRUE(written.PreSave_Lib());
    EXPECT_EQ(readFile(autosave()), written.file_Collect());

    Library_Class read;
    // A sound file loads with no message and no backup.
    read.PreLoad_Lib();
    EXPECT_EQ(read.DATAS, written.DATAS);
    EXPECT_EQ(read.Cat_Label[0], QStringLiteral("Unsorted"));
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(backups().isEmpty());
}

TEST_F(LibraryAutosaveTest, ShortFilesAreNotReadAndNotDamaged)
{
    // 99 bytes are passed over; 100 are read, and without a frame they are damaged.
    writeFile(autosave(), QByteArray(99, 'x'));
    Library_Class small;
    small.PreLoad_Lib();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(backups().isEmpty());
    // The store is what such a file stands for: nothing to write until it changes.
    EXPECT_TRUE(small.PreSave_Lib());
    EXPECT_EQ(readFile(autosave()), QByteArray(99, 'x'));
    small.Cat_Label[1] = QStringLiteral("Mine");
    EXPECT_TRUE(small.PreSave_Lib());
    EXPECT_EQ(readFile(autosave()).size(), 536);

    // From 100 bytes up the file is read, and with no frame it is reported once and moved aside.
    writeFile(autosave(), QByteArray(100, 'x'));
    Library_Class junk;
    junk.PreLoad_Lib();
    EXPECT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(backups().size(), 1);
}

TEST_F(LibraryAutosaveTest, ADamagedFileIsKeptItsRecordsTakenAndQuitWritesASoundOne)
{
    const QByteArray one = imageNamed("One", '1', 1);
    const QByteArray five = imageNamed("Five", '5', 5);
    struct Case
    {
        const char *what;
        QByteArray bytes;
        qint64 taken;
    };
    // Cuts are counted in bytes. 13 + 2048 + 1000 ends inside the second record, so one record is
    // taken. 13 + 2 × 2048 + 5 ends inside the end tag, after both records, so two are taken.
    const QList<Case> cases{
        {"truncated inside a record", libraryFile(one + five).left(13 + 2048 + 1000), 1},
        {"truncated in the end tag", libraryFile(one + five).left(13 + 2 * 2048 + 5), 2},
        {"a partial record before the end", libraryFile(one + five + QByteArray(100, 'p')), 2},
        {"category 31", libraryFile(one + imageNamed("Bad", 'b', 31)), 2},
        {"no frame", QByteArray(4000, 'j'), 0},
    };
    for (const Case &c : cases) {
        // Backups and messages are cleared per case, because each case expects exactly one of
        // each.
        for (const QString &name : backups())
            QFile::remove(app_App_Path() + name);
        messages.clear();
        writeFile(autosave(), c.bytes);
        Library_Class lib;
        lib.PreLoad_Lib();
        qint64 total = 0;
        for (int cat = 0; cat < 31; ++cat)
            total += lib.getCatSize(cat);
        EXPECT_EQ(total, c.taken) << c.what;
        ASSERT_EQ(messages.texts().size(), 1) << c.what;
        EXPECT_TRUE(messages.texts().first().contains(QStringLiteral("%1 programs were taken").arg(c.taken)))
            << messages.texts().first().toStdString();
        ASSERT_EQ(backups().size(), 1) << c.what;
        // The backup holds the damaged bytes unchanged.
        EXPECT_EQ(readFile(app_App_Path() + backups().first()), c.bytes) << c.what;
        // With a backup made, the store is not held, so the save may write over the damaged file.
        EXPECT_FALSE(lib.autosaveHeld());
        // The rewritten file must load to the same records without a new message.
        ASSERT_TRUE(lib.PreSave_Lib()) << c.what;
        Library_Class again;
        again.PreLoad_Lib();
        EXPECT_EQ(again.DATAS, lib.DATAS) << c.what;
        EXPECT_EQ(messages.texts().size(), 1) << c.what;
    }
}

TEST_F(LibraryAutosaveTest, AFileThatCannotBeKeptAsideIsNeverWrittenOver)
{
    // Permissions do not stop root, so the case could not fail the backup.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    const QByteArray damaged = libraryFile(imageNamed("One", '1', 1) + QByteArray(5, 'p'));
    writeFile(autosave(), damaged);
    // A folder with no write permission means the damaged file cannot be moved aside.
    QFile::setPermissions(app_App_Path(), QFile::ReadOwner | QFile::ExeOwner);
    Library_Class lib;
    lib.PreLoad_Lib();
    // Held: the records are still taken, but the save must refuse to write over the file.
    EXPECT_TRUE(lib.autosaveHeld());
    EXPECT_EQ(lib.getCatSize(1), 1);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().contains(QStringLiteral("will not be saved over")));
    EXPECT_FALSE(lib.PreSave_Lib());
    // Write access is restored before the file is read back.
    QFile::setPermissions(app_App_Path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(readFile(autosave()), damaged);
}

TEST_F(LibraryAutosaveTest, AFailedWriteIsReported)
{
    // A folder where the file should be: the write cannot replace it.
    QDir().mkpath(autosave());
    // Adding a record marks the store changed, so the save tries to write and hits the folder.
    Library_Class lib;
    messages.clear();
    lib.AddItem(imageNamed("One", '1'), 1);
    EXPECT_FALSE(lib.PreSave_Lib());
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().startsWith(QStringLiteral("The program library could not be saved")));
}

TEST_F(LibraryAutosaveTest, AnUnreadableFileIsKeptAside)
{
    // A folder at the file's place cannot be read as a file.
    QDir().mkpath(autosave());
    // The folder is moved aside as a backup with one message; the save then writes a 536-byte file
    // at its place.
    Library_Class lib;
    lib.PreLoad_Lib();
    EXPECT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(backups().size(), 1);
    EXPECT_TRUE(lib.PreSave_Lib());
    EXPECT_EQ(readFile(autosave()).size(), 536);
}

TEST_F(LibraryAutosaveTest, SaveAsAndLoadAs)
{
    ScriptedDialogs dialogs;
    Library_Class lib;
    // An empty store gives "Nothing to save." without opening a dialog.
    EXPECT_FALSE(lib.file_Save_Library_As(QString()));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Nothing to save.")});
    EXPECT_TRUE(dialogs.asked.isEmpty());

    lib.AddItem(imageNamed("Saved", 's'), 3);
    const QString path = folders.dataPath() + QStringLiteral("/mine.ver2_l");
    // The scripted dialog returns this path, and the dialog's save flag, title and filter are
    // checked.
    dialogs.answer = path;
    EXPECT_TRUE(lib.file_Save_Library_As(QString()));
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_TRUE(dialogs.asked.first().save);
    EXPECT_EQ(dialogs.asked.first().title, QStringLiteral("Save Zarezev VER2 Program Library"));
    EXPECT_EQ(dialogs.asked.first().filter.extensions, QStringList{QStringLiteral(".ver2_l")});
    EXPECT_EQ(readFile(path), lib.file_Collect());

    Library_Class other;
    // Loading uses the same scripted answer, so it reads the file just saved.
    EXPECT_TRUE(other.file_Load_Library_As());
    EXPECT_EQ(other.DATAS, lib.DATAS);
    EXPECT_EQ(dialogs.asked.last().title, QStringLiteral("Load Zarezev VER2 Program Library"));
    dialogs.answer.clear();
    // An empty answer stands for a cancel: the call returns false and the store keeps its one
    // record.
    EXPECT_FALSE(other.file_Load_Library_As());
    EXPECT_EQ(other.getCatSize(3), 1);
}

} // namespace

TEST_F(LibraryAutosaveTest, ALargeFileIsReadAsTheWholeFileReaderReadsIt)
{
    const QByteArray body = largeBody();
    const qint64 records = body.size() / 2048;
    // Record 4000 gets byte 234 set to 40, which this test expects to make the file damaged.
    QByteArray badCategory = body;
    badCategory[qsizetype(2048 * 4000 + 234)] = char(40);
    const QByteArray named = defaultSection({{0, "Mine"}, {3, "Pads é"}});
    struct Case
    {
        const char *what;
        QByteArray bytes;
        bool damaged;
    };
    // Each streamed read is compared against file_Load of the same bytes, for records, categories
    // and names alike; only the damaged cases may leave a message and a backup.
    const QList<Case> cases{
        {"sound", libraryFile(body, named), false},
        {"category 40", libraryFile(badCategory, named), true},
        {"junk before the frame", QByteArray(10, 'j') + libraryFile(body, named), false},
        {"no names", libraryFile(body, QByteArray()), false},
        {"cut short", libraryFile(body, named).left(13 + 2048 * 4150 + 77), true},
        {"a partial record before the end", libraryFile(body + QByteArray(100, 'p'), named), true},
    };
    for (const Case &c : cases) {
        for (const QString &name : backups())
            QFile::remove(app_App_Path() + name);
        messages.clear();
        writeFile(autosave(), c.bytes);
        Library_Class whole;
        whole.file_Load(c.bytes);
        Library_Class lib;
        lib.PreLoad_Lib();
        // Compared with == so that a failure does not print the whole store.
        EXPECT_TRUE(lib.DATAS == whole.DATAS) << c.what;
        EXPECT_EQ(lib.CAT_DATA, whole.CAT_DATA) << c.what;
        EXPECT_EQ(lib.Cat_Label, whole.Cat_Label) << c.what;
        EXPECT_EQ(messages.texts().size(), c.damaged ? 1 : 0) << c.what;
        EXPECT_EQ(backups().size(), c.damaged ? 1 : 0) << c.what;
    }
    Library_Class lib;
    writeFile(autosave(), libraryFile(body, named));
    lib.PreLoad_Lib();
    // Records whose k mod 27 is 3 land in category 3: k = 3, 30, 57 and so on, which gives
    // (records + 23) / 27. For 31 records, that is 2: k = 3 and k = 30.
    EXPECT_EQ(lib.getCatSize(3), (records + 26 - 3) / 27);
    EXPECT_EQ(lib.Cat_Label[3], QStringLiteral("Pads é"));
}

TEST_F(LibraryAutosaveTest, TheFileIsReadOnAThreadAndTakenInByTheEventLoop)
{
    writeFile(autosave(), libraryFile(imageNamed("One", '1', 1) + imageNamed("Four", '4', 4),
                                      defaultSection({{4, "Mine"}})));
    Library_Class lib;
    int loaded = 0;
    lib.setLoadedHandler([&] { ++loaded; });
    // Starts the read on another thread; the store is only filled when the event loop delivers the
    // result.
    lib.startLoading();
    // Nothing reaches the store before its thread's event loop takes the read in.
    EXPECT_TRUE(lib.loading());
    EXPECT_EQ(lib.getCatSize(1), 0);
    EXPECT_EQ(lib.Cat_Label[4], QStringLiteral("Soft Lead"));
    // Spins the event loop for up to 20 seconds until the read has been taken in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lib.loading(); }, 20000));
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(lib.getCatSize(1), 1);
    EXPECT_EQ(lib.getCatSize(4), 1);
    EXPECT_EQ(lib.Cat_Label[4], QStringLiteral("Mine"));
    // Records loaded from the autosave leave the store unchanged, so nothing needs saving.
    EXPECT_FALSE(lib.needsSave());
    EXPECT_TRUE(messages.texts().isEmpty());
    // A second read of the same store adds the file's records again.
    lib.PreLoad_Lib();
    EXPECT_EQ(loaded, 2);
    EXPECT_EQ(lib.getCatSize(1), 2);
}

TEST_F(LibraryAutosaveTest, ChangesMadeWhileTheFileIsReadStayBehindItsRecords)
{
    writeFile(autosave(), libraryFile(imageNamed("One", '1', 1), defaultSection({{2, "Read Organs"}})));
    Library_Class lib;
    lib.startLoading();
    // Changes made during the read stay after the file's records once finishLoading takes them in.
    lib.AddItem(imageNamed("Added", 'a', 1), 1);
    lib.Cat_Label[3] = QStringLiteral("Renamed");
    lib.finishLoading();
    ASSERT_EQ(lib.getCatSize(1), 2);
    // The file's record comes first, and the added one follows it.
    EXPECT_EQ(lib.get_Name(1, 0).trimmed(), "One");
    EXPECT_EQ(lib.get_Name(1, 1).trimmed(), "Added");
    EXPECT_EQ(lib.Cat_Label[2], QStringLiteral("Read Organs"));
    // Names changed during the read are kept; names left alone take the file's values.
    EXPECT_EQ(lib.Cat_Label[3], QStringLiteral("Renamed"));
    // The added record and the new name make the store differ from the file, so it needs saving.
    EXPECT_TRUE(lib.needsSave());
    ASSERT_TRUE(lib.PreSave_Lib());
    EXPECT_EQ(readFile(autosave()), lib.file_Collect());
}

TEST_F(LibraryAutosaveTest, TheQuitWritesTheFileOnlyWhenTheLibraryChanged)
{
    const QByteArray file = libraryFile(imageNamed("One", '1', 1) + imageNamed("Two", '2', 1)
                                        + imageNamed("Five", '5', 5));
    struct Case
    {
        const char *what;
        std::function<void(Library_Class &)> change;
        bool written;
    };
    // Reads, and emptying an empty category, are not changes. needsSave also catches a record
    // appended straight into DATAS with no method call.
    const QList<Case> cases{
        {"nothing", [](Library_Class &) {}, false},
        {"a record read", [](Library_Class &l) { (void)l.getItem(0, 1); }, false},
        {"an empty category emptied", [](Library_Class &l) { l.ClearCat(9); }, false},
        {"a record added", [](Library_Class &l) { l.AddItem(imageNamed("New", 'n', 7), 7); }, true},
        {"a record removed", [](Library_Class &l) { l.DeleteItem(0, 1); }, true},
        {"records removed", [](Library_Class &l) { l.DeleteItemS({0, 1}, 1); }, true},
        {"a record renamed", [](Library_Class &l) { l.set_Name(5, 0, QStringLiteral("Other")); }, true},
        {"a record replaced", [](Library_Class &l) { l.ReplaceItem(1, 1, imageNamed("New", 'n', 1)); }, true},
        {"a category emptied", [](Library_Class &l) { l.ClearCat(5); }, true},
        {"a category renamed", [](Library_Class &l) { l.Cat_Label[2] = QStringLiteral("Mine"); }, true},
        {"a file added", [](Library_Class &l) { l.file_Load(libraryFile(imageNamed("More", 'm', 3))); }, true},
        {"records put into a block", [](Library_Class &l) { l.DATAS[3].append(imageNamed("Put", 'p', 3)); }, true},
    };
    for (const Case &c : cases) {
        writeFile(autosave(), file);
        // The inode is taken before the load, so an unchanged store can be shown to leave the same
        // file in place.
        const ino_t before = fileIdentity(autosave());
        Library_Class lib;
        lib.PreLoad_Lib();
        c.change(lib);
        EXPECT_EQ(lib.needsSave(), c.written) << c.what;
        ASSERT_TRUE(lib.PreSave_Lib()) << c.what;
        if (c.written) {
            EXPECT_EQ(readFile(autosave()), lib.file_Collect()) << c.what;
        } else {
            EXPECT_EQ(fileIdentity(autosave()), before) << c.what;
            EXPECT_EQ(readFile(autosave()), file) << c.what;
        }
        // Once written, the same store is not written again.
        const ino_t saved = fileIdentity(autosave());
        // After a save the store matches the file again, and a second save must not replace it.
        EXPECT_FALSE(lib.needsSave()) << c.what;
        ASSERT_TRUE(lib.PreSave_Lib()) << c.what;
        EXPECT_EQ(fileIdentity(autosave()), saved) << c.what;
    }
}

TEST_F(LibraryAutosaveTest, AQuitWhileTheFileIsReadLeavesItWhole)
{
    const QByteArray file = libraryFile(largeBody(), defaultSection({{1, "Big Keys"}}));
    // The name section is shorter than one record, so the integer division drops it and leaves the
    // record count.
    const qint64 records = (file.size() - 2 * 13) / 2048;
    writeFile(autosave(), file);
    const ino_t before = fileIdentity(autosave());
    {
        // Nothing changed: the file holds the library, and the store, read or not, is let go.
        Library_Class lib;
        // The save returns while the read is still pending and the store is unchanged, so the file
        // keeps its inode and bytes.
        lib.startLoading();
        ASSERT_TRUE(lib.PreSave_Lib());
    }
    EXPECT_EQ(fileIdentity(autosave()), before);
    EXPECT_TRUE(readFile(autosave()) == file);

    // A change made meanwhile waits for the read, and the file then holds both.
    Library_Class lib;
    lib.startLoading();
    lib.AddItem(imageNamed("Late", 'l', 2), 2);
    // A change made during the read makes the save wait for the read, then write the file's
    // records followed by the new one.
    ASSERT_TRUE(lib.PreSave_Lib());
    EXPECT_FALSE(lib.loading());
    Library_Class again;
    again.PreLoad_Lib();
    qint64 total = 0;
    for (int c = 0; c < 31; ++c)
        total += again.getCatSize(c);
    EXPECT_EQ(total, records + 1);
    // The late record is the last in category 2, behind the records read from the file.
    EXPECT_EQ(again.get_Name(2, again.getCatSize(2) - 1).trimmed(), "Late");
    EXPECT_EQ(again.Cat_Label[1], QStringLiteral("Big Keys"));
    EXPECT_TRUE(messages.texts().isEmpty());
}
