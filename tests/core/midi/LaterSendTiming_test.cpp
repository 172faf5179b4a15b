#include "core/midi/LaterSendTiming.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using LaterSendTiming::CycleEstimate;
using LaterSendTiming::frameFor;

// A cycle of 256 frames at 48 kHz (5333 µs) by JACK's estimate, starting `offsetUs` from the
// moment the process thread runs (negative: the cycle began before).
constexpr uint64_t Now = 10'000'000;
constexpr uint32_t Frames = 256;
constexpr uint64_t SpanUs = 5333;

CycleEstimate estimate(int64_t offsetUs)
{
    CycleEstimate c;
    c.start = uint64_t(int64_t(Now) + offsetUs);
    c.nextStart = c.start + SpanUs;
    c.frames = Frames;
    c.valid = true;
    return c;
}

// A message handed over with a delay leaves only once it is due by the system clock, whether
// JACK's estimate of the cycle's times is right, runs ahead of the clock or lags behind it.
TEST(LaterSendTiming, AMessageNeverLeavesBeforeItsTimeByTheSystemClock)
{
    struct Case
    {
        const char *what;
        CycleEstimate cycle;
        int64_t dueFromNowUs;
        std::optional<uint32_t> frame;
    };
    const Case cases[] = {
        // The estimate agrees with the clock: the cycle began a moment ago.
        {"right estimate, due within the cycle but after now", estimate(-1000), 2000, std::nullopt},
        {"right estimate, due now", estimate(-1000), 0, uint32_t((1000 * Frames + SpanUs - 1) / SpanUs)},
        {"right estimate, overdue before the cycle", estimate(-1000), -3000, 0},
        // Ahead: by the estimate the cycle starts 50 ms from now; a message due in 10 ms lies
        // before that start and would go at once.
        {"estimate 50 ms ahead, due in 10 ms", estimate(50'000), 10'000, std::nullopt},
        {"estimate 50 ms ahead, due in 83 ms", estimate(83'000), 60'000, std::nullopt},
        {"estimate 50 ms ahead, due now", estimate(50'000), 0, 0},
        // Behind: the estimate's cycle ended long ago; a due message goes now, at the last frame.
        {"estimate 50 ms behind, due in 1 ms", estimate(-50'000), 1000, std::nullopt},
        {"estimate 50 ms behind, overdue", estimate(-50'000), -1000, Frames - 1},
        {"no estimate, due in 1 ms", CycleEstimate{}, 1000, std::nullopt},
        {"no estimate, due", CycleEstimate{}, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(frameFor(uint64_t(int64_t(Now) + c.dueFromNowUs), Now, c.cycle), c.frame);
    }
}

// Of two due messages the earlier never gets a later frame, so both fit the buffer in order.
TEST(LaterSendTiming, EarlierDueTimesGetNoLaterFrames)
{
    for (const int64_t offset : {-50'000, -6000, -3000, -1000, 0}) {
        SCOPED_TRACE(offset);
        const CycleEstimate cycle = estimate(offset);
        std::optional<uint32_t> previous;
        for (int64_t due = -60'000; due <= 0; due += 250) {
            const std::optional<uint32_t> frame = frameFor(uint64_t(int64_t(Now) + due), Now, cycle);
            ASSERT_TRUE(frame.has_value());
            ASSERT_LT(*frame, Frames);
            if (previous) {
                EXPECT_GE(*frame, *previous) << due;
            }
            previous = frame;
        }
    }
}

} // namespace
