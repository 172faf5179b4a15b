#pragma once

#include <QString>

// A data file that cannot be read, or does not hold what it should, is never overwritten:
// it is moved aside under a backup name first.
namespace DamagedFiles {

// How many backups of one file are kept side by side at most.
inline constexpr int MaxBackups = 100;

// Moves the file (or whatever is at the path) to "<path>.bak", or to "<path>.bak.2",
// "<path>.bak.3", ... when that name is taken, so an older backup is never replaced.
// Returns the backup's path, or an empty text when it could not be moved (or MaxBackups
// backups are there already). A move is written to the warning log (standard error).
QString keepAsBackup(const QString &path);

} // namespace DamagedFiles
