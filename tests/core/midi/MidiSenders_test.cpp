/*
 * Checks the MIDI senders against a recording output: NRPN numbers become four controller
 * messages, channel messages leave as single packets, SysEx is cut into packets whose size depends
 * on the output's display name, and paced OS sends leave one packet per queue tick. The queue, the
 * channel and the installed output are process-wide, so the fixture resets all three around each
 * test. Tests drive the queue by hand with tick() and compare what the recording output kept.
 * failFrom and setConnected make packets fail or the port disconnect.
 */
#include "core/app/Key_Piano_Module.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/PacedSendQueue.h"
#include "core/midi/RecordingMidiOutput.h"
#include "support/FakeCommandTargets.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Turns text such as "b06320" into its bytes, so expected packets read as the bytes sent.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Builds size bytes of value whose last byte is F7, so every message ends the way a SysEx does; a
// size of 0 gives an empty array.
QByteArray filled(int size, char value = 0x11)
{
    QByteArray b(size, value);
    if (size > 0)
        b[size - 1] = char(0xF7);
    return b;
}

// Installs a recording output and leaves the senders idle and on channel 0 afterwards.
class Senders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clearing first keeps packets left by another test from leaving through this test's
        // output.
        MIDI_Module::pacedQueue().clear();
        Key_Piano_Module::MIDI_CH() = 0;
        MIDI_Module::setOutput(&out);
    }
    void TearDown() override
    {
        MIDI_Module::pacedQueue().clear();
        // Uninstalls the output before the fixture destroys it.
        MIDI_Module::setOutput(nullptr);
        Key_Piano_Module::MIDI_CH() = 0;
    }

    RecordingMidiOutput out;
};

// One NRPN send: the channel set before it, and the packets expected, which is empty when nothing
// should be sent.
struct NrpnCase
{
    int channel;
    int parameter;
    int value;
    QList<QByteArray> expected;
};

TEST_F(Senders, NrpnSendsFourControllersInOrder)
{
    // Parameter 4190 is 32*128+94, so its bytes are 20 and 5E. Value 300 is 2*128+44, giving 02
    // and 2C. Values from 0 to 511 are split this way, while 512 and -1 both go out as 00 00.
    const NrpnCase cases[] = {
        {0, 4190, 1, {hex("b06320"), hex("b0625e"), hex("b00600"), hex("b02601")}},
        {0, 164, 0, {hex("b06301"), hex("b06224"), hex("b00600"), hex("b02600")}},
        {0, 2212, 0, {hex("b06311"), hex("b06224"), hex("b00600"), hex("b02600")}},
        {0, 0, 127, {hex("b06300"), hex("b06200"), hex("b00600"), hex("b0267f")}},
        {0, 1, 128, {hex("b06300"), hex("b06201"), hex("b00601"), hex("b02600")}},
        {0, 1, 300, {hex("b06300"), hex("b06201"), hex("b00602"), hex("b0262c")}},
        {0, 1, 511, {hex("b06300"), hex("b06201"), hex("b00603"), hex("b0267f")}},
        {0, 1, 512, {hex("b06300"), hex("b06201"), hex("b00600"), hex("b02600")}},
        {0, 1, -1, {hex("b06300"), hex("b06201"), hex("b00600"), hex("b02600")}},
        {0, 16383, 5, {hex("b0637f"), hex("b0627f"), hex("b00600"), hex("b02605")}},
        {15, 4190, 1, {hex("bf6320"), hex("bf625e"), hex("bf0600"), hex("bf2601")}},
        // A number that does not fit two data bytes sends nothing (not B0 63 80).
        {0, 16384, 1, {}},
        {0, -1, 1, {}},
        {0, 1 << 20, 0, {}},
    };
    for (const NrpnCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "ch " << c.channel << " nrpn " << c.parameter << " = " << c.value);
        out.clear();
        Key_Piano_Module::MIDI_CH() = c.channel;
        // Send_NRPN returns true exactly when it sent the four controllers.
        EXPECT_EQ(MIDI_Module::Send_NRPN(c.parameter, c.value), !c.expected.isEmpty());
        EXPECT_EQ(out.packets(), c.expected);
    }
}

// Channel 16 still yields status B0, the controller status of channel 0, on all four packets.
TEST_F(Senders, NrpnStatusStaysAControllerForAChannelOutOfRange)
{
    Key_Piano_Module::MIDI_CH() = 16; // would otherwise make C0, a program change
    (void)MIDI_Module::Send_NRPN(1, 1);
    ASSERT_EQ(out.packets().size(), 4);
    for (const QByteArray &p : out.packets())
        EXPECT_EQ(quint8(p.at(0)), 0xB0);
}

