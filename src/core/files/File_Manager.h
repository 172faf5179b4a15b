#pragma once

#include "core/files/FileType.h"
#include "core/files/ZZZZZ_Files.h"

#include <QByteArray>
#include <QString>

#include <optional>

class V2_program;

// The user's commands that load and save single programs and single banks through file
// dialogs, and files dropped on the editor. Every dialog empties session().lastFile.FILEMANFileName
// when it opens and sets it to the chosen path when the user confirms.
namespace File_Manager {

// The whole chosen file; empty when the user cancels, the file is empty or cannot be read.
// A file larger than `most` bytes is not read (and the user is told).
QByteArray File_Load_As(const QString &title, const FileFilter &filter, const QString &suggestedName = {},
                        qint64 most = ZZZZZ::MaxReadBytes);
// The same, telling the cases apart: nothing when the user cancels or the file cannot be read
// (which has been reported), the bytes otherwise (empty for an empty file). The chosen path is
// in session().lastFile.FILEMANFileName.
std::optional<QByteArray> File_Read_As(const QString &title, const FileFilter &filter,
                                       const QString &suggestedName = {}, qint64 most = ZZZZZ::MaxReadBytes);
// Writes the bytes whole to the chosen path. False when the user cancels or the write fails;
// a failed write is reported to the user.
[[nodiscard]] bool File_Save_As(const QByteArray &bytes, const QString &title, const FileFilter &filter,
                  const QString &suggestedName);
// Only asks for a path to save to; empty when the user cancels.
QString File_SaveAs_FileName(const QString &title, const FileFilter &filter, const QString &suggestedName);

// A single-program file into the edit buffer (and the instrument's edit buffer).
bool Load_RAM_Program_As();
// A single-program file into a slot of the bank store (and of the instrument).
bool Load_ROM_Program_As(int bank, int program);
// The program as a file: an edit-buffer dump when the path ends in "syx", else its image.
[[nodiscard]] bool Save_Single_Program_As(const V2_program &program);
// A bank file of 128 (or 256) SysEx messages to the Bank Loader, destination bank chosen: its
// program dumps (of the first 128 messages) in file order, as programs 0 on of the bank the
// first dump names (0 when that names no store bank), so the loader shows the file's own bank.
bool Load_Single_Bank_As(int destinationBank);
// The 128 program dumps of a store bank (0-7) as a bank file of 300,288 bytes.
[[nodiscard]] bool Save_Single_Bank_As(int bank, const QString &suggestedName);

// The bytes of a bank file of a store bank; empty (and the user told) when the bank is not
// complete.
QByteArray SingleBankFile(int bank);

// All snapshots, in list order, as a program-list file chosen in a save dialog. With no
// snapshots the user is told "Nothing to save." and nothing is written. The snapshot file and
// the list's changed flag stay as they are.
[[nodiscard]] bool Save_Snap_Shots(const QString &suggestedName);
// The programs of a program-list file chosen in an open dialog, appended as new snapshots.
// False when the dialog was cancelled or the file is too short or holds no list.
bool Load_Snap_Shots();

// A file dropped on a layer panel ("ProgEdit") or on the banks panel ("AllData").
void Drop_File(const QString &path, const QString &kind);

} // namespace File_Manager
