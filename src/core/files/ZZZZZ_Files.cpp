#include "core/files/ZZZZZ_Files.h"

#include "core/files/SaveInProgress.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace ZZZZZ {

std::unique_ptr<QFile> Open_Checked(const QString &path, qint64 *size, bool *failed, qint64 most, qint64 least)
{
    const auto fail = [failed] {
        if (failed)
            *failed = true;
        return std::unique_ptr<QFile>();
    };
    if (failed)
        *failed = false;
    if (size)
        *size = 0;
    if (path.isEmpty())
        return nullptr;
    // QFileInfo follows links: a link to a device or a FIFO is what it points to.
    const QFileInfo info(path);
    if (!info.exists())
        return nullptr;
    if (!info.isFile())
        return fail();
    const qint64 length = info.size();
    if (length == 0)
        return nullptr;
    if (length > most || length < least)
        return fail();

    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly) || file->isSequential())
        return fail();
    if (size)
        *size = length;
    return file;
}

QByteArray Open_File(const QString &path, bool *failed, qint64 most, qint64 least)
{
    qint64 size = 0;
    const std::unique_ptr<QFile> file = Open_Checked(path, &size, failed, most, least);
    if (!file)
        return QByteArray();
    QByteArray bytes = file->read(size);
    // A file that changed size since it was looked at is not taken either.
    if (file->error() != QFileDevice::NoError || bytes.size() != size || !file->atEnd()) {
        if (failed)
            *failed = true;
        return QByteArray();
    }
    return bytes;
}

bool Save_Settings(const QString &path, const QByteArray &bytes, QString *error)
{
    return Save_Parts(path, {QByteArrayView(bytes)}, error);
}

bool Save_Parts(const QString &path, const QList<QByteArrayView> &parts, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (path.isEmpty())
        return fail(QStringLiteral("No file name was given."));
    // QSaveFile writes through links: a link to a device would have the device node replaced
    // (or written into), a link to nowhere would create a file wherever it points. Only a
    // regular file, reached directly or through links, is replaced.
    const QFileInfo target(path);
    if (target.isSymLink() && !target.exists())
        return fail(QStringLiteral("\"%1\" is a link to nothing.").arg(path));
    if (target.exists() && !target.isFile())
        return fail(QStringLiteral("\"%1\" is not a regular file.").arg(path));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    // An end at a later signal while this save goes on removes its temporary file.
    const SaveInProgress::Mark saving(path, file.handle());
    qint64 total = 0;
    bool written = true;
    for (const QByteArrayView part : parts) {
        written = written && file.write(part.data(), part.size()) == part.size();
        total += part.size();
    }
    written = written && file.flush() && file.error() == QFileDevice::NoError && file.size() == total;
    if (!written) {
        const QString why = file.errorString();
        file.cancelWriting();
        return fail(why);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

} // namespace ZZZZZ
