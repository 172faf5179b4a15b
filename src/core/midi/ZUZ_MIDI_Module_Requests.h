#pragma once

#include "core/midi/RequestState.h"

#include <QtGlobal>

#include <optional>

// Requests to the instrument: a program of a bank slot, the edit buffer, the global parameters.
namespace ZUZ_MIDI_Module {

// Request types.
inline constexpr int RequestProgram = 5;     // F0 01 2F 05 bank program F7
inline constexpr int RequestEditBuffer = 6;  // F0 01 2F 06 F7, after the on-line test
inline constexpr int RequestGlobals = 14;    // F0 01 2F 0E F7, after the on-line test

// Builds the request and sends it (kept as the message last built, ZZZZZ::Send_Built). Bank and
// program are used by type 5 only and go out as single data bytes; a bank or program outside
// 0-127 would become a status byte inside the message, so such a request sends nothing, leaves
// the buffer as it was, logs a warning and returns false. Any other type builds nothing and
// sends the message last built again.
[[nodiscard]] bool Dump_Request(int type, int bank, int program);

// A program request (type 5) handed to the output to leave once delayMs have passed, with no
// timer of the caller's own (MIDI_Module::Send_sysex_later). From now on it is the outstanding
// request and the message last built. Returns its ticket, or 0 when it was not handed over (an
// output that cannot, a busy queue, any other type, a bank or program outside 0-127): nothing
// changed, and the caller waits and sends it with Dump_Request.
[[nodiscard]] quint64 Dump_Request_Later(int type, int bank, int program, int delayMs);
// Withdraws it: true when it has not left and never will; it is then no longer outstanding.
bool Cancel_Request_Later(quint64 ticket);

// The bank slot of the last program request sent and not yet answered by a program dump of
// that slot. A bank receive takes only the dump it asked for.
std::optional<RequestedSlot> outstandingProgramRequest();
void clearOutstandingProgramRequest();

} // namespace ZUZ_MIDI_Module
