#pragma once

#include <QString>

// The saves being written now, for an end that cannot wait for them. A file is written whole into
// a temporary file beside it, which is then renamed over it (QSaveFile). Where the file system
// allows, that temporary file has no name until the moment before the rename, when it is linked
// as "<name>.XXXXXX"; elsewhere it has that name all along. An end at a later termination signal
// (the handler ends the process at once) may come in between: the handler removes the temporary
// file by what it knows of it, the file it was writing, so nothing the user made can be taken
// for it, whatever its name.
namespace SaveInProgress {

// Marks a save as being written for its lifetime: `path` is the file it replaces, `fd` the open
// temporary file it writes. Not copied or moved.
class Mark
{
public:
    Mark(const QString &path, int fd);
    ~Mark();
    Mark(const Mark &) = delete;
    Mark &operator=(const Mark &) = delete;

    // False when nothing could be recorded (more saves at once than there is room for, a path
    // too long, a descriptor that tells nothing): such a save's temporary file is then left
    // behind by an end that cuts it short, as by a power cut.
    bool recorded() const { return m_slot >= 0; }

private:
    int m_slot = -1;
};

// Removes the temporary file of every save marked now, where it has a name: only a regular file
// beside the saved file, named "<name>." and six letters or digits, that is the very file the
// save is writing (the same device and inode). Each removal is written to standard error.
// Returns how many were removed. Safe in a signal handler: it allocates nothing, takes no lock
// and calls only async-signal-safe functions.
int removeTemporaries() noexcept;

} // namespace SaveInProgress
