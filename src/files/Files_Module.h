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

// The bytes of the file just read by a load dialog, or about to be written by a save dialog.
inline QByteArray FILEMANData;
// The default extension of the kind used last, with its leading ".".
inline QString DefExt;

// Loads a file of the kind and returns the bytes read (also left in FILEMANData); nothing when
// no file was chosen. The channel matters only for kind 15: 98 opens the file for the banks, 99
// for the library, anything else hands the bytes to nobody.
std::optional<QByteArray> F_LOAD(int kind, const QString &name = {}, int channel = 0, int extra = 0);
// Saves the kind's bytes and returns the path written; nothing when the producer has no bytes
// (no dialog opens), the dialog was cancelled, or the write failed (which has been reported).
std::optional<QString> F_SAVE(int kind, const QString &name = {}, int channel = 0, const QString &text = {},
                              const QString &suggestedName = {});

// Mode 1 load, 2 save. True when a load read a file or a save wrote one.
[[nodiscard]] bool SetFileDial(int kind, int mode, const QString &preset, const QString &suggestedName);
// Shows the dialog titled ZUZ_FileL_Module::FILEMANDialogTitle; true when the user chose a file,
// whose path is then in ZUZ_FileL_Module::FILEMANFileName. A save path that does not end with
// one of our extensions gets DefExt appended.
bool ShowMeOpen(int mode, const FileType &type, const QString &suggestedName);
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
