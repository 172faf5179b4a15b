#pragma once

#include <QString>
#include <QStringList>

// What a save cut short leaves behind: a file is written whole into a temporary file beside it,
// "<name>.XXXXXX" (six letters or digits), which is then renamed over it (QSaveFile). A process
// ended between the two (a later termination signal that forces the end, a power cut) leaves
// that temporary file, as large as the data file, and nothing else ever removes it.
namespace SaveLeftovers {

// Whether the file name is a temporary file of a save of one of the names.
bool isLeftoverOf(const QString &fileName, const QStringList &names);

// Removes from the folder every regular file that is a temporary file of a save of one of the
// names (not a link, a folder or anything else); only the program's own folders and names, and
// only while no other copy of the program can be saving. Returns the paths removed; each is
// written to the warning log.
QStringList remove(const QString &folder, const QStringList &names);

} // namespace SaveLeftovers
