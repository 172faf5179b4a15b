/*
 * Rebuilds whole SysEx messages from bytes that arrive in packets of any size, and checks that the
 * instrument's input hands those messages on. A table of byte streams and the messages each should
 * give is fed to a fresh SysexAssembler in several ways: as one packet, cut into equal packets,
 * and split in two at every position. So the result must never depend on where packet edges fall.
 * Further tests check that real-time bytes go to their own handler in stream order and that the
 * buffer empties after each hand-over. Through ReceiveFixture they also check that
 * MIDI_Module::receiveSynthPacket routes a dump once, advances running sequencers on clock ticks
 * and flashes the IN lamp.
 */
#include "ReceiveFixture.h"

#include "core/app/Session.h"
#include "core/midi/SysexAssembler.h"

namespace {

// One named input stream and the complete messages, in order, that assembling it must hand on.
struct AssemblyCase
{
    const char *name;
    QByteArray stream;           // every byte that arrives, in order
    QList<QByteArray> expected;  // the complete messages handed on
};

// Joins the parts in the order given; an empty list gives an empty array.
QByteArray concat(std::initializer_list<QByteArray> parts)
{
    QByteArray out;
    for (const QByteArray &p : parts)
        out += p;
    return out;
}

QList<AssemblyCase> assemblyCases()
{
    const QByteArray edit = ver2Message(0x03, 2339);
    const QByteArray request = bytes({0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7});
    const QByteArray small = bytes({0xF0, 0x01, 0x2F, 0x0F, 0x05, 0x06, 0xF7});
    // The longest stream the assembler keeps is exactly MaxLength bytes, framed by F0 and F7. One
    // byte more is dropped, and its F7 then starts nothing, so only a later message with its own
    // F0 survives.
    QByteArray longest(SysexAssembler::MaxLength, 0x01);
    longest[0] = static_cast<char>(0xF0);
    longest[longest.size() - 1] = static_cast<char>(0xF7);
    QByteArray tooLong(SysexAssembler::MaxLength + 1, 0x01);
    tooLong[0] = static_cast<char>(0xF0);
    tooLong[tooLong.size() - 1] = static_cast<char>(0xF7);
    // Status bytes such as 90 or B0 abandon an unfinished message. Real-time bytes (F8, FA, FE,
    // FF) are taken out of a message, and the rest of it is kept intact.
    return {
        {"edit-buffer dump", edit, {edit}},
        {"short dump", ver2Message(0x0F, 200), {ver2Message(0x0F, 200)}},
        {"two messages back to back", concat({small, request}), {small, request}},
        {"three messages", concat({request, edit, small}), {request, edit, small}},
        {"unfinished message dropped by a new F0", concat({bytes({0xF0, 0x01, 0x2F}), request}), {request}},
        {"bytes after a completed message are not a message",
         concat({small, bytes({0x00, 0x01, 0xF7})}), {small}},
        {"data before any F0 ignored", concat({bytes({0x01, 0x02, 0xF7}), small}), {small}},
        {"lone F7", bytes({0xF7}), {}},
        {"longest message kept", longest, {longest}},
        {"too long message dropped, next one kept", concat({tooLong, small}), {small}},
        {"too long message never ends", concat({tooLong, bytes({0x01, 0x02, 0xF7})}), {}},
        {"a status byte ends an unfinished message", concat({bytes({0xF0, 0x01, 0x2F, 0x02, 0x90, 0x3C, 0x64}), small}),
         {small}},
        {"a status byte ends a message that grew too long", concat({bytes({0xF0}), QByteArray(5000, 0x01), bytes({0xB0, 0x01, 0x02}), small}),
         {small}},
        {"real-time bytes inside a message are not part of it",
         bytes({0xF0, 0xF8, 0x01, 0xFE, 0x2F, 0x0F, 0xFF, 0x05, 0xFA, 0xF7}), {bytes({0xF0, 0x01, 0x2F, 0x0F, 0x05, 0xF7})}},
    };
}

// One assembler serves every packet, so a message may span packets. A new one per call keeps cases
// from sharing state.
QList<QByteArray> assemble(const QList<QByteArray> &packets)
{
    SysexAssembler assembler;
    QList<QByteArray> out;
    for (const QByteArray &p : packets)
        assembler.feed(p, [&](const QByteArray &m) { out << m; });
    return out;
}

// Cuts the stream into consecutive slices of packetSize bytes, with a shorter last slice; for
// example, 2344 bytes in slices of 256 give nine full packets and one of 40. An empty stream gives
// no packets. packetSize must be above zero, or i never advances.
QList<QByteArray> cut(const QByteArray &stream, int packetSize)
{
    QList<QByteArray> packets;
    for (qsizetype i = 0; i < stream.size(); i += packetSize)
        packets << stream.mid(i, packetSize);
    return packets;
}

} // namespace

