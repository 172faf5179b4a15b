// The single-instance lock as found at start: only the lock of a running copy stays; anything
// else is moved aside (or, when it is a lock of a program that has ended, removed) without
// blocking, reading without end or filling memory.
#include "core/app/StaleLock.h"
#include "core/files/Folders.h"
#include "support/BadFileTest.h"
#include "support/FinishesWithin.h"
#include "support/TempFolders.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <gtest/gtest.h>

#include <chrono>
#include <unistd.h>

namespace {

// The test binary's own file name, passed to clear() as the program whose lock of a live process
// counts as a running copy.
QString ownProgram()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

// Builds lock text in the layout ownerIn() reads: process number, program name and host name, each
// ending in a newline; for example, process 4711 of program "x" gives "4711\nx\n" followed by this
// machine's host name and a newline.
QByteArray lockText(qint64 pid, const QString &program)
{
    return QByteArray::number(pid) + "\n" + program.toUtf8() + "\n" + QSysInfo::machineHostName().toUtf8() + "\n";
}

// A process number that names no running process.
qint64 deadPid()
{
    // The child is waited for, up to 30 seconds, before a number is asked for; when it reports
    // none, the fixed fallback is returned instead.
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    gone.waitForFinished(30000);
    return gone.processId() > 0 ? gone.processId() : 999999;
}

class StaleLockTest : public BadFileTest
{
protected:
    QString path() const { return app_App_Path() + "corvanel.lock"; }

    // clear() with a deadline; none when it blocked.
    std::optional<StaleLock::Outcome> clearWithin(std::chrono::seconds deadline)
    {
        // Stuck is only a starting value: when the deadline passes, nullopt is returned, so this
        // value is not handed back from a timeout.
        StaleLock::Outcome outcome = StaleLock::Outcome::Stuck;
        if (!finishesWithin(deadline, path(), [&] {
                outcome = StaleLock::clear(path(), ownProgram(), QCoreApplication::applicationPid());
            }))
            return std::nullopt;
        return outcome;
    }
};

} // namespace

TEST_P(StaleLockTest, WhatIsNoLockOfARunningCopyIsMovedAside)
{
    // One bad-file kind from BadFiles::All per instance.
    const BadFiles::Kind kind = GetParam();
    if (!BadFiles::makesSense(kind))
        GTEST_SKIP() << "root reads every file";
    QString why;
    // Whatever kind is made holds the text of an ended program's lock, so nothing placed here is
    // the lock of a running copy.
    ASSERT_TRUE(bad.make(kind, path(), lockText(deadPid(), ownProgram()), &why)) << why.toStdString();
    // Recorded before clearing so the backup can be shown to keep its kind: a link stays a link
    // and a folder stays a folder.
    const bool wasLink = QFileInfo(path()).isSymLink();
    const bool wasFolder = QFileInfo(path()).isDir();

    const std::optional<StaleLock::Outcome> outcome = clearWithin(std::chrono::seconds(10));
    ASSERT_TRUE(outcome.has_value()) << "clearing the lock blocked";
    EXPECT_EQ(*outcome, StaleLock::Outcome::Free);
    // isSymLink() is checked as well because exists() follows links, so a dangling link would look
    // absent.
    EXPECT_FALSE(QFileInfo::exists(path()) || QFileInfo(path()).isSymLink());
    const QFileInfo kept(path() + ".bak");
    EXPECT_TRUE(kept.exists() || kept.isSymLink());
    EXPECT_EQ(kept.isSymLink(), wasLink);
    EXPECT_EQ(kept.isDir(), wasFolder);
    EXPECT_TRUE(bad.devicesIntact());

    // The new lock can be made there now.
    QLockFile lock(path());
    // A stale time of 0 stops QLockFile from judging a lock by its age, and tryLock(0) does not
    // wait, so success shows that the path is free now.
    lock.setStaleLockTime(0);
    EXPECT_TRUE(lock.tryLock(0));
}

