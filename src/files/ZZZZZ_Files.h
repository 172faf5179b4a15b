#pragma once

#include <QByteArray>
#include <QString>

// Whole-file reading and writing. Every data file is read and written whole, as bytes.
namespace ZZZZZ {

// The whole file at the path, its bytes unchanged. Empty when no file is there or the file is
// empty, and also when something is at the path but cannot be read; `failed` (when given)
// tells that last case apart, so a caller never takes an unreadable file for a missing one.
QByteArray Open_File(const QString &path, bool *failed = nullptr);

// Replaces the file at the path with exactly these bytes. The write is atomic: the bytes go to
// a temporary file beside it that then takes the old file's place, so a failed write (full
// disk, missing or unwritable folder, crash) leaves the old file as it was. False on failure;
// the caller reports it.
bool Save_Settings(const QString &path, const QByteArray &bytes);

} // namespace ZZZZZ
