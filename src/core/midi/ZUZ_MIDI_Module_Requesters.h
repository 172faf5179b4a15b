#pragma once

#include <QByteArray>

#include <functional>

class SingleShotTimer;
class V2_program;

// The four commands that need the instrument's current program before they can act (write it,
// save it, add it to the library, add it to a phantom bank). Each raises a one-shot flag and asks
// for the edit buffer; the next accepted edit-buffer dump serves every raised flag, or the reply
// time-out tells the user "Check connection.".
namespace ZUZ_MIDI_Module {

inline constexpr int EditReplyTimeoutMs = 1200;

// The one-shot flags are the session's RequestState::WRITE_ADD_to* flags.

void req_DUMP_toWRITE();
void req_DUMP_toSAVE();
void req_DUMP_toLIB();
void req_DUMP_toPHAN();

// Where the served requests go. The windows that own these actions fill their slot when they
// are built; an empty slot drops that action. None of them is ever called inside a MIDI event:
// they run right after it, so their modal questions and dialogs never run under the applying
// flag.
struct EditBufferTargets
{
    // The bank manager's library list adds a 2048-byte image under the category (and opens the
    // bank manager when it is closed).
    std::function<void(const QByteArray &image, qint64 category)> addToLibrary;
    // The phantom banks write the edit buffer under this name and category into the selected
    // phantom slot, asking first where one is occupied; true when written.
    std::function<bool(const QByteArray &name, qint64 category, bool ask)> addToPhantom;
    // Shows the Write Program dialog, which writes the edit buffer where the user picks.
    std::function<void()> showWriteDialog;
    // Asks for a path and saves the program as a single-program file; true when written.
    std::function<bool(V2_program &program)> saveSingleProgram;
};
EditBufferTargets &editBufferTargets();

// The reply time-out (1200 ms, one shot). The main window installs its timer; nullptr goes back
// to a timer of this module's own. The installed timer's onTimeout is set here.
void setEditReplyTimer(SingleShotTimer *timer);
SingleShotTimer &editReplyTimer();

// What the time-out does: "Check connection." for a pending library or phantom add, again for a
// pending save or write, then the Write Program dialog for a pending write; every flag lowered.
void EditReplyTimedOut();

// Lowers all four flags (for a dump that serves them).
void lowerRequestFlags();

} // namespace ZUZ_MIDI_Module
