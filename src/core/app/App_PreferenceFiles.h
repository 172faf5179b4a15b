#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Binary settings blocks of the tools ("soundGen.prfn", "soundMorph.prfn", "soundPad.prfn"),
// each read whole and written whole in our own preferences folder. What a block holds is its
// owner's business; the owner also checks that a block is long enough for it.
namespace App {

// Blocks larger than this are not settings blocks: such a file is refused on reading.
inline constexpr qint64 MaxSettingsBlock = 1 << 20;

// Our preferences folder, ending in "/" (the same folder as the phantom banks); empty when the
// platform gives no preferences folder.
QString path_Preferences();

// The block in the file of that name: empty when no file is there (or it is empty, or there is
// no preferences folder); none when a file is there but cannot be read whole, or is larger
// than MaxSettingsBlock: that file has then been kept aside and the user told
// (SettingsFile::read), so the next save writes a new one.
std::optional<QByteArray> Preference_File_Load_Bin(const QString &name);

// Replaces the file of that name with the block, atomically, creating the folder when it is
// missing. False when it could not be written; the previous file then stays as it was. A file
// that could not be read and not be kept aside is never written over.
// A name that is not a plain file name is refused.
[[nodiscard]] bool Preference_File_Save_Bin(const QString &name, const QByteArray &block);

} // namespace App
