/*
 * Places a due delayed message in the current JACK cycle by scaling its time past the cycle's
 * estimated start to a frame index.
 */
#include "core/midi/LaterSendTiming.h"

namespace LaterSendTiming {

std::optional<uint32_t> frameFor(uint64_t due, uint64_t now, const CycleEstimate &cycle)
{
    if (due > now)
        return std::nullopt;
    if (!cycle.valid || cycle.frames == 0 || cycle.nextStart <= cycle.start || due <= cycle.start)
        return 0;
    const uint64_t span = cycle.nextStart - cycle.start;
    // E.g. start 1000, nextStart 2000, 256 frames, due 1500: (500*256 + 999)/1000 gives frame 128.
    const uint64_t frame = ((due - cycle.start) * cycle.frames + span - 1) / span; // rounded up
    return frame >= cycle.frames ? cycle.frames - 1 : uint32_t(frame);
}

} // namespace LaterSendTiming
