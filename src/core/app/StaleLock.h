#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

// The single-instance lock file as found at start, before QLockFile takes it. QLockFile trusts
// whatever is at its path: a FIFO blocks it in open(), a link to /dev/zero makes it read
// forever, and an empty, unreadable or foreign file is never stale, so every later start would
// be refused. Here only a lock that a running copy holds is left in place.
namespace StaleLock {

// A lock file holds three short lines and two ids; anything larger is not one.
inline constexpr qint64 MaxLockBytes = 4096;

// Who a lock file names: QLockFile's form, one value a line (process id, program name, host
// name, then ids that are not looked at).
struct Owner
{
    qint64 pid = 0;
    QString program;
    QString host;
};

// The owner named by a lock file's text; none when the text is not such a lock.
std::optional<Owner> ownerIn(const QByteArray &text);

// What is at the lock's path once clear() is done with it.
enum class Outcome {
    Free,  // nothing: a new lock can be made
    Held,  // the lock of a running copy (the running copy holds the file's lock)
    Stuck, // something that is not a lock of a running copy, and cannot be moved away
};

// Makes way for a new lock at the path. Whatever is there and is not a regular file of at most
// MaxLockBytes (a folder, a FIFO, a device, a link), cannot be read, or is not a lock at all, is
// moved aside (DamagedFiles, "<path>.bak"); a lock of a program that has ended is removed, as
// QLockFile would. Each is said on standard error. Nothing at the path is opened in a way that
// can block, and at most MaxLockBytes are read. `ownProgram` is the file name of this program
// and `ownPid` its process id: a lock naming them is stale (this program holds no lock yet).
Outcome clear(const QString &path, const QString &ownProgram, qint64 ownPid);

} // namespace StaleLock