INSTANTIATE_TEST_SUITE_P(Kinds, StaleLockTest, ::testing::ValuesIn(BadFiles::All), BadFileTest::caseName);

TEST(StaleLockOwnerTest, OnlyALockOfARunningCopyStays)
{
    TempFolders folders;
    const QString path = app_App_Path() + "corvanel.lock";
    // Each call presents this process's name and number as the copy that is starting.
    const auto clear = [&path] { return StaleLock::clear(path, ownProgram(), QCoreApplication::applicationPid()); };

    // Nothing there.
    EXPECT_EQ(clear(), StaleLock::Outcome::Free);

    // Held by a running copy (a QLockFile of this process stands for it): left alone.
    {
        // A QLockFile held by this process stands for another running copy.
        QLockFile held(path);
        ASSERT_TRUE(held.tryLock(0));
        // Contents read before clear(), so Held can be shown to leave the bytes as they were;
        // empty if the file cannot be opened.
        const QByteArray before = [&path] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        EXPECT_EQ(clear(), StaleLock::Outcome::Held);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before);
    }
    // The QLockFile is destroyed at the end of its block, which unlocks and removes the file, so
    // the rows below start with nothing at the path.
    EXPECT_FALSE(QFileInfo::exists(path));

    struct Row
    {
        const char *name;
        QByteArray text;
        bool backup; // kept aside (no lock at all) rather than removed (a lock of an ended program)
    };
    // The first three rows are well-formed locks whose owner is not a running copy of this
    // program, so they are removed; the last four are malformed, so they are kept as .bak.
    const Row rows[] = {
        {"a lock of a program that has ended", lockText(deadPid(), ownProgram()), false},
        {"a lock naming this very process, which holds none yet", lockText(QCoreApplication::applicationPid(), ownProgram()), false},
        {"a lock of a running process of another program, not locked", lockText(::getppid(), QStringLiteral("other")), false},
        {"a negative process number", "-5\nCorvanel\nhost\n", true},
        {"a number too large for a process", "99999999999\nCorvanel\nhost\n", true},
        {"no program name", "1234\n\nhost\n", true},
        {"one line only", "1234\n", true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(row.text);
        file.close();
        EXPECT_EQ(clear(), StaleLock::Outcome::Free);
        EXPECT_FALSE(QFileInfo::exists(path));
        EXPECT_EQ(QFileInfo::exists(path + ".bak"), row.backup);
        // The backup is removed so that the next row's check starts with none.
        QFile::remove(path + ".bak");
    }
}

TEST(StaleLockOwnerTest, TheOwnerIsReadFromTheLockText)
{
    struct Row
    {
        QByteArray text;
        qint64 pid; // 0: no owner
        const char *program;
        const char *host;
    };
    // Lines after the host are ignored and an empty host is accepted; a missing host line, process
    // 0, a number with a leading letter, or text longer than MaxLockBytes gives no owner.
    const Row rows[] = {
        {"4711\ncorvanel\nbox\nid\nboot\n", 4711, "corvanel", "box"},
        {"4711\ncorvanel\n\n", 4711, "corvanel", ""},
        {"4711\ncorvanel\n", 0, "", ""},
        {"", 0, "", ""},
        {"0\ncorvanel\nbox\n", 0, "", ""},
        {"x4711\ncorvanel\nbox\n", 0, "", ""},
        {QByteArray(StaleLock::MaxLockBytes + 1, '1'), 0, "", ""},
    };
    for (const Row &row : rows) {
        // Only the first 40 bytes are traced, so the oversized row does not flood the output.
        SCOPED_TRACE(row.text.left(40).toStdString());
        const std::optional<StaleLock::Owner> owner = StaleLock::ownerIn(row.text);
        ASSERT_EQ(owner.has_value(), row.pid != 0);
        if (!owner)
            continue;
        EXPECT_EQ(owner->pid, row.pid);
        EXPECT_EQ(owner->program, QString::fromLatin1(row.program));
        EXPECT_EQ(owner->host, QString::fromLatin1(row.host));
    }
}
