/*
 * Reads a file whole into bytes and writes one whole through QSaveFile, whose write goes to a
 * temporary file that replaces the target only on commit.
 */
#include "files/ZZZZZ_Files.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace ZZZZZ {

QByteArray Open_File(const QString &path, bool *failed)
{
    if (failed)
        *failed = false;
    if (path.isEmpty())
        return QByteArray();
    const QFileInfo info(path);
    if (!info.exists())
        return QByteArray();
    // An empty regular file returns empty with failed still false, just as a missing one does.
    if (info.isFile() && info.size() == 0)
        return QByteArray();

    QFile file(path);
    // A directory at the path counts as unreadable, not as missing.
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        if (failed)
            *failed = true;
        return QByteArray();
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (failed)
            *failed = true;
        return QByteArray();
    }
    return bytes;
}

bool Save_Settings(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace ZZZZZ
