// The settings files: one that cannot be read is kept aside with one message and never written
// over; no writer writes through a link to anything but a regular file.
#include "core/files/DamagedFiles.h"
#include "core/files/Folders.h"
#include "core/files/SettingsFile.h"
#include "core/files/ZZZZZ_Files.h"
#include "support/BadFileTest.h"
#include "support/FinishesWithin.h"
#include "support/MessageCapture.h"
#include "support/TempFolders.h"
#include "FileTestHelpers.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <chrono>

using namespace FileTest;

namespace {

// Contents for the kinds that stay readable; for those, the read must return exactly what is on
// disk.
const QByteArray GoodSettings = "0\n0\n-1\nver2:ver2 out\n\nver2:ver2 in\noff\non\noff\noff\n";

// Parameterised by BadFiles::Kind; the base supplies bad, and messages collects every message
// shown during the test so the count can be checked.
class SettingsFileTest : public BadFileTest
{
protected:
    MessageCapture messages;
};

} // namespace

TEST_P(SettingsFileTest, AnUnreadableFileIsKeptAsideOnceAndTheNextWriteMakesANewOne)
{
    const BadFiles::Kind kind = GetParam();
    // Some kinds depend on file permissions, which do not stop root from reading, so those cases
    // are skipped.
    if (!BadFiles::makesSense(kind))
        GTEST_SKIP() << "root reads every file";
    const QString path = app_App_Path() + "ver2pro.ini";
    QString why;
    ASSERT_TRUE(bad.make(kind, path, GoodSettings, &why)) << why.toStdString();
    // Taken before the read, because an unreadable file is moved aside and these show whether the
    // backup is the same object rather than a copy.
    const bool wasLink = QFileInfo(path).isSymLink();
    const bool wasFolder = QFileInfo(path).isDir();

    QByteArray read;
    bool failed = false;
    // A FIFO or a device could block the read for ever; the time limit turns that into a failure
    // instead of a hung test.
    ASSERT_TRUE(finishesWithin(std::chrono::seconds(10), path, [&] { read = SettingsFile::read(path, SettingsFile::MaxBytes, &failed); }))
        << "the reader blocked";
    if (!BadFiles::isUnreadable(kind)) {
        // Read as it is: the readers take what they can from it, and it stays.
        EXPECT_FALSE(failed);
        EXPECT_EQ(read, readRaw(path));
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
        EXPECT_FALSE(QFileInfo::exists(path + ".bak"));
        return;
    }
    EXPECT_TRUE(failed);
    EXPECT_TRUE(read.isEmpty());
    // Exactly one message, naming the original path and the backup path, each in quotes.
    ASSERT_EQ(messages.texts().size(), 1) << messages.texts().join('\n').toStdString();
    EXPECT_TRUE(messages.texts().first().contains("\"" + path + "\"")) << messages.texts().first().toStdString();
    EXPECT_TRUE(messages.texts().first().contains("\"" + path + ".bak\"")) << messages.texts().first().toStdString();
    const QFileInfo kept(path + ".bak");
    // A link whose target is gone reports exists() as false, so isSymLink() covers the link kinds.
    EXPECT_TRUE(kept.exists() || kept.isSymLink());
    EXPECT_EQ(kept.isSymLink(), wasLink);
    EXPECT_EQ(kept.isDir(), wasFolder);
    // 2 * 1024 * 1024 * 1024 = 2147483648 bytes: the sparse file was moved whole, not copied or
    // cut.
    if (kind == BadFiles::Kind::Sparse2GB) {
        EXPECT_EQ(kept.size(), qint64(2) * 1024 * 1024 * 1024);
    }

    // The place is free: the quit writes a new file there, not through the old thing.
    ASSERT_TRUE(SettingsFile::write(path, "new\n"));
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(readRaw(path), QByteArray("new\n"));
    // The devices behind the link kinds must not have been written through during the read, move
    // or write.
    EXPECT_TRUE(bad.devicesIntact());
}

INSTANTIATE_TEST_SUITE_P(Kinds, SettingsFileTest, ::testing::ValuesIn(BadFiles::All), BadFileTest::caseName);

