// The Snapshots window's "Save Programs" and "Load Programs".
#include "core/files/File_Manager.h"

#include "core/app/UserMessage.h"
#include "core/files/ZUZ_FileL_Module_Snapshots.h"

namespace File_Manager {

namespace {
// A frame shorter than 2048 bytes is taken to hold no snapshots; the save then tells the user and
// opens no dialog.
constexpr qsizetype ShortestListFrame = 2048;
// A loaded file under 200 bytes is refused with no message. This includes the empty array that a
// cancel or a failed read gives.
constexpr qsizetype ShortestListFile = 200;
} // namespace

bool Save_Snap_Shots(const QString &suggestedName)
{
    const QByteArray frame = ZUZ_FileL_Module::SnapShots_Frame();
    if (frame.size() < ShortestListFrame) {
        UserMessage::show(QStringLiteral("Nothing to save."));
        return false;
    }
    return File_Save_As(frame, QStringLiteral("Save VER 2 Program Library"), V2_FileTypes::X6_Library(),
                        suggestedName);
}

bool Load_Snap_Shots()
{
    const QByteArray bytes = File_Load_As(QStringLiteral("Load VER 2 Programs"), V2_FileTypes::X6_Library());
    if (bytes.size() < ShortestListFile)
        return false;
    // The parsed programs are appended as new snapshots; the result says whether the file held a
    // list.
    return ZUZ_FileL_Module::Load_Snap_File(bytes);
}

} // namespace File_Manager