TEST(SysexAssembler, WholeStreamAsOnePacketAndInPacketsOfEverySmallSize)
{
    for (const AssemblyCase &c : assemblyCases()) {
        EXPECT_EQ(assemble({c.stream}), c.expected) << c.name << ", one packet";
        for (int size : {1, 2, 3, 12, 256}) {
            // Streams over 5000 bytes are only the too-long cases.
            if (c.stream.size() > 5000 && size < 12)
                continue; // the long cases are covered by the larger sizes
            EXPECT_EQ(assemble(cut(c.stream, size)), c.expected) << c.name << ", packets of " << size;
        }
    }
}

// Each stream is also split into two packets at every inner position. ASSERT stops at the first
// split that fails, so one report names the offending split.
TEST(SysexAssembler, SplitInTwoAtEveryByte)
{
    for (const AssemblyCase &c : assemblyCases()) {
        if (c.stream.size() > 500)
            continue; // long streams are split in packets of several sizes above
        for (qsizetype at = 1; at < c.stream.size(); ++at) {
            const QList<QByteArray> packets{c.stream.left(at), c.stream.mid(at)};
            ASSERT_EQ(assemble(packets), c.expected) << c.name << ", split at " << at;
        }
    }
}

// The same recorder takes both messages and real-time bytes, so out shows their order. The F8
// before F0 comes first, the F8 and FE inside the message come at once, and the message follows
// only at its F7, before FC.
TEST(SysexAssembler, RealTimeBytesGoToTheirHandlerInTheirPlace)
{
    SysexAssembler assembler;
    QList<QByteArray> out;
    const auto record = [&out](const QByteArray &m) { out << m; };
    assembler.feed(bytes({0xF8, 0xF0, 0x01, 0xF8, 0x02}), record, record);
    assembler.feed(bytes({0xFE, 0x03, 0xF7, 0xFC}), record, record);
    EXPECT_EQ(out, (QList<QByteArray>{bytes({0xF8}), bytes({0xF8}), bytes({0xFE}), bytes({0xF0, 0x01, 0x02, 0x03, 0xF7}),
                                      bytes({0xFC})}));
}

TEST(SysexAssembler, EmptiedAfterEachHandOver)
{
    SysexAssembler assembler;
    int handed = 0;
    assembler.feed(bytes({0xF0, 0x01, 0xF7}), [&](const QByteArray &) { ++handed; });
    EXPECT_EQ(handed, 1);
    // After the F7 the assembler holds nothing, so a following byte cannot join the finished
    // message.
    EXPECT_FALSE(assembler.inMessage());
    EXPECT_TRUE(assembler.buffer().isEmpty());
}

// The instrument's input: SysEx packets reach the router; clock ticks in between do not disturb
// the assembly; the IN lamp flashes for packets that begin with F0 only.
using SynthSysex = ReceiveFixture;