TEST(SettingsFileHeldTest, AFileThatCannotBeKeptAsideIsNeverWrittenOver)
{
    TempFolders folders;
    MessageCapture messages;
    const QString path = app_App_Path() + "ver2rf.ini";
    // Every backup name is taken.
    ASSERT_TRUE(writeRaw(path + ".bak", "old"));
    // The names .bak and .bak.2 up to .bak.MaxBackups are all taken, leaving no free backup name.
    for (int n = 2; n <= DamagedFiles::MaxBackups; ++n)
        ASSERT_TRUE(writeRaw(path + ".bak." + QString::number(n), "old"));
    QFile big(path);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // One byte over the read limit is enough to make the file unreadable.
    ASSERT_TRUE(big.resize(SettingsFile::MaxBytes + 1));
    big.close();

    bool failed = false;
    EXPECT_TRUE(SettingsFile::read(path, SettingsFile::MaxBytes, &failed).isEmpty());
    EXPECT_TRUE(failed);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().contains("could not be kept as a backup")) << messages.texts().first().toStdString();
    EXPECT_TRUE(messages.texts().first().contains(path)) << messages.texts().first().toStdString();

    QString error;
    // Because the file could not be kept aside, the write is refused and the oversized file keeps
    // its size.
    EXPECT_FALSE(SettingsFile::write(path, "new\n", SettingsFile::MaxBytes, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(QFileInfo(path).size(), SettingsFile::MaxBytes + 1);
}

TEST(SettingsFileHeldTest, AMissingOrEmptyFileIsNoFailure)
{
    TempFolders folders;
    MessageCapture messages;
    const QString path = app_App_Path() + "qlbzuzv2.ini";
    // Starts as true so the test shows that read sets it to false for a missing file.
    bool failed = true;
    EXPECT_TRUE(SettingsFile::read(path, SettingsFile::MaxBytes, &failed).isEmpty());
    EXPECT_FALSE(failed);
    ASSERT_TRUE(writeRaw(path, QByteArray()));
    EXPECT_TRUE(SettingsFile::read(path, SettingsFile::MaxBytes, &failed).isEmpty());
    EXPECT_FALSE(failed);
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_FALSE(SettingsFile::isUnreadable(path));
}

namespace {

struct WriteTarget
{
    const char *name;
    BadFiles::Kind kind;
};

} // namespace

// Every writer goes through ZZZZZ::Save_Settings: it replaces only a regular file, also one
// reached through a link, and never writes over or through anything else.
TEST(SaveSettingsTargetTest, OnlyARegularFileIsReplaced)
{
    TempFolders folders;
    BadFiles bad;
    const WriteTarget targets[] = {
        {"a folder", BadFiles::Kind::Folder},
        {"a FIFO", BadFiles::Kind::Fifo},
        {"a link to a device that reads zeros", BadFiles::Kind::LinkToZero},
        {"a link to a device that takes every write", BadFiles::Kind::LinkToNull},
    };
    for (const WriteTarget &t : targets) {
        SCOPED_TRACE(t.name);
        const QString path = app_App_Path() + "target.dat";
        QString why;
        ASSERT_TRUE(bad.make(t.kind, path, "good", &why)) << why.toStdString();
        const bool wasLink = QFileInfo(path).isSymLink();
        QString error;
        bool written = true;
        // written starts as true so that the expectation below fails unless Save_Settings actually
        // returned false.
        ASSERT_TRUE(finishesWithin(std::chrono::seconds(10), path, [&] { written = ZZZZZ::Save_Settings(path, "new", &error); }));
        EXPECT_FALSE(written);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(QFileInfo(path).isSymLink(), wasLink);
        // The write must neither turn the target into a regular file nor replace a link with
        // something else.
        EXPECT_FALSE(QFileInfo(path).isFile());
        EXPECT_TRUE(bad.devicesIntact());
        // Clears the target so the next kind can be made at the same path; only a real folder
        // needs recursive removal, and a link is removed as a link.
        if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }

    // A link to nowhere: no file appears where it points.
    const QString nowhere = folders.dataPath() + "/elsewhere.dat";
    const QString dangling = app_App_Path() + "dangling.dat";
    ASSERT_TRUE(QFile::link(nowhere, dangling));
    // Writing through a link whose target does not exist must not create that target.
    EXPECT_FALSE(ZZZZZ::Save_Settings(dangling, "new"));
    EXPECT_FALSE(QFileInfo::exists(nowhere));
    EXPECT_TRUE(QFileInfo(dangling).isSymLink());

    // A link to a regular file is followed, as before: the file it points to is replaced.
    const QString real = folders.dataPath() + "/real.dat";
    const QString link = app_App_Path() + "link.dat";
    ASSERT_TRUE(writeRaw(real, "old"));
    ASSERT_TRUE(QFile::link(real, link));
    // The link itself stays, and only the regular file it points to gets the new contents.
    EXPECT_TRUE(ZZZZZ::Save_Settings(link, "new"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readRaw(real), QByteArray("new"));
}