TEST_F(Senders, ChannelMessagesLeaveAsOnePacket)
{
    // Each call sends the status byte as given, together with its data bytes, in one packet.
    MIDI_Module::Send_CC(0xB3, 32, 2);
    MIDI_Module::Send_CC(0x90, 60, 100);
    MIDI_Module::Send_PR(0xC0, 127);
    EXPECT_EQ(out.packets(), (QList<QByteArray>{hex("b32002"), hex("903c64"), hex("c07f")}));
}

TEST_F(Senders, NothingHappensWithoutAnOutput)
{
    // With no output installed every sender stays silent, including the paced queue, which is
    // ticked until empty; Send_sysex still reports true.
    MIDI_Module::setOutput(nullptr);
    (void)MIDI_Module::Send_NRPN(1, 1);
    EXPECT_TRUE(MIDI_Module::Send_sysex(filled(2344)));
    MIDI_Module::Send_sysex_os(filled(100));
    while (MIDI_Module::pacedQueue().pendingPackets() > 0)
        MIDI_Module::pacedQueue().tick();
    EXPECT_TRUE(out.packets().isEmpty());
}

TEST_F(Senders, AnOutputThatGoesAwayUninstallsItself)
{
    {
        // Destroying the installed output resets the installed output to null.
        RecordingMidiOutput temporary;
        MIDI_Module::setOutput(&temporary);
    }
    EXPECT_EQ(MIDI_Module::output(), nullptr);
}

// Names that start with "ve" in any case get 12-byte SysEx packets. Every other name gets 3,
// including the empty name, "v" and ":ver2".
TEST(SysexPacketSize, InstrumentPortsGetTwelveBytes)
{
    const struct
    {
        const char *name;
        int size;
    } cases[] = {
        {"ver2:ver2", 12}, {"VER2:VER2", 12}, {"Ve", 12}, {"vE:x", 12},
        {"re:something", 3}, {"Real:port", 3}, // the instrument's name changed
        {"", 3}, {"v", 3}, {"e", 3}, {":ver2", 3}, {"Midi Through:Port-0", 3},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MIDI_Module::sysexPacketSize(QString::fromUtf8(c.name)), c.size) << c.name;
}

struct CutCase
{
    const char *port;
    int length;
    int packets;
    int lastSize;
};

TEST_F(Senders, SysexIsCutIntoPacketsForThePort)
{
    // Messages up to 49 bytes go whole, and from 50 bytes on they are cut. For 2346 bytes on a
    // 3-byte port, 781 full packets hold 2343 bytes and the last holds 3. On a 12-byte port, 195
    // packets hold 2340 and the last holds 6. The packets joined back must equal the message.
    const CutCase cases[] = {
        {"any:port", 5, 1, 5},
        {"any:port", 7, 1, 7},
        {"any:port", 49, 1, 49},
        {"ver2:ver2", 49, 1, 49},
        {"any:port", 50, 17, 2},
        {"ver2:ver2", 50, 5, 2},
        {"any:port", 2346, 782, 3},
        {"ver2:ver2", 2346, 196, 6},
        {"any:port", 2344, 782, 1},
        {"ver2:ver2", 2344, 196, 4},
        {"", 2344, 782, 1},
        {"v", 2344, 782, 1},
    };
    for (const CutCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.port << "' length " << c.length);
        out.clear();
        out.setDisplayName(QString::fromUtf8(c.port));
        const QByteArray message = filled(c.length);
        EXPECT_TRUE(MIDI_Module::Send_sysex(message));
        ASSERT_EQ(out.packets().size(), c.packets);
        EXPECT_EQ(out.packets().last().size(), c.lastSize);
        EXPECT_EQ(out.bytes(), message);
        // At 2344 bytes on a 3-byte port the last packet holds only the closing F7.
        if (c.length == 2344) {
            EXPECT_EQ(out.packets().last().right(1), hex("f7"));
        }
    }
}

TEST_F(Senders, PacketsOutliveTheMessageTheyWereCutFrom)
{
    // The output gets views into the message; what it keeps must stay whole once the message
    // is gone, sent at once or from the queue.
    out.setDisplayName(QStringLiteral("ver2:ver2"));
    {
        QByteArray message = filled(2346, 0x22);
        EXPECT_TRUE(MIDI_Module::Send_sysex(message));
        // Overwriting the message after the send must not change what the output recorded.
        message.fill(0x33);
    }
    EXPECT_EQ(out.bytes(), filled(2346, 0x22));

    out.clear();
    MIDI_Module::Send_sysex_os(filled(100, 0x44));
    PacedSendQueue &queue = MIDI_Module::pacedQueue();
    // 100 bytes in 12-byte packets make 8 full packets plus one of 4; the first leaves at once, so
    // 8 stay queued.
    EXPECT_EQ(queue.pendingPackets(), 8);
    while (queue.pendingPackets() > 0)
        queue.tick();
    ASSERT_EQ(out.packets().size(), 9);
    EXPECT_EQ(out.packets().last().size(), 4);
    EXPECT_EQ(out.bytes(), filled(100, 0x44));
}