TEST_F(SynthSysex, EditDumpInPacketsOf256IsRoutedOnceAfterTheLastPacket)
{
    const QByteArray edit = Ver2Sysex::editBufferDump(countingImage(4));
    ASSERT_EQ(edit.size(), 2344);
    const QList<QByteArray> packets = cut(edit, 256);
    ASSERT_EQ(packets.last().size(), 40);
    // Only the first packet begins with F0, which is why the IN lamp counts a single flash.
    for (qsizetype i = 0; i + 1 < packets.size(); ++i)
        MIDI_Module::receiveSynthPacket(packets[i]);
    EXPECT_TRUE(routed.isEmpty());
    MIDI_Module::receiveSynthPacket(packets.last());
    ASSERT_EQ(routed.size(), 1);
    // A dump is routed as the image it carries, not as raw bytes.
    EXPECT_EQ(routed[0].handler, "shown");
    EXPECT_EQ(routed[0].message, countingImage(4));
    EXPECT_EQ(inLamp, 1);
}

TEST_F(SynthSysex, ClockTickBetweenPacketsOfADumpAdvancesTheSequencers)
{
    session().layers[Layer::A].running = true;
    session().layers[Layer::B].running = true;
    const QByteArray dump = Ver2Sysex::programDump(1, 20, countingImage(3));
    // A clock tick in a packet of its own, mid-dump, gives one run event per running layer and
    // leaves the dump whole.
    synth({dump.left(1000), bytes({0xF8}), dump.mid(1000)});
    EXPECT_EQ(routedMessages(), QList<QByteArray>{countingImage(3)});
    EXPECT_EQ(events, (QStringList{"Runner_RUN_A", "Runner_RUN_B"}));
}

TEST_F(SynthSysex, ClockTickInsideAPacketOfADumpAdvancesTheSequencerAndIsNotKept)
{
    session().layers[Layer::A].running = true;
    const QByteArray dump = Ver2Sysex::programDump(1, 20, countingImage(3));
    QByteArray first = dump.left(1000);
    // The F8 sits inside the first packet and an FE ends the second. Only layer A runs, so there
    // is one event, and the routed image shows neither byte was kept.
    first.insert(500, char(0xF8));
    synth({first, dump.mid(1000, 10) + bytes({0xFE}), dump.mid(1010)});
    EXPECT_EQ(routedMessages(), QList<QByteArray>{countingImage(3)});
    EXPECT_EQ(events, QStringList{"Runner_RUN_A"});
}

TEST_F(SynthSysex, ClockTicksFollowTheRunningFlags)
{
    session().layers[Layer::B].running = true;
    // Only the F8 gives an event, for the one running layer. No packet starts with F0, so the lamp
    // stays dark.
    synth({bytes({0xF8}), bytes({0xFA}), bytes({0xFC})});
    EXPECT_EQ(events, QStringList{"Runner_RUN_B"});
    EXPECT_EQ(inLamp, 0);
}

TEST_F(SynthSysex, SeveralMessagesInOnePacketAreEachRouted)
{
    const QByteArray global = ver2Message(0x0F, 8);
    const QByteArray edit = Ver2Sysex::editBufferDump(countingImage(4));
    // Both messages arrive in one packet and are routed in stream order: the global dump raw to
    // Main_Dump, the edit dump as its image.
    synth({global + edit});
    ASSERT_EQ(routed.size(), 2);
    EXPECT_EQ(routed[0].handler, "Main_Dump");
    EXPECT_EQ(routed[0].message, global);
    EXPECT_EQ(routed[1].handler, "shown");
    EXPECT_EQ(routed[1].message, countingImage(4));
}

TEST_F(SynthSysex, ContinuationAfterACompletedMessageIsNotRoutedAgain)
{
    const QByteArray global = ver2Message(0x0F, 8);
    // The trailing F7 ends no message, since no F0 opened one.
    synth({global, bytes({0x00, 0x01, 0xF7})});
    EXPECT_EQ(routedMessages(), QList<QByteArray>{global});
}
