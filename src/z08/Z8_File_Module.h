#pragma once

#include "core/files/FileKind.h"
#include "core/files/FileType.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Reading Zarezev '08 bank files and single-program files into the importer's '08 bank. The
// files are read, never written. A file whose size or content does not fit changes nothing, and
// the user is told the file is not of the kind; a file that is there but cannot be read is
// reported.
namespace Z8_File_Module {

// "Load Zarezev '08 Bank Data": a file of exactly 128 or 256 SysEx messages; message n that is
// a 446-byte program dump goes into slot n - 1 (of 256 the first 128 count).
void Z8_Load_Bank();
// "Load Single Zarezev '08 Program": a file of 400, 401 or 444-447 bytes into the slot last
// selected in the importer's '08 list.
void Z8_Load_Single();

// Shows the dialog of the kind and hands the file's bytes to its loader (Bank and Single have
// one; the bytes of any other kind go nowhere).
void Z8_LOAD(Z8FileKind kind);
// Shows the open dialog of the kind, titled "Load " and the type's name, and returns the bytes
// of the chosen file (its path in chosenPath, when given); nothing when the dialog was cancelled
// or the file cannot be read.
std::optional<QByteArray> Z8_SetFileDial(Z8FileKind kind, QString *chosenPath = nullptr);
// The open dialog with the title and the type as its filter: the chosen path, or nothing when
// the user cancelled.
std::optional<QString> Z8_ShowMeOpen(const QString &title, const FileType &type);
// The file's bytes (empty for a missing or empty file); nothing when it cannot be read.
std::optional<QByteArray> Z8_Load_File(const QString &path);

// Each loader returns false when the bytes are no file of its kind (nothing changed then).
bool Z8_Load_Program_Bank(const QByteArray &bytes);
// Hands a file of a single-program size on to the single-program loader.
bool Z8_Filter_Program_Single(const QByteArray &bytes);
bool Z8_Load_Program_Single_File(const QByteArray &bytes);

} // namespace Z8_File_Module
