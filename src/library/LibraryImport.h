#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class Library_Class;

// Adds the programs of a file to the program library, deciding by the content alone: a library
// file, one program (a 2048-byte image, a 2344-byte edit-buffer dump, a 2346-byte program
// dump), or a SysEx file of program dumps. An import never removes or replaces programs.
// The library list's Load, Import and drop call these.
namespace LibraryImport {

// What the import asks of the library list and its window; a missing function does nothing.
struct Owner
{
    std::function<void()> ChangeCategory; // the list's event after programs were added
    std::function<void()> DISPLAY_CATS;   // the window redraws its library side
    std::function<void()> DISPLAY_BANK;   // the window redraws its bank side
};

// The text told when a file gives no program.
QString noProgramsText();

// Load: a library file chosen in the open dialog; tried as a library, then as program dumps
// (Cancel in their question ends the load), then as one program. A file under 1000 bytes is
// told not to be a library file, and nothing is loaded (false).
bool Load_LibraryPrg_As(Library_Class &library, const Owner &owner);
// Import: a bank, program, SysEx or library file chosen in the open dialog (Import_Data); one
// under 1000 bytes is told as Load tells it (false).
bool Load_LibraryPrg_Import_As(Library_Class &library, const Owner &owner);
// A file dropped on the library list: read and imported when it has at least 2048 bytes; a
// shorter one is told as Load tells it.
void Drop_File_toLib(Library_Class &library, const QString &path, const Owner &owner);
// Tries the library reader, then one program, then program dumps. True when one imported. A
// file that gives nothing is told so; so is a damaged library file, with the number of
// programs taken from it.
bool Import_Data(Library_Class &library, const QByteArray &data, const Owner &owner);
// The data as one program, filed under its category (one above 25 counts as 0), which becomes
// the current category. False for any length but 2048, 2344 and 2346 and for a dump that does
// not unpack.
bool Load_Program_Single_to_Lib(Library_Class &library, const QByteArray &data, const Owner &owner);

// What the program dumps of a SysEx file gave.
enum class SysexOutcome { Nothing, Cancelled, Added };
// Asks "Sort bank programs into corresponding library categories?" when the data holds program
// dumps: OK files each under its own category (one above 25 as 0), NO under the current one.
SysexOutcome Load_LibraryPrgSysex_File(Library_Class &library, const QByteArray &data, const Owner &owner);

} // namespace LibraryImport
