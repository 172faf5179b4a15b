#pragma once

#include "core/app/Installed.h"

#include <QByteArray>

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

// Where the served requests go. The start-up installs the program's windows once; while none are
// installed the served requests are dropped. None of them is ever called inside a MIDI event:
// they run right after it, so their modal questions and dialogs never run under the applying
// flag.
class EditBufferTargets
{
public:
    virtual ~EditBufferTargets() = default;

    // The bank manager's library list adds a 2048-byte image under the category (and opens the
    // bank manager when it is closed).
    virtual void addToLibrary(const QByteArray &image, qint64 category) = 0;
    // The phantom banks write the edit buffer under this name and category into the selected
    // phantom slot, asking first where one is occupied; true when written.
    virtual bool addToPhantom(const QByteArray &name, qint64 category, bool ask) = 0;
    // Shows the Write Program dialog, which writes the edit buffer where the user picks.
    virtual void showWriteDialog() = 0;
    // Asks for a path and saves the program as a single-program file; true when written.
    virtual bool saveSingleProgram(V2_program &program) = 0;

    // The installed targets, the running connection's
    // (session().midiConnection.wiring.editBufferTargets), or nullptr.
    static EditBufferTargets *installed();
    // Installs targets (nullptr: none) and returns the ones installed before.
    static EditBufferTargets *install(EditBufferTargets *targets);
};

// Edit-buffer targets installed for as long as it lives (the ones before are put back after).
using EditBufferTargetsInstallation =
    Installed<EditBufferTargets, &EditBufferTargets::install, &EditBufferTargets::installed>;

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
