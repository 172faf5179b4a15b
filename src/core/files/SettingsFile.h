#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The settings files the program reads at start (or when a tool first shows) and writes back
// at quit or hide: "qlbzuzv2.ini", "ver2pro.ini", "ver2rf.ini" and the tools' ".prfn" blocks.
// A file that is there but cannot be read is kept aside under a backup name, as the data files
// are, so the write that follows never replaces settings the program could not see.
namespace SettingsFile {

// No settings file the program writes comes near this; a larger one is not read.
inline constexpr qint64 MaxBytes = 1 << 20;

// The file's bytes; empty when nothing is at the path or the file is empty. Something there
// that cannot be read (not a regular file once links are followed, more than `most` bytes,
// no permission) is moved to "<path>.bak" (DamagedFiles) and the user is told once, naming
// both; then the result is empty, so the settings keep their start values, and `failed` (when
// given) is set. When it cannot be moved either, the message says so and write() leaves it.
QByteArray read(const QString &path, qint64 most = MaxBytes, bool *failed = nullptr);

// True when something is at the path that read() would not read: such a thing is never
// written over.
bool isUnreadable(const QString &path, qint64 most = MaxBytes);

// Replaces the file with the bytes (ZZZZZ::Save_Settings: atomic, never through a link to
// anything but a regular file). Refused while something unreadable is at the path (one that
// could not be kept aside at reading). False with the reason in `error` (when given).
[[nodiscard]] bool write(const QString &path, const QByteArray &bytes, qint64 most = MaxBytes,
                         QString *error = nullptr);

} // namespace SettingsFile
