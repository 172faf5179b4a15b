#pragma once

#include "files/FileType.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// The open and save dialogs of the numbered file kinds: a load reads the chosen file whole and
// hands it to the kind's loader, a save asks the kind's producer for the bytes and writes them.
//   5 main settings       6 all banks (.ver_2)     12 poly sequencer templates
//  15 raw SysEx (.syx)   16 arp templates         17 filter templates
//  18 layer templates    19 gated seq templates   25 FX templates
namespace Files_Module {

// The bytes of the file read by the last load (F_LOAD fills it from what it read; empty after a
// cancelled dialog). The OS update window takes its file from here.
inline QByteArray FILEMANData;
// The default extension of the kind used last, with its leading ".".
inline QString DefExt;

// Loads a file of the kind and returns the bytes read (also left in FILEMANData); nothing when
// no file was chosen. The channel matters only for kind 15: 98 opens the file for the banks, 99
// for the library, anything else hands the bytes to nobody.
std::optional<QByteArray> F_LOAD(int kind, int channel = 0);
// Saves the kind's bytes and returns the path written; nothing when the producer has no bytes
// (no dialog opens), the dialog was cancelled, or the write failed (which has been reported).
[[nodiscard]] std::optional<QString> F_SAVE(int kind, const QString &suggestedName = {});

// The file a dialog of a kind read or wrote, and its path.
struct FileDialResult
{
    QString path;
    QByteArray bytes;
};
// Mode 1 shows the kind's open dialog and reads the chosen file; mode 2 shows its save dialog and
// writes the bytes to the chosen path. Nothing when the kind is unknown, the user cancelled or
// the write failed (which has been reported).
[[nodiscard]] std::optional<FileDialResult> SetFileDial(int kind, int mode, const QString &suggestedName,
                                                        const QByteArray &bytes = {});
// Shows the dialog with the title; the chosen path, also remembered in
// ZUZ_FileL_Module::FILEMANFileName, or nothing when the user cancelled. A save path that does
// not end with one of our extensions gets DefExt appended.
std::optional<QString> ShowMeOpen(int mode, const QString &title, const FileType &type, const QString &suggestedName);
// The whole file; empty when it is missing or empty, null when it cannot be read.
QByteArray Load_File(const QString &path);
// True when the text is one of the system's own extensions (letter case ignored).
bool CheckExtensions(const QString &text);

// The template windows hand in their grid's loader and producer for their kind.
void setKindHandlers(int kind, std::function<void(const QByteArray &)> loader,
                     std::function<QByteArray()> producer);
// True when the kind has both its loader and its producer.
bool hasKindHandlers(int kind);

} // namespace Files_Module
