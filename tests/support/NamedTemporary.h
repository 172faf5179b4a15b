#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The temporary file of a save open on `fd` by name, as QSaveFile's commit names it just before
// its rename: a file written without a name (where the file system allows) is linked as
// "<name>.XXXXXX" (here "<name>.Qx7Lm2"); one that had its name all along is found by its inode.
// Empty when neither works.
inline QString nameTheTemporary(const QString &folder, const QString &name, int fd)
{
    struct stat open = {};
    if (::fstat(fd, &open) != 0)
        return QString();
    const QFileInfoList entries = QDir(folder).entryInfoList({name + QStringLiteral(".*")}, QDir::Files);
    for (const QFileInfo &entry : entries) {
        struct stat status = {};
        if (::lstat(QFile::encodeName(entry.absoluteFilePath()).constData(), &status) == 0 && status.st_ino == open.st_ino)
            return entry.absoluteFilePath();
    }
    const QString temporary = QDir(folder).filePath(name + QStringLiteral(".Qx7Lm2"));
    const QByteArray source = "/proc/self/fd/" + QByteArray::number(fd);
    if (::linkat(AT_FDCWD, source.constData(), AT_FDCWD, QFile::encodeName(temporary).constData(), AT_SYMLINK_FOLLOW) != 0)
        return QString();
    return temporary;
}
