#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <memory>

class QFile;

// Whole-file reading and writing. Every data file is read and written whole, as bytes; the
// largest (the phantom bank file) is read piece by piece from a file opened by Open_Checked.
namespace ZZZZZ {

// The most a file read whole may hold unless its reader says otherwise: far more than any file
// the program writes or loads, far less than what would exhaust memory.
inline constexpr qint64 MaxReadBytes = 16 * 1024 * 1024;

// The whole file at the path, its bytes unchanged. Empty when no file is there or the file is
// empty, and also when something is at the path but cannot be read; `failed` (when given)
// tells that last case apart, so a caller never takes an unreadable file for a missing one.
// The file is looked at before it is opened: anything but a regular file (a folder, a FIFO, a
// device, a link to one) and a file whose size is outside least..most bytes is not read at all
// and counts as a failure; then at most its size is read. An empty file is taken for a missing
// one whatever `least` says.
QByteArray Open_File(const QString &path, bool *failed = nullptr, qint64 most = MaxReadBytes, qint64 least = 0);
// The same look at the file, which is then opened for reading rather than read: the open file
// and its size as looked at (`size`, when given), or null when Open_File would give nothing
// (with `failed` set as it sets it). The caller reads it piece by piece, exactly `size` bytes,
// and takes a file that ends sooner or goes on after them for one that changed meanwhile.
std::unique_ptr<QFile> Open_Checked(const QString &path, qint64 *size, bool *failed = nullptr, qint64 most = MaxReadBytes,
                                    qint64 least = 0);

// Replaces the file at the path with exactly these bytes. The write is atomic: the bytes go to
// a temporary file beside it that then takes the old file's place, so a failed write (full
// disk, missing or unwritable folder, crash) leaves the old file as it was. The bytes are
// written unbuffered and the file is checked before it takes the old one's place: a write that
// fails only when the last buffer is flushed must not replace the old file by a short one.
// Something at the path that is not a regular file once links are followed (a folder, a FIFO,
// a device, a link to one or to nothing) is never written over or through: that is a failure.
// Every file the program writes goes through here. False on failure, with the reason in
// `error` (when given); the caller reports it.
[[nodiscard]] bool Save_Settings(const QString &path, const QByteArray &bytes, QString *error = nullptr);
// The same for a file made of parts written one after the other straight from where they are,
// so no copy of the whole file is made first.
[[nodiscard]] bool Save_Parts(const QString &path, const QList<QByteArrayView> &parts, QString *error = nullptr);

} // namespace ZZZZZ
