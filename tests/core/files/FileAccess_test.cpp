/*
 * Exercises ZZZZZ::Open_File, ZZZZZ::Save_Settings and Migration_Module::Save_File against real
 * files in a temporary data folder, along with the folder helpers that name where files go. Reads
 * must tell a missing or empty file, which is not a failure, from something unreadable at the
 * path, which is. Writes must replace the whole file, leave no temporary files beside it, and on
 * any failure leave the old content as it was.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "core/files/Folders.h"
#include "core/files/Migration_Module.h"
#include "core/files/ZZZZZ_Files.h"
#include "support/TempFolders.h"
#include "FileTestHelpers.h"

using namespace FileTest;

namespace {

class FileAccessTest : public ::testing::Test
{
protected:
    TempFolders folders;
    // The temporary data folder with a trailing separator, so file names can be appended directly.
    QString dir() const { return folders.dataPath() + QStringLiteral("/"); }
};

} // namespace

TEST_F(FileAccessTest, MissingEmptyAndBinaryFilesRead)
{
    // failed starts true so the test shows that Open_File clears it for a missing file.
    bool failed = true;
    EXPECT_TRUE(ZZZZZ::Open_File(dir() + "nothing.dat", &failed).isEmpty());
    EXPECT_FALSE(failed);

    ASSERT_TRUE(writeRaw(dir() + "empty.dat", QByteArray()));
    failed = true;
    EXPECT_TRUE(ZZZZZ::Open_File(dir() + "empty.dat", &failed).isEmpty());
    EXPECT_FALSE(failed);

    // NUL, CR LF and 0x1A are bytes a text-mode read could alter or stop at, so an exact match
    // shows the file is read as raw bytes.
    const QByteArray binary("\x00\xFF\x0D\x0A\x00\x1A", 6);
    ASSERT_TRUE(writeRaw(dir() + "binary.dat", binary));
    EXPECT_EQ(ZZZZZ::Open_File(dir() + "binary.dat", &failed), binary);
    EXPECT_FALSE(failed);

    // An empty path is read like a missing file: empty bytes and no failure.
    EXPECT_TRUE(ZZZZZ::Open_File(QString(), &failed).isEmpty());
    EXPECT_FALSE(failed);
}

TEST_F(FileAccessTest, SomethingUnreadableAtThePathIsAFailureNotAMissingFile)
{
    // A folder with a data file's name: it exists but cannot be read as a file.
    QDir(dir()).mkpath("folder.dat");
    bool failed = false;
    EXPECT_TRUE(ZZZZZ::Open_File(dir() + "folder.dat", &failed).isEmpty());
    EXPECT_TRUE(failed);
}

TEST_F(FileAccessTest, WritingReplacesTheWholeFile)
{
    const QString path = dir() + "data.dat";
    // Shrinking from 5000 bytes to 2 and then to 0 shows that each save replaces the whole file
    // and never leaves old bytes at the end. An empty save still leaves the file in place.
    for (const QByteArray &bytes : {QByteArray(5000, 'x'), QByteArray("\x00\xFF", 2), QByteArray()}) {
        ASSERT_TRUE(ZZZZZ::Save_Settings(path, bytes));
        EXPECT_EQ(readRaw(path), bytes);
        EXPECT_TRUE(QFileInfo::exists(path));
    }
    ASSERT_TRUE(Migration_Module::Save_File(path, "abc"));
    EXPECT_EQ(readRaw(path), QByteArray("abc"));
    // No temporary files are left beside it.
    EXPECT_EQ(QDir(dir()).entryList(QDir::Files), QStringList{"data.dat"});
}

TEST_F(FileAccessTest, AFailedWriteReportsFailureAndLeavesWhatWasThere)
{
    // A "folder" that is a regular file: nothing can be created inside it.
    ASSERT_TRUE(writeRaw(dir() + "plain", "old bytes"));
    // Both writers must fail and leave the plain file that sits where the folder should be.
    EXPECT_FALSE(ZZZZZ::Save_Settings(dir() + "plain/data.dat", "new"));
    EXPECT_FALSE(Migration_Module::Save_File(dir() + "plain/data.dat", "new"));
    EXPECT_EQ(readRaw(dir() + "plain"), QByteArray("old bytes"));

    // A missing folder on the path.
    EXPECT_FALSE(ZZZZZ::Save_Settings(dir() + "missing/data.dat", "new"));
    // The writer must not create missing folders on the way.
    EXPECT_FALSE(QFileInfo::exists(dir() + "missing"));

    // The target is a folder.
    QDir(dir()).mkpath("target.dat");
    ASSERT_TRUE(writeRaw(dir() + "target.dat/inside", "kept"));
    // Saving over a folder fails and leaves the folder and its contents untouched.
    EXPECT_FALSE(ZZZZZ::Save_Settings(dir() + "target.dat", "new"));
    EXPECT_EQ(readRaw(dir() + "target.dat/inside"), QByteArray("kept"));

    EXPECT_FALSE(ZZZZZ::Save_Settings(QString(), "new"));
}

TEST_F(FileAccessTest, AWriteThatRunsOutOfSpaceLeavesTheOldFileWhole)
{
    const QString path = dir() + "data.dat";
    const QByteArray old(1000, 'o');
    ASSERT_TRUE(writeRaw(path, old));
    bool written = true;
    {
        // FileSizeLimit caps how large a file may grow while it is in scope. The block ends it
        // before the old file is read back and checked.
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.active());
        written = ZZZZZ::Save_Settings(path, QByteArray(100000, 'n'));
    }
    EXPECT_FALSE(written);
    // The old 1000 bytes are still whole and no partial temporary file remains, so the failed
    // write never touched the target itself.
    EXPECT_EQ(readRaw(path), old);
    EXPECT_EQ(QDir(dir()).entryList(QDir::Files), QStringList{"data.dat"});
}

TEST_F(FileAccessTest, FoldersEndWithASeparatorAndAreCreatedWhenAskedFor)
{
    const QString app = app_App_Path();
    EXPECT_TRUE(app.startsWith(folders.dataPath()));
    EXPECT_TRUE(app.endsWith("/"));
    // Exactly one trailing separator, so joining a file name gives no empty path segment.
    EXPECT_FALSE(app.endsWith("//"));
    EXPECT_TRUE(QFileInfo(app).isDir());
    // A second call gives the same path.
    EXPECT_EQ(app, app_App_Path());

    EXPECT_EQ(app_Pref_Path(), folders.configPath() + "/");
    const QString pref = PREFER_FOLDER();
    // The preferences folder is a Corvanel subfolder of the config path and is created when asked
    // for.
    EXPECT_EQ(pref, folders.configPath() + "/Corvanel/");
    EXPECT_TRUE(QFileInfo(pref).isDir());
    EXPECT_EQ(pref, PREFER_FOLDER());
    EXPECT_EQ(FILE_SEP(), "/");

    // Files written into the folders land there.
    ASSERT_TRUE(ZZZZZ::Save_Settings(app + "x.dat", "x"));
    // The application folder lies two Corvanel levels below the data path.
    EXPECT_EQ(readRaw(folders.dataPath() + "/Corvanel/Corvanel/x.dat"), QByteArray("x"));
}
