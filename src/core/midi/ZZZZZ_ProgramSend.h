#pragma once

#include <QByteArray>

class V2_program;

// Programs sent to the instrument: written into a bank slot, or into its edit buffer.
namespace ZZZZZ {

// Sends a dump or request built by one of the senders and keeps it as the message last built
// (Declaration_Module::MIDIOutXBuffer, the one place that fills it). False when the message did
// not leave whole; the caller reports that.
[[nodiscard]] bool Send_Built(const QByteArray &message);

// The program dump (02) of the program for that bank slot. Empty when the bank is outside
// 0-7, the program number outside 0-127, or the image is not exactly 2048 bytes (such an
// image would pack to nothing). Builds only.
QByteArray Format_V2_program(const V2_program &program, int bank, int programNumber);
// The edit-buffer dump (03) of the program; empty when the image is not 2048 bytes.
QByteArray Format_V2_program_Edit(const V2_program &program);

// The bank store's slot gets a new program holding a copy of the image; whoever still holds
// the slot's former object keeps the old image. Callers pass 0-7 and 0-127 (anything else is
// ignored).
void PUSHpr(const V2_program &program, int bank, int programNumber);

// Writes the program into the slot of the editor's bank store and of the instrument: resets the
// undo store, builds the dump, stores the copy, redraws the bank's lists when refresh is set,
// then sends (on line or not); a failed send is reported, the editor's slot keeps the program. An out-of-range slot does
// nothing at all. An image that is not 2048 bytes is refused: nothing changes, nothing is sent,
// and the user is told.
void Send_Write_Program(const V2_program &program, int bank, int programNumber, bool refresh);

// Sends the program into the instrument's edit buffer; with show, the editor's edit buffer
// becomes a copy of it and is displayed (no undo step). The dump is built before the edit
// buffer changes. An image that is not 2048 bytes is refused and reported, as above.
// True only when the whole dump was handed to an open MIDI output.
[[nodiscard]] bool Send_Edit_Program(const V2_program &program, bool show);

// The text the user sees when a program cannot be sent because its image is damaged.
QString damagedProgramText(int imageSize);

} // namespace ZZZZZ
