/*
 * Runs each file writer against a disk with no free space left. Each write must report failure and
 * leave the file's old bytes untouched. Where the writer has its own message, the user must see it
 * exactly once, and no partly written file may be left beside the target. The fixture mounts a 4
 * MB tmpfs, points the XDG data and config homes into it and fills it with filler files. Each
 * writer's case deletes those fillers and its own file before the next case runs. A second test
 * checks that the settings helper returns an error text when it cannot write.
 */
#include "core/app/Session.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/app/App_PreferenceFiles.h"
#include "core/app/Preferences_Module.h"
#include "core/app/Preferences_Module_Editor.h"
#include "core/files/Folders.h"
#include "core/files/Migration_Module.h"
#include "core/files/QSnapShots.h"
#include "core/files/ZUZ_FileL_Module_Banks.h"
#include "core/files/ZUZ_FileL_Module_Library.h"
#include "core/files/ZUZ_FileL_Module_Snapshots.h"
#include "core/files/ZZZZZ_Files.h"
#include "support/MessageCapture.h"
#include "FileTestHelpers.h"

#include <sys/mount.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <functional>

using namespace FileTest;

namespace {

// A tiny file system of its own that the test fills up: a full disk for every writer, whoever
// runs the test (root included). Skipped where no tmpfs can be mounted.
class FullDiskTest : public ::testing::Test
{
protected:
    // Mounting needs privileges the process may lack, so a failed mount skips the test and reports
    // the reason from errno.
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_mount = m_root.path() + "/disk";
        ASSERT_TRUE(QDir().mkpath(m_mount));
        // A 4 MB size keeps the filling step short.
        if (::mount("tmpfs", m_mount.toLocal8Bit().constData(), "tmpfs", 0, "size=4m") != 0)
            GTEST_SKIP() << "no tmpfs can be mounted here (" << std::strerror(errno) << ")";
        // Set only once the mount succeeded; TearDown relies on it to know whether there is an
        // environment to restore and a mount to remove.
        m_mounted = true;
        m_oldData = qgetenv("XDG_DATA_HOME");
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        // Points the data and config homes into the mount, so files the writers put under them
        // land on the disk that is about to be filled.
        qputenv("XDG_DATA_HOME", (m_mount + "/data").toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_mount + "/config").toUtf8());
    }

    // Also runs after a skip in SetUp; the early return then leaves the environment alone, since
    // SetUp never changed it.
    void TearDown() override
    {
        if (!m_mounted)
            return;
        // Puts back the values saved in SetUp, so later tests see the original folders.
        qputenv("XDG_DATA_HOME", m_oldData);
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
        ::umount2(m_mount.toLocal8Bit().constData(), MNT_DETACH);
    }

    // Writes one file after another until the disk takes no more.
    void fillDisk()
    {
        // Whole 4096-byte blocks first, then single bytes for whatever is left.
        const QByteArray block(4096, 'f');
        for (int n = 0;; ++n) {
            QFile filler(m_mount + "/filler" + QString::number(n));
            // Unbuffered, so each write reaches the file system at once and its return value shows
            // whether the bytes fitted. The loop ends when a new file can no longer be opened.
            if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
                return;
            while (filler.write(block) == block.size()) {
            }
            // A file that took nothing means not even its first block fitted.
            if (filler.size() == 0)
                return;
            // Smaller writes fill the last part of a block.
            while (filler.write("f", 1) == 1) {
            }
        }
    }

    // Holds the mount point and is removed after TearDown has detached the mount.
    QTemporaryDir m_root;
    QString m_mount;
    bool m_mounted = false;
    QByteArray m_oldData;
    QByteArray m_oldConfig;
};

// One file writer under test, given as functions so every case runs through the same loop.
struct Writer
{
    const char *name;
    std::function<QString()> path;          // where it writes
    std::function<void()> prepare;          // puts something in memory for it to write
    // Returns the writer's own result, which must be false on the full disk.
    std::function<bool()> write;            // false on failure
    // When null, no message check is made for that writer.
    const char *reported;                   // what the user is told, when it tells itself
};

// For example, "snapshots" gives 20 + 9 + 200 + 1 = 230 bytes.
QByteArray oldBytesFor(const char *name)
{
    // Small files and ones over the write buffer's size both: the small ones lost their bytes.
    return QByteArray("the old contents of ") + name + QByteArray(200, '.') + '\n';
}

} // namespace

