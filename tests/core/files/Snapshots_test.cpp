/*
 * Checks how the snapshot list is kept in zv2snap.ini from one run of the program to the next.
 * Each test starts from the state of a new run (startRun) and adds programs through
 * QSnapShots::AddSnapShot. It then drives PreLoad_SnapShots, PreSave_SnapShots and Load_Snap_File,
 * and reads the results back through the shared session's SnapPrg and SnapPrgCount. A file once
 * read is not read again in the same run. A damaged file is moved to a .bak backup, with one
 * message, before anything is written over it.
 */
#include "core/app/Session.h"
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "core/app/Declaration_Module.h"
#include "core/files/DamagedFiles.h"
#include "support/FakeFileServices.h"
#include "core/files/Folders.h"
#include "core/files/QSnapShots.h"
#include "core/files/ZUZ_FileL_Module_Frames.h"
#include "core/files/ZUZ_FileL_Module_Snapshots.h"
#include "core/model/ProgramLayout.h"
#include "support/MessageCapture.h"
#include "support/TempFolders.h"
#include "FileTestHelpers.h"

using namespace ZUZ_FileL_Module;
using namespace FileTest;

namespace {

// Byte i is (i*3 + seed*17) % 256, so seed 1 starts 17, 20, 23 and seed 2 starts 34, 37, 40;
// different seeds give records that can be told apart byte for byte.
QByteArray image(int seed)
{
    QByteArray bytes(ProgramLayout::ImageSize, '\0');
    for (int i = 0; i < ProgramLayout::ImageSize; ++i)
        bytes[i] = char((i * 3 + seed * 17) % 256);
    return bytes;
}

V2_program program(int seed)
{
    V2_program p;
    p.SetData(image(seed));
    return p;
}

class SnapshotsTest : public ::testing::Test
{
protected:
    TempFolders folders;
    MessageCapture messages;

    SnapshotsTest() { startRun(); }

    // The state of a new run of the program.
    static void startRun()
    {
        // The session is shared by every test, so each flag the snapshot code consults is reset
        // here, both from the constructor and wherever a test simulates a restart.
        session().snapshots.SnapPrg.clear();
        session().snapshots.SnapPrgCount = 0;
        session().snapshots.SnapShots_PreLoaded = false;
        session().snapshots.SnapShots_Modified = false;
        session().snapshots.SnapShots_FileHeld = false;
    }
    static QString filePath() { return app_App_Path() + "zv2snap.ini"; }
    // The count, not SnapPrg's size, says how many snapshots there are, so only the first
    // SnapPrgCount entries are listed.
    static QList<QByteArray> snapshots()
    {
        QList<QByteArray> images;
        for (qsizetype k = 0; k < session().snapshots.SnapPrgCount; ++k)
            images.append(session().snapshots.SnapPrg[size_t(k)].getData());
        return images;
    }

    // Tests hook its callbacks, such as onSnapshotAdded, to see what the file code reports.
    FakeFileServices services;
};

} // namespace

