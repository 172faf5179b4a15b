#pragma once

#include <cstdint>
#include <optional>

// Where a message handed over with a delay goes in JACK's output buffer. JACK tells each cycle
// where it stands by an estimate of the cycle's start and the next one's; under load that
// estimate runs ahead of the real clock or behind it by tens of milliseconds. The system clock
// decides whether a message is due; the estimate only places it within the cycle.
namespace LaterSendTiming {

// JACK's estimate of the cycle being run: its start and the next cycle's start (microseconds,
// on the clock JACK reads), and its length in frames. Not valid when JACK gave none.
struct CycleEstimate
{
    uint64_t start = 0;
    uint64_t nextStart = 0;
    uint32_t frames = 0;
    bool valid = false;
};

// The frame of this cycle at which a message due at `due` is written, or nothing while it is
// not due: `now` is the system clock as the cycle runs, so the message never leaves before its
// time whatever the estimate says. A due message goes where the estimate places its time, at
// the cycle's first frame when that lies before the cycle and at its last when after, so of
// two due messages the earlier never gets the later frame.
std::optional<uint32_t> frameFor(uint64_t due, uint64_t now, const CycleEstimate &cycle);

} // namespace LaterSendTiming
