#include "core/midi/MidiSenders.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/PacedSendQueue.h"
#include "core/midi/RecordingMidiOutput.h"
#include "core/midi/WireClock.h"
#include "core/midi/WireGate.h"
#include "support/ManualTimer.h"

#include <gtest/gtest.h>

namespace {

// A hand-moved time source for the wire clock (nanoseconds), driven with the manual timers.
class WireClockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MIDI_Module::wireClock().setTimeSource([this] { return timers.now() * 1'000'000 + extraNs; });
        MIDI_Module::pacedQueue().clear();
        MIDI_Module::setOutput(&out);
        MIDI_Module::wireClock().reset();
    }
    void TearDown() override
    {
        MIDI_Module::pacedQueue().clear();
        MIDI_Module::setOutput(nullptr);
        MIDI_Module::wireClock().setTimeSource({});
        MIDI_Module::wireClock().reset();
    }

    ManualClock timers;
    qint64 extraNs = 1;
    RecordingMidiOutput out;
};

TEST_F(WireClockTest, BytesKeepTheWireBusyForTheirWireTime)
{
    WireClock clock;
    clock.setTimeSource([this] { return timers.now() * 1'000'000 + extraNs; });
    EXPECT_TRUE(clock.isFree());
    clock.noteSent(12);
    EXPECT_EQ(clock.nanosUntilFree(), 12 * 320'000);
    EXPECT_EQ(clock.msUntilFree(), 4); // 3.84 ms rounded up
    // Bytes sent while the wire is busy queue behind the ones before them.
    timers.advance(1);
    clock.noteSent(3);
    EXPECT_EQ(clock.nanosUntilFree(), 15 * 320'000 - 1'000'000);
    timers.advance(4);
    EXPECT_TRUE(clock.isFree());
    // After an idle wire the next bytes start now, not where the last ones ended.
    timers.advance(100);
    clock.noteSent(1);
    EXPECT_EQ(clock.freeAt(), clock.now() + 320'000);
    clock.noteSent(0);
    clock.noteSent(-5);
    EXPECT_EQ(clock.freeAt(), clock.now() + 320'000);
    clock.reset();
    EXPECT_TRUE(clock.isFree());
}

TEST_F(WireClockTest, EveryPacketThatReachesTheOutputIsNoted)
{
    ASSERT_TRUE(MIDI_Module::wireClock().isFree());
    EXPECT_TRUE(MIDI_Module::Send_NRPN(22, 64));
    EXPECT_EQ(MIDI_Module::wireClock().nanosUntilFree(), WireClock::wireNanos(12));
    // A failed packet never reached the wire.
    out.failFrom(int(out.packets().size()));
    MIDI_Module::Send_CC(0xB0, 1, 2);
    EXPECT_EQ(MIDI_Module::wireClock().nanosUntilFree(), WireClock::wireNanos(12));
    // Another output has a wire of its own.
    RecordingMidiOutput other;
    MIDI_Module::setOutput(&other);
    EXPECT_TRUE(MIDI_Module::wireClock().isFree());
}

TEST_F(WireClockTest, ACutMessageIsNotedUpToThePacketThatFailed)
{
    // 2346 bytes in 196 packets of 12, back to back: the wire is busy for all of them.
    out.setDisplayName(QStringLiteral("ver2:ver2"));
    const QByteArray dump(2346, char(0x11));
    ASSERT_TRUE(MIDI_Module::Send_sysex(dump));
    EXPECT_EQ(out.packets().size(), 196);
    EXPECT_EQ(MIDI_Module::wireClock().nanosUntilFree(), WireClock::wireNanos(2346));

    // Packet 10 fails: the ten before it are on the wire, queued behind the first dump.
    out.clear();
    out.failFrom(10);
    EXPECT_FALSE(MIDI_Module::Send_sysex(dump));
    EXPECT_EQ(out.packets().size(), 10);
    EXPECT_EQ(MIDI_Module::wireClock().nanosUntilFree(), WireClock::wireNanos(2346 + 120));

    // Nothing left: nothing noted.
    out.clear();
    out.failFrom(0);
    EXPECT_FALSE(MIDI_Module::Send_sysex(dump));
    EXPECT_EQ(MIDI_Module::wireClock().nanosUntilFree(), WireClock::wireNanos(2346 + 120));
}

TEST_F(WireClockTest, GateRunsAtOnceOnAFreeWireAndTheNewestStepOnceItIsFree)
{
    auto *timer = new ManualTimer(timers);
    WireGate gate{std::unique_ptr<SingleShotTimer>(timer)};
    QList<int> ran;
    auto step = [&ran](int n) {
        return [&ran, n] {
            ran << n;
            (void)MIDI_Module::Send_NRPN(22, n); // 12 bytes: 3.84 ms on the wire
        };
    };
    gate.submit(step(1));
    EXPECT_EQ(ran, QList<int>{1});
    EXPECT_FALSE(gate.hasPending());
    // Busy wire: the newest waiting step wins.
    gate.submit(step(2));
    gate.submit(step(3));
    gate.submit(step(4));
    EXPECT_EQ(ran, QList<int>{1});
    EXPECT_TRUE(gate.hasPending());
    EXPECT_EQ(gate.replacedCount(), 2);
    ASSERT_TRUE(timer->isActive());
    EXPECT_EQ(timer->dueAt(), 4);
    timers.advance(3);
    EXPECT_EQ(ran, QList<int>{1});
    timers.advance(1);
    EXPECT_EQ(ran, (QList<int>{1, 4}));
    EXPECT_FALSE(gate.hasPending());
    EXPECT_EQ(gate.runCount(), 2);
    // The step just run keeps the wire busy again.
    EXPECT_FALSE(MIDI_Module::wireClock().isFree());
    gate.submit(step(5));
    gate.cancel();
    timers.advance(10);
    EXPECT_EQ(ran, (QList<int>{1, 4}));
}

TEST_F(WireClockTest, GateWaitsOutATimerThatComesEarly)
{
    auto *timer = new ManualTimer(timers);
    WireGate gate{std::unique_ptr<SingleShotTimer>(timer)};
    int runs = 0;
    MIDI_Module::wireClock().noteSent(10); // 3.2 ms
    gate.submit([&runs] { ++runs; });
    ASSERT_EQ(timer->dueAt(), 4);
    // The timer fires, but the clock says 0.5 ms of wire time are still left.
    extraNs = 1 - 4'000'000 + 2'700'000;
    timers.advance(4);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(timer->isActive());
    extraNs = 1;
    timers.advance(1);
    EXPECT_EQ(runs, 1);
}

} // namespace
