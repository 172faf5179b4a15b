#pragma once

#include <QByteArray>
#include <QString>

// The snapshot file "zv2snap.ini" in the application folder: a program-list frame that carries
// the snapshot list from one run to the next.
namespace ZUZ_FileL_Module {

// Whether the file was read, the list changed since and the file is held: the session's
// QSnapShots::Snapshots.

QString SnapShots_File_Name(); // "zv2snap.ini"

// Reads the snapshot file into the list, once per run (a missing file is looked for again
// at the next call). A file that is unreadable or not one whole frame is kept as
// "zv2snap.ini.bak" and the user is told; the whole records found in it are still added,
// and the list is then marked as changed so that they are saved in a sound file.
void PreLoad_SnapShots();

// The program-list frame of the current snapshots.
QByteArray SnapShots_Frame();

// Writes the whole list to the snapshot file. A failed write is reported to the user and
// leaves the old file as it was. A damaged file that could not be kept aside is not written over.
[[nodiscard]] bool PreSave_SnapShots();

// Appends the images of a program-list text (the bytes of a file) to the list. False when the
// text holds no payload; the list is then unchanged.
bool Load_Snap_File(const QByteArray &text);

} // namespace ZUZ_FileL_Module