TEST_F(Senders, AFailedPacketEndsTheSysexSend)
{
    out.setDisplayName(QStringLiteral("any:port"));
    // Packets from index 5 on fail, so the send stops after five recorded packets and returns
    // false.
    out.failFrom(5);
    EXPECT_FALSE(MIDI_Module::Send_sysex(filled(2344)));
    EXPECT_EQ(out.packets().size(), 5);

    // The next message is sent whole once the output works again.
    out.clear();
    // -1 turns failing off again.
    out.failFrom(-1);
    EXPECT_TRUE(MIDI_Module::Send_sysex(filled(60)));
    EXPECT_EQ(out.bytes(), filled(60));
}

TEST_F(Senders, OsSendLeavesOnePacketPerTick)
{
    out.setDisplayName(QStringLiteral("any:port"));
    const QByteArray message = filled(60);
    // 60 bytes on a 3-byte port make 20 packets: one leaves now, then one per tick for 19 ticks,
    // and a further tick ends the pause, after which the queue is idle and emits drained once.
    MIDI_Module::Send_sysex_os(message);
    PacedSendQueue &queue = MIDI_Module::pacedQueue();
    EXPECT_EQ(out.packets().size(), 1); // the first packet leaves at once
    EXPECT_TRUE(queue.isBusy());
    for (int expected = 2; expected <= 20; ++expected) {
        queue.tick();
        EXPECT_EQ(out.packets().size(), expected);
    }
    EXPECT_TRUE(queue.isBusy()); // the pause after the last packet
    QSignalSpy drained(&queue, &PacedSendQueue::drained);
    queue.tick();
    EXPECT_FALSE(queue.isBusy());
    EXPECT_EQ(drained.count(), 1);
    EXPECT_EQ(out.bytes(), message);
}

TEST_F(Senders, ShortOsSendLeavesWholeWithoutPause)
{
    // Ten bytes fit in one packet, so the OS send neither queues nor pauses.
    MIDI_Module::Send_sysex_os(filled(10));
    EXPECT_EQ(out.packets(), QList<QByteArray>{filled(10)});
    EXPECT_FALSE(MIDI_Module::pacedQueue().isBusy());
}

TEST_F(Senders, SendsDuringAnOsSendWaitTheirTurn)
{
    out.setDisplayName(QStringLiteral("ver2:ver2"));
    const QByteArray os = filled(60); // 5 packets of 12
    MIDI_Module::Send_sysex_os(os);
    // The controller and the SysEx sent while the OS message is pending are queued behind it.
    MIDI_Module::Send_CC(0xB0, 1, 2);
    EXPECT_TRUE(MIDI_Module::Send_sysex(hex("f0012f06f7"))) << "queued behind the OS message";
    EXPECT_EQ(out.packets().size(), 1);
    PacedSendQueue &queue = MIDI_Module::pacedQueue();
    // Four ticks send the remaining four OS packets.
    for (int i = 0; i < 4; ++i)
        queue.tick();
    EXPECT_EQ(out.bytes(), os);
    queue.tick(); // the pause after the last OS packet is over: the rest leaves together
    EXPECT_EQ(out.bytes(), os + hex("b00102") + hex("f0012f06f7"));
    queue.tick();
    EXPECT_FALSE(queue.isBusy());
}

TEST_F(Senders, AFailedOsPacketDropsOnlyTheRestOfItsMessage)
{
    out.setDisplayName(QStringLiteral("any:port"));
    // The packet at index 2 fails: the first packet leaves at once and the second leaves on the
    // first tick.
    out.failFrom(2);
    MIDI_Module::Send_sysex_os(filled(60));
    MIDI_Module::Send_CC(0xB0, 1, 2);
    PacedSendQueue &queue = MIDI_Module::pacedQueue();
    queue.tick();
    queue.tick(); // third packet fails
    out.failFrom(-1);
    // With the output working again, the rest of the OS message is gone, and only the controller
    // queued behind it is sent.
    queue.tick();
    queue.tick();
    EXPECT_EQ(out.packets(), (QList<QByteArray>{filled(60).left(3), filled(60).mid(3, 3), hex("b00102")}));
    EXPECT_FALSE(queue.isBusy());
}

