#pragma once

#include <optional>

// What the requests to the instrument are waiting for: the edit-buffer requesters' one-shot
// flags and the bank slots of program requests not yet answered.
namespace ZUZ_MIDI_Module {

// The bank slot of a program request.
struct RequestedSlot
{
    int bank;
    int program;
};

struct RequestState
{
    // The one-shot flags: raised by their requester, lowered by the dump that serves them or by
    // the time-out.
    bool WRITE_ADD_toLIB = false;
    bool WRITE_ADD_toPHAN = false;
    bool WRITE_ADD_toWRITE = false;
    bool WRITE_ADD_toSAVE = false;
    // The last program request sent and not yet answered by a program dump of its slot.
    std::optional<RequestedSlot> outstanding;
    // The slot of the request that a bank receive left unanswered when it ended.
    std::optional<RequestedSlot> lateReply;
};

} // namespace ZUZ_MIDI_Module
