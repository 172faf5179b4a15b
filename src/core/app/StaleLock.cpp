#include "core/app/StaleLock.h"

#include "core/files/DamagedFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QtDebug>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace StaleLock {

namespace {

// How often the path is looked at again after something there was moved away (another start
// may put its own lock there meanwhile).
constexpr int Rounds = 4;

void say(const QString &path, const QString &what)
{
    qWarning().noquote() << QStringLiteral("The lock file \"%1\" %2.").arg(QDir::toNativeSeparators(path), what);
}

// The same thing as the one opened is still at the path.
bool stillThere(const QByteArray &name, const struct stat &opened)
{
    struct stat now = {};
    return ::lstat(name.constData(), &now) == 0 && now.st_dev == opened.st_dev && now.st_ino == opened.st_ino;
}

// Moves it aside; when it cannot be kept (every backup name taken), a thing that is not a
// folder is removed instead: it is no lock and blocks every start.
bool moveAside(const QString &path, const QString &why)
{
    say(path, why);
    if (!DamagedFiles::keepAsBackup(path).isEmpty())
        return true;
    const QByteArray name = QFile::encodeName(path);
    if (::unlink(name.constData()) == 0) {
        say(path, QStringLiteral("could not be kept as a backup and has been removed"));
        return true;
    }
    return false;
}

// A process of this program on this machine runs under that number.
bool runsOurs(const Owner &owner, const QString &ownProgram, qint64 ownPid)
{
    if (owner.pid == ownPid || (!owner.host.isEmpty() && owner.host != QSysInfo::machineHostName()))
        return false;
    if (::kill(pid_t(owner.pid), 0) != 0 && errno != EPERM)
        return false;
    const QString program = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(owner.pid))).fileName();
    return program.isEmpty() || program == ownProgram;
}

} // namespace

std::optional<Owner> ownerIn(const QByteArray &text)
{
    if (text.isEmpty() || text.size() > MaxLockBytes)
        return std::nullopt;
    // Each of the three values ends with a line break.
    const QList<QByteArray> lines = text.split('\n');
    if (lines.size() < 4)
        return std::nullopt;
    bool ok = false;
    const qint64 pid = lines.at(0).toLongLong(&ok);
    // Process ids are positive and fit in a pid_t.
    if (!ok || pid <= 0 || pid > 0x7FFFFFFF)
        return std::nullopt;
    Owner owner;
    owner.pid = pid;
    owner.program = QString::fromUtf8(lines.at(1));
    owner.host = QString::fromUtf8(lines.at(2));
    if (owner.program.isEmpty())
        return std::nullopt;
    return owner;
}

Outcome clear(const QString &path, const QString &ownProgram, qint64 ownPid)
{
    const QByteArray name = QFile::encodeName(path);
    for (int round = 0; round < Rounds; ++round) {
        struct stat seen = {};
        if (::lstat(name.constData(), &seen) != 0)
            return Outcome::Free; // nothing there (or the folder cannot be looked into: QLockFile says so)
        if (S_ISLNK(seen.st_mode)) {
            if (!moveAside(path, QStringLiteral("is a link, not a lock")))
                return Outcome::Stuck;
            continue;
        }
        if (!S_ISREG(seen.st_mode)) {
            if (!moveAside(path, QStringLiteral("is not a regular file")))
                return Outcome::Stuck;
            continue;
        }
        if (seen.st_size > MaxLockBytes) {
            if (!moveAside(path, QStringLiteral("is too large to be a lock")))
                return Outcome::Stuck;
            continue;
        }
        // Never blocks: it is a regular file, and O_NONBLOCK covers one swapped in meanwhile.
        const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            if (errno == ENOENT)
                continue;
            if (!moveAside(path, QStringLiteral("cannot be read")))
                return Outcome::Stuck;
            continue;
        }
        struct stat opened = {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != seen.st_dev
            || opened.st_ino != seen.st_ino) {
            ::close(fd); // changed under our eyes: look again
            continue;
        }
        // A running copy holds the file locked for its whole run (QLockFile does so).
        bool fileLocks = true;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK) {
                ::close(fd);
                return Outcome::Held;
            }
            fileLocks = false; // a file system without file locks: the text has to tell
        }
        QByteArray text(MaxLockBytes + 1, Qt::Uninitialized);
        const ssize_t got = ::read(fd, text.data(), size_t(text.size()));
        text.resize(got > 0 ? qsizetype(got) : 0);
        const std::optional<Owner> owner = ownerIn(text);
        if (owner && !fileLocks && runsOurs(*owner, ownProgram, ownPid)) {
            ::close(fd);
            return Outcome::Held;
        }
        // Ours now (file locked), so no other start moves it at the same time.
        bool cleared = false;
        if (!stillThere(name, opened)) {
            cleared = true; // someone else moved it: look again
        } else if (owner) {
            say(path, QStringLiteral("was left by process %1, which no longer holds it; it is taken over").arg(owner->pid));
            cleared = ::unlink(name.constData()) == 0 || errno == ENOENT;
        } else {
            cleared = moveAside(path, QStringLiteral("is not a lock"));
        }
        ::close(fd);
        if (!cleared)
            return Outcome::Stuck;
    }
    return Outcome::Stuck;
}

} // namespace StaleLock