TEST_F(Senders, OsSendRunsFromTheEventLoop)
{
    out.setDisplayName(QStringLiteral("ver2:ver2"));
    const QByteArray message = filled(120); // 10 packets
    QSignalSpy drained(&MIDI_Module::pacedQueue(), &PacedSendQueue::drained);
    MIDI_Module::Send_sysex_os(message);
    EXPECT_LT(out.packets().size(), 10); // the call did not wait for the whole message
    // wait runs the event loop, whose timer ticks the queue until drained fires or 5 s pass.
    ASSERT_TRUE(drained.wait(5000));
    EXPECT_EQ(out.packets().size(), 10);
    EXPECT_EQ(out.bytes(), message);
}

TEST_F(Senders, AWatchedOsSendReportsEachPieceAndCanBeCancelled)
{
    out.setDisplayName(QStringLiteral("ver2:ver2"));
    PacedSendQueue &queue = MIDI_Module::pacedQueue();
    struct Heard
    {
        QList<int> sent;
        int total = 0;
        int failed = 0;
        int finished = 0;
    };
    // Builds a watch that records into heard: sent gets the 1-based piece number and the piece
    // count.
    auto watchOf = [](Heard &heard) {
        PacedSendWatch watch;
        watch.sent = [&heard](int n, int of) {
            heard.sent << n;
            heard.total = of;
        };
        watch.failed = [&heard] { ++heard.failed; };
        watch.finished = [&heard] { ++heard.finished; };
        return watch;
    };

    // Every piece, then the end.
    Heard whole;
    MIDI_Module::Send_sysex_os(filled(60), watchOf(whole));
    while (queue.pendingPackets() > 0)
        queue.tick();
    EXPECT_EQ(whole.sent, (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(whole.total, 5);
    EXPECT_EQ(whole.finished, 1);
    EXPECT_EQ(whole.failed, 0);
    EXPECT_EQ(out.bytes(), filled(60));
    queue.clear();

    // Cancelled after the second piece: nothing more leaves and nothing more is heard; what
    // was queued behind it still goes.
    out.clear();
    Heard cut;
    // The ticket names the queued message; cancelling it succeeds once, and a second cancel
    // returns false.
    const quint64 ticket = MIDI_Module::Send_sysex_os(filled(60), watchOf(cut));
    MIDI_Module::Send_CC(0xB0, 1, 2);
    queue.tick();
    EXPECT_TRUE(queue.cancel(ticket));
    EXPECT_FALSE(queue.cancel(ticket));
    queue.tick();
    queue.tick();
    EXPECT_EQ(out.packets(), (QList<QByteArray>{filled(60).left(12), filled(60).mid(12, 12), hex("b00102")}));
    EXPECT_EQ(cut.sent, (QList<int>{1, 2}));
    EXPECT_EQ(cut.finished + cut.failed, 0);
    queue.clear();

    // A port that goes away fails the watched message; an unwatched one is sent as before.
    out.clear();
    Heard lost;
    MIDI_Module::Send_sysex_os(filled(60), watchOf(lost));
    // On the next tick after the disconnect, the watched message fails with only its first piece
    // heard, and its queued pieces are dropped.
    out.setConnected(false);
    queue.tick();
    EXPECT_EQ(lost.sent, QList<int>{1});
    EXPECT_EQ(lost.failed, 1);
    EXPECT_EQ(lost.finished, 0);
    EXPECT_EQ(queue.pendingPackets(), 0);
    // An unwatched controller is still handed to the output two ticks later.
    MIDI_Module::Send_CC(0xB0, 1, 3);
    queue.tick();
    queue.tick();
    EXPECT_EQ(out.packets().last(), hex("b00103"));
    // hasOutputPort follows the output's connected state.
    EXPECT_FALSE(MIDI_Module::hasOutputPort());
    out.setConnected(true);
    EXPECT_TRUE(MIDI_Module::hasOutputPort());
}

TEST_F(Senders, ShowMidiSetupReachesTheInstalledWindowTargets)
{
    int opened = 0;
    // The targets are reached only while the FakeCommandTargets object is alive; calls before and
    // after it do nothing, so the count ends at 1.
    MIDI_Module::Show_MIDI_Setup(); // nothing installed: nothing happens
    {
        FakeCommandTargets targets;
        targets.showMidiSetup = [&opened] { ++opened; };
        MIDI_Module::Show_MIDI_Setup();
    }
    MIDI_Module::Show_MIDI_Setup(); // taken away again
    EXPECT_EQ(opened, 1);
}

} // namespace
