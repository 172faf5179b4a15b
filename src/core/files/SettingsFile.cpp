/*
 * Reads and writes settings files so that one that cannot be read is never written over: read
 * looks at the path, then returns the bytes or moves the file aside and tells the user; write
 * refuses every path read refuses.
 */
#include "core/files/SettingsFile.h"

#include "core/app/UserMessage.h"
#include "core/files/DamagedFiles.h"
#include "core/files/ZZZZZ_Files.h"

#include <QDir>
#include <QFileInfo>

namespace SettingsFile {

QByteArray read(const QString &path, qint64 most, bool *failed)
{
    // Looked at before it is opened: a FIFO would block the reader, a link to a device or a
    // huge file fill memory, and a link to nothing is no settings file either.
    bool unread = isUnreadable(path, most);
    // Open_File may still fail after the check passes and sets unread; both failures take the
    // backup path below.
    const QByteArray bytes = unread ? QByteArray() : ZZZZZ::Open_File(path, &unread, most);
    if (failed)
        *failed = unread;
    if (!unread)
        return bytes;

    const QString backup = DamagedFiles::keepAsBackup(path);
    // An empty backup path means the file could not be moved: it stays at the path, and write()
    // refuses it through isUnreadable.
    if (backup.isEmpty()) {
        UserMessage::show(QStringLiteral("The settings file \"%1\" could not be read, and it could not be kept as a "
                                         "backup. Its settings start from their defaults and will not be saved over "
                                         "that file.")
                              .arg(QDir::toNativeSeparators(path)));
        return QByteArray();
    }
    UserMessage::show(QStringLiteral("The settings file \"%1\" could not be read. It has been kept as \"%2\", and its "
                                     "settings start from their defaults.")
                          .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(backup)));
    return QByteArray();
}

bool isUnreadable(const QString &path, qint64 most)
{
    const QFileInfo info(path);
    // A link to nothing has exists() false but isSymLink() true, so it goes on and fails isFile;
    // only a path with nothing at all is readable as empty.
    if (!info.exists() && !info.isSymLink())
        return false;
    return !info.isFile() || info.size() > most || !info.isReadable();
}

bool write(const QString &path, const QByteArray &bytes, qint64 most, QString *error)
{
    if (isUnreadable(path, most)) {
        if (error)
            *error = QStringLiteral("\"%1\" could not be read, so it was left as it was.")
                         .arg(QDir::toNativeSeparators(path));
        return false;
    }
    return ZZZZZ::Save_Settings(path, bytes, error);
}

} // namespace SettingsFile
