#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Program and edit-buffer dumps received from the instrument, and the bank receive that the
// Receive window runs one program request at a time.
namespace Program_Module {

struct BankReceive
{
    // True while the Receive window runs a bank receive; set by its start button, cleared when
    // it (or the Transmit window) closes and when the receive completes.
    bool Receive_ON = false;
    // The kind of bank receive under way (see MIDI_Module::ReceiveAllUser).
    int Receive_TYPE = -1;
};

// An edit-buffer dump (command 03), F0 to F7: unpacked into the edit buffer, handed to every
// raised requester flag (right after the MIDI event) and shown. A dump of 15 bytes or less is
// shown to the user as text; any other length but 2344 is ignored.
void Panel_Dump(const QByteArray &message);

// A program dump (command 02), F0 to F7. Outside a bank receive it becomes the current program,
// the edit buffer and the bank slot it names (but a late answer of an ended bank receive, see
// expectLateBankReply, only the slot). During a bank receive only the dump of the slot
// last requested is taken: it is stored in its slot and the receive moves on by one request.
// A dump naming a bank above 7 or a program above 127 is dropped.
void Sound_Dump(const QByteArray &message);

// "PROGRAM EDIT BUFFER DUMP len:( <n>) <bytes>", the text for a dump too short to be one.
QString shortDumpText(const QByteArray &message);

// The Receive window as the bank receive drives it. The window fills these when it is built;
// an empty slot does nothing.
struct BankReceiveWindow
{
    // Stores the next request, stops the window's reply time-out, and sends the request
    // (Dump_Request) after the window's delay, restarting the time-out.
    std::function<void(int command, int bank, int program)> Fire_Req;
    // Shows receivingText(bank, program) in the status label; the window may make the text
    // only when it draws it. Called right after setProgress for the same program.
    std::function<void(int bank, int program)> setStatus;
    std::function<void(int value)> setProgress;         // the progress bar, 0-128
    // Closes the window; its close event ends the receive.
    std::function<void()> close;
};
BankReceiveWindow &bankReceiveWindow();

// The bank receive ended before the answer to its last request came: when that answer still
// comes (and no other program request was sent since), it goes into its slot only, not into
// the edit buffer.
void expectLateBankReply();

// "Receiving Program: " + slot label + " " + the trimmed name stored in that slot.
QString receivingText(int bank, int program);

} // namespace Program_Module

namespace MIDI_Module {

// The kind of bank receive under way: 1-8 one bank (bank = kind - 1), 11 all user banks,
// 12 all factory banks, 0 idle; -1 before the application has started.
inline constexpr int ReceiveAllUser = 11;
inline constexpr int ReceiveAllFactory = 12;
// The kind under way is the session's Program_Module::BankReceive::Receive_TYPE.

} // namespace MIDI_Module