TEST_F(FullDiskTest, EveryWriterKeepsTheOldFileAndReportsTheFailure)
{
    // Each row names a writer, where it writes, what to put in memory first, the write itself and
    // the message it must show.
    const Writer writers[] = {
        {"MIDI settings", [] { return app_App_Path() + Preferences_Module::MIDI_File_Name(); }, [] {},
         [] { return Preferences_Module::ReadWrite_MIDI(Preferences_Module::Access::Write); }, nullptr},
        {"editor options", [] { return app_App_Path() + Preferences_Module::PREF_File_Name(); }, [] {},
         [] { return Preferences_Module::ReadWrite_PREF(Preferences_Module::Access::Write); }, nullptr},
        {"ports and channel", [] { return app_App_Path() + Preferences_Module::INI_File_Name(); }, [] {},
         [] { return Preferences_Module::ReadWrite_INI(Preferences_Module::Access::Write); }, nullptr},
        {"snapshots", [] { return app_App_Path() + ZUZ_FileL_Module::SnapShots_File_Name(); },
         [] {
             // Empties the snapshot store and adds five initialised programs, so the snapshot save
             // has content to write.
             session().snapshots.SnapPrg.clear();
             session().snapshots.SnapPrgCount = 0;
             V2_program program;
             program.INITIALIZE();
             for (int k = 0; k < 5; ++k)
                 QSnapShots::AddSnapShot(program);
             session().snapshots.SnapShots_FileHeld = false;
         },
         ZUZ_FileL_Module::PreSave_SnapShots, "The snapshots could not be saved"},
        {"user banks", [] { return app_App_Path() + "ver2_user.dat"; }, [] { ZUZ_FileL_Module::PreLoad_Banks(); },
         ZUZ_FileL_Module::PreSave_App, "The user banks could not be saved"},
        {"factory banks", [] { return app_App_Path() + "ver2_factory.dat"; },
         [] { ZUZ_FileL_Module::PreLoad_Banks(); }, ZUZ_FileL_Module::PreSave_Factory,
         "The factory banks could not be saved"},
        {"a file saved from the File menu", [] { return app_App_Path() + "program.ver_2"; }, [] {},
         [] {
             V2_program program;
             program.INITIALIZE();
             return Migration_Module::Save_File(app_App_Path() + "program.ver_2", program.getData());
         },
         nullptr},
        {"program library", [] { return app_App_Path() + ZUZ_FileL_Module::Library_File_Name(); }, [] {},
         [] {
             // One category holds 64 × 2048 = 131072 bytes; the other blocks stay empty.
             std::array<QByteArray, ZUZ_FileL_Module::LibraryCategories> blocks;
             blocks[1] = QByteArray(64 * 2048, 'r');
             return ZUZ_FileL_Module::LibraryWrite(app_App_Path() + ZUZ_FileL_Module::Library_File_Name(), blocks,
                                                   ZUZ_FileL_Module::CategoryHeader(0) + "Names", nullptr);
         },
         nullptr},
        {"a tool's settings", [] { return PREFER_FOLDER() + "tool.bin"; }, [] {},
         [] { return App::Preference_File_Save_Bin(QStringLiteral("tool.bin"), QByteArray(100, 't')); }, nullptr},
    };
    // Each writer gets a fresh disk: old file written, disk filled, write tried, results checked,
    // then the fillers and the file are deleted.
    for (const Writer &writer : writers) {
        SCOPED_TRACE(writer.name);
        // Created per writer, so only that writer's messages are counted.
        MessageCapture messages;
        // Runs before the old file is written and the disk is filled, so anything the preparation
        // reads or writes still has room.
        writer.prepare();
        const QString path = writer.path();
        const QByteArray old = oldBytesFor(writer.name);
        // The old bytes go down while the disk still has space.
        ASSERT_TRUE(writeRaw(path, old));
        fillDisk();

        EXPECT_FALSE(writer.write());
        // The file must hold exactly the old bytes, not a cut or emptied version.
        EXPECT_EQ(readRaw(path), old);
        if (writer.reported) {
            // Exactly one message containing the writer's text; on failure, every captured message
            // is printed.
            EXPECT_EQ(messages.texts().filter(writer.reported).size(), 1) << messages.texts().join('\n').toStdString();
        }
        // Nothing half-written is left beside it.
        const QStringList left = filesIn(QFileInfo(path).path()).filter(QFileInfo(path).fileName());
        // Any entry whose name contains the file's name, such as a temporary copy, would show up
        // here beside the file itself.
        EXPECT_EQ(left, QStringList{QFileInfo(path).fileName()});

        // Frees the disk for the next writer.
        for (const QString &name : filesIn(m_mount).filter("filler"))
            QFile::remove(m_mount + "/" + name);
        QFile::remove(path);
    }
}

// Save_Settings must return false on a full disk, set a non-empty error text and leave the old
// contents in place.
TEST_F(FullDiskTest, TheHelperNamesWhyTheWriteFailed)
{
    const QString path = app_App_Path() + "x.ini";
    ASSERT_TRUE(writeRaw(path, "old"));
    fillDisk();
    QString error;
    EXPECT_FALSE(ZZZZZ::Save_Settings(path, QByteArray(100, 'n'), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readRaw(path), "old");
}