TEST_F(SnapshotsTest, TheListSurvivesARun)
{
    for (int seed : {1, 2, 3})
        QSnapShots::AddSnapShot(program(seed));
    EXPECT_TRUE(session().snapshots.SnapShots_Modified);
    ASSERT_TRUE(PreSave_SnapShots());
    // Two 13-byte markers plus 2048 bytes per record: 26 + 3 * 2048 = 6170 bytes.
    EXPECT_EQ(QFileInfo(filePath()).size(), 26 + 3 * 2048);

    startRun();
    PreLoad_SnapShots();
    EXPECT_TRUE(session().snapshots.SnapShots_PreLoaded);
    // The list read back equals the file, so nothing is left to save.
    EXPECT_FALSE(session().snapshots.SnapShots_Modified);
    EXPECT_EQ(snapshots(), (QList<QByteArray>{image(1), image(2), image(3)}));
    EXPECT_TRUE(messages.texts().isEmpty());

    // An empty list writes the bare frame, which reads back as no snapshots.
    startRun();
    ASSERT_TRUE(PreSave_SnapShots());
    EXPECT_EQ(readRaw(filePath()), LibrStart + LibrEnd);
    startRun();
    PreLoad_SnapShots();
    EXPECT_TRUE(session().snapshots.SnapShots_PreLoaded);
    EXPECT_TRUE(snapshots().isEmpty());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(SnapshotsTest, TheFileIsReadLazilyBeforeTheFirstAddition)
{
    ASSERT_TRUE(writeRaw(filePath(), ProgramListFrame({image(1), image(2), image(3)})));
    // Writing the file alone reads nothing: the list stays empty until the first addition.
    EXPECT_TRUE(snapshots().isEmpty());
    EXPECT_FALSE(session().snapshots.SnapShots_PreLoaded);

    QList<qsizetype> rows;
    services.onSnapshotAdded = [&](qsizetype index) { rows.append(index); };
    QSnapShots::AddSnapShot(program(4));
    EXPECT_EQ(snapshots(), (QList<QByteArray>{image(1), image(2), image(3), image(4)}));
    // onSnapshotAdded is called for each record read from the file as well as for the one added,
    // so the rows run from 0 to 3.
    EXPECT_EQ(rows, (QList<qsizetype>{0, 1, 2, 3}));
    EXPECT_TRUE(session().snapshots.SnapShots_Modified);

    // Read once per run: changing the file now changes nothing.
    ASSERT_TRUE(writeRaw(filePath(), ProgramListFrame({image(9)})));
    QSnapShots::AddSnapShot(program(5));
    // Five, not six: the rewritten file holding image(9) is not read again in this run.
    EXPECT_EQ(snapshots().size(), 5);
}

TEST_F(SnapshotsTest, AMissingFileIsLookedForAgainAtTheNextAddition)
{
    // With no file nothing is read and PreLoaded stays false, so every later addition looks for
    // the file again.
    PreLoad_SnapShots();
    EXPECT_FALSE(session().snapshots.SnapShots_PreLoaded);
    QSnapShots::AddSnapShot(program(1));
    EXPECT_EQ(snapshots().size(), 1);
    EXPECT_FALSE(session().snapshots.SnapShots_PreLoaded);

    ASSERT_TRUE(writeRaw(filePath(), ProgramListFrame({image(7)})));
    QSnapShots::AddSnapShot(program(2));
    // Once the file appears, its record goes after the snapshot already held and before the new
    // one.
    EXPECT_EQ(snapshots(), (QList<QByteArray>{image(1), image(7), image(2)}));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(SnapshotsTest, SnapshotsAreIndependentCopies)
{
    // Two snapshots are taken of the shared edit buffer; then both the buffer and the first
    // snapshot are renamed.
    V2_program &edit = Declaration_Module::EVL_EDIT();
    edit.SetData(image(1));
    QSnapShots::AddSnapShot(edit);
    QSnapShots::AddSnapShot(edit);
    edit.SetNameA("Changed afterwards");
    session().snapshots.SnapPrg[0].SetNameA("Renamed");
    EXPECT_EQ(session().snapshots.SnapPrg[1].getData(), image(1));
    EXPECT_NE(session().snapshots.SnapPrg[0].getData(), edit.getData());

    // A snapshot taken of a snapshot, while the list grows.
    for (int k = 0; k < 40; ++k)
        QSnapShots::AddSnapShot(session().snapshots.SnapPrg[1]);
    // The 40 additions above each pass SnapPrg[1] by reference while SnapPrg grows, yet the last
    // copy must still hold image(1).
    EXPECT_EQ(session().snapshots.SnapPrg.back().getData(), image(1));
}

TEST_F(SnapshotsTest, RecordsAreReadByTheirSize)
{
    QByteArray named = image(2);
    named.replace(235, LibrEnd.size(), LibrEnd); // a snapshot named "<VER2____Libr"
    ASSERT_TRUE(writeRaw(filePath(), ProgramListFrame({image(1), named, image(3)})));
    PreLoad_SnapShots();
    // Records are taken 2048 bytes at a time, so the end marker placed in the second record's name
    // does not end the payload.
    EXPECT_EQ(snapshots(), (QList<QByteArray>{image(1), named, image(3)}));
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(filePath() + ".bak"));
}

TEST_F(SnapshotsTest, ADamagedFileIsKeptAsBackupAndWhatCanBeReadIsCarriedOn)
{
    const QByteArray good = ProgramListFrame({image(1), image(2)});
    struct Case
    {
        const char *what;
        QByteArray bytes; // empty: a folder stands at the file's path
        int readable;
    };
    // A worked case: cutting 5 bytes loses the end marker, so nothing is kept. A 5000-byte payload
    // holds two whole 2048-byte records with 904 bytes over. With 13 + 2048 + 100 bytes before the
    // end marker there is one record and part of another, so one is kept.
    const Case cases[] = {
        {"truncated", good.left(good.size() - 5), 0},
        {"2047 bytes of garbage", QByteArray(2047, 'g'), 0},
        {"payload of 5000 bytes", LibrStart + QByteArray(5000, 'p') + LibrEnd, 2},
        {"a partial record before the end marker", good.left(13 + 2048 + 100) + LibrEnd, 1},
        {"unreadable", QByteArray(), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempFolders fresh;
        startRun();
        messages.clear();
        if (c.bytes.isEmpty()) {
            ASSERT_TRUE(QDir().mkpath(filePath()));
            ASSERT_TRUE(writeRaw(filePath() + "/inside", "old"));
        } else {
            ASSERT_TRUE(writeRaw(filePath(), c.bytes));
        }

        PreLoad_SnapShots();
        EXPECT_TRUE(session().snapshots.SnapShots_PreLoaded);
        EXPECT_EQ(snapshots().size(), c.readable);
        // Modified is set only when records were carried on, so that they are written back at the
        // next save.
        EXPECT_EQ(session().snapshots.SnapShots_Modified, c.readable > 0);
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_TRUE(messages.texts().first().contains(filePath() + ".bak"));
        // A folder standing at the path is moved as a whole, together with the file inside it.
        if (c.bytes.isEmpty())
            EXPECT_EQ(readRaw(filePath() + ".bak/inside"), QByteArray("old"));
        else
            EXPECT_EQ(readRaw(filePath() + ".bak"), c.bytes);

        QSnapShots::AddSnapShot(program(3));
        ASSERT_TRUE(PreSave_SnapShots());
        bool whole = false;
        // The saved file has its end marker again and holds the carried-on records plus the new
        // one.
        EXPECT_EQ(ProgramListImages(ProgramListPayload(readRaw(filePath()), &whole)).size(), c.readable + 1);
        EXPECT_TRUE(whole);
        if (!c.bytes.isEmpty()) {
            EXPECT_EQ(readRaw(filePath() + ".bak"), c.bytes);
        }
        // Saving over a file that is already backed up brings no further message.
        EXPECT_EQ(messages.texts().size(), 1);
    }
}

TEST_F(SnapshotsTest, ADamagedFileThatCannotBeKeptIsNeverWrittenOver)
{
    ASSERT_TRUE(writeRaw(filePath(), "damaged"));
    ASSERT_TRUE(writeRaw(filePath() + ".bak", "1"));
    // With .bak and .bak.2 up to .bak.MaxBackups all taken, no name is left for a backup of the
    // damaged file.
    for (int n = 2; n <= DamagedFiles::MaxBackups; ++n)
        ASSERT_TRUE(writeRaw(filePath() + ".bak." + QString::number(n), "n"));
    // This addition triggers the lazy read, which meets the damaged file and reports it once.
    QSnapShots::AddSnapShot(program(1));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_FALSE(PreSave_SnapShots());
    EXPECT_EQ(readRaw(filePath()), QByteArray("damaged"));
}

TEST_F(SnapshotsTest, AFailedSaveIsReportedAndLeavesTheOldFile)
{
    const QByteArray old = ProgramListFrame({image(1)});
    ASSERT_TRUE(writeRaw(filePath(), old));
    for (int seed = 0; seed < 10; ++seed)
        QSnapShots::AddSnapShot(program(seed));
    bool saved = true;
    {
        // Ten records need 26 + 10 * 2048 = 20506 bytes, beyond the 8192-byte limit, so the write
        // fails.
        FileSizeLimit limit(8192);
        ASSERT_TRUE(limit.active());
        saved = PreSave_SnapShots();
    }
    EXPECT_FALSE(saved);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(readRaw(filePath()), old);
    EXPECT_EQ(filesIn(app_App_Path()), QStringList{"zv2snap.ini"});
}

TEST_F(SnapshotsTest, LoadingAProgramListAppendsItsRecords)
{
    for (int seed = 0; seed < 5; ++seed)
        QSnapShots::AddSnapShot(program(seed));
    const QList<QByteArray> four{image(10), image(11), image(0), image(1)};
    // Load_Snap_File appends the four records after the five already held: 9 in all.
    EXPECT_TRUE(Load_Snap_File(ProgramListFrame(four)));
    ASSERT_EQ(snapshots().size(), 9);
    EXPECT_EQ(snapshots().mid(5), four);

    // The library's file: its category blocks after the frame are not read.
    EXPECT_TRUE(Load_Snap_File(ProgramListFrame({image(12)}) + "Category names"));
    // Bytes after the frame's end marker are not read: only image(12) is added.
    EXPECT_EQ(snapshots().size(), 10);

    // False for no bytes, a bare frame, bytes with no markers, and a frame cut to 2000 bytes
    // before its end marker.
    for (const QByteArray &nothing : {QByteArray(), LibrStart + LibrEnd, QByteArray(300, 'x'),
                                      ProgramListFrame({image(1)}).left(2000)})
        EXPECT_FALSE(Load_Snap_File(nothing));
    // A payload shorter than one record adds nothing, yet is a payload.
    EXPECT_TRUE(Load_Snap_File(LibrStart + QByteArray(300, 'x') + LibrEnd));
    EXPECT_EQ(snapshots().size(), 10);
}
