#pragma once

#include "core/files/FileKind.h"
#include "core/files/FileType.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <optional>

// The open and save dialogs of the file kinds (FileKind): a load reads the chosen file whole and
// hands it to the kind's loader, a save asks the kind's producer for the bytes and writes them.
namespace Files_Module {

// The file of the last file dialog.
struct LastFile
{
    // The bytes of the file read by the last load (F_LOAD fills it from what it read; empty
    // after a cancelled dialog). The OS update window takes its file from here.
    QByteArray FILEMANData;
    // The default extension of the kind used last, with its leading ".".
    QString DefExt;
    // The path of the file last chosen in a file dialog; names the source in the Bank Loader.
    QString FILEMANFileName;
};

// Loads a file of the kind and returns the bytes read (also left in FILEMANData); nothing when
// no file was chosen. The target matters only for raw SysEx: the bytes go to the banks, to the
// library or to nobody.
std::optional<QByteArray> F_LOAD(FileKind kind, SysexTarget target = SysexTarget::Nobody);
// Saves the kind's bytes and returns the path written; nothing when the producer has no bytes
// (no dialog opens), the dialog was cancelled, or the write failed (which has been reported).
[[nodiscard]] std::optional<QString> F_SAVE(FileKind kind, const QString &suggestedName = {});

// The file a dialog of a kind read or wrote, and its path.
struct FileDialResult
{
    QString path;
    QByteArray bytes;
};
// Load shows the kind's open dialog and reads the chosen file; Save shows its save dialog and
// writes the bytes to the chosen path. Nothing when the kind has no dialog, the user cancelled
// or the write failed (which has been reported).
[[nodiscard]] std::optional<FileDialResult> SetFileDial(FileKind kind, DialogMode mode, const QString &suggestedName,
                                                        const QByteArray &bytes = {});
// Shows the dialog with the title; the chosen path, also remembered in
// session().lastFile.FILEMANFileName, or nothing when the user cancelled. A save path that does
// not end with one of our extensions gets DefExt appended.
std::optional<QString> ShowMeOpen(DialogMode mode, const QString &title, const FileType &type,
                                  const QString &suggestedName);
// The whole file; empty when it is missing or empty, null when it cannot be read.
QByteArray Load_File(const QString &path);
// True when the text is one of the system's own extensions (letter case ignored).
bool CheckExtensions(const QString &text);

// The loaders and producers the template windows handed in for their kinds: the running
// session's (session().kindHandlers).
struct KindHandlers
{
    struct Handlers
    {
        std::function<bool(const QByteArray &)> loader;
        std::function<QByteArray()> producer;
    };
    std::map<FileKind, Handlers> byKind;
};

// The template windows hand in their grid's loader and producer for their kind.
// The loader returns false when the bytes are no file of its kind (F_LOAD then tells the user).
void setKindHandlers(FileKind kind, std::function<bool(const QByteArray &)> loader,
                     std::function<QByteArray()> producer);
// True when the kind has both its loader and its producer.
bool hasKindHandlers(FileKind kind);

} // namespace Files_Module
