/*
 * Channel-message packets are fed through the receive fixture from table rows. Each row checks
 * what is left behind: queued NRPN number/value pairs, the current bank and program, PAR_ON, IN
 * lamp flashes and whether the parameter timer is armed. Every row restarts the fixture with
 * SetUp, so its expected values count from bank 0 and program 0. A timing test uses the fake clock
 * to check when a steady stream of pairs is drained. A note test checks how notes reach the
 * on-screen keyboard and the step editor, depending on which windows are open and the keyboard's
 * channel.
 */
#include "ReceiveFixture.h"
#include "core/app/Session.h"

namespace {

using Pairs = std::vector<ColClass::Pair>;

struct ChannelCase
{
    const char *name;
    QList<QByteArray> packets;
    Pairs pairs;      // queued NRPN pairs, oldest first
    int bank;         // session().slot.Cur_SBn afterwards (starts 0)
    int program;      // session().slot.Cur_SPr afterwards (starts 0)
    int work;         // session().receive.PAR_ON afterwards
    int inLamp;       // IN lamp flashes
    bool armed;       // parameter timer armed
};

// CC 99 = 1 and CC 98 = 0x24 = 36 give parameter 1 × 128 + 36 = 164. CC 6 = 0 and CC 38 = 1 give
// value 0 × 128 + 1 = 1.
const QByteArray nrpn164 = bytes({0xB0, 0x63, 0x01, 0xB0, 0x62, 0x24, 0xB0, 0x06, 0x00, 0xB0, 0x26, 0x01});

// Several rows show how pairs are built. In the mixed-order row, number 3 × 128 + 16 = 400 and
// value 2 × 128 + 5 = 261. The third pair of the CC 38 row gives 1 × 128 + 3 = 131. The lamp
// counts show that the one-packet NRPN flashes 0 times while four one-message packets flash 4.
// Bank select accepts only 0 to 7. The malformed row ends at bank 1 through the B0 20 01 at the
// head of its last packet.
QList<ChannelCase> channelCases()
{
    using MIDI_Module::NoWork;
    using MIDI_Module::PairsQueued;
    using MIDI_Module::SlotChanged;
    return {
        {"NRPN as one packet", {nrpn164}, {{164, 1}}, 0, 0, PairsQueued, 0, true},
        {"NRPN as four packets",
         {nrpn164.mid(0, 3), nrpn164.mid(3, 3), nrpn164.mid(6, 3), nrpn164.mid(9, 3)},
         {{164, 1}}, 0, 0, PairsQueued, 4, true},
        {"NRPN in any order, any channel",
         {bytes({0xB5, 0x06, 0x02}), bytes({0xBF, 0x62, 0x10}), bytes({0xB0, 0x63, 0x03}), bytes({0xB9, 0x26, 0x05})},
         {{3 * 128 + 16, 2 * 128 + 5}}, 0, 0, PairsQueued, 4, true},
        {"largest number and value",
         {bytes({0xB0, 0x63, 0x7F, 0xB0, 0x62, 0x7F, 0xB0, 0x06, 0x7F, 0xB0, 0x26, 0x7F})},
         {{16383, 16383}}, 0, 0, PairsQueued, 0, true},
        {"each CC 38 queues a pair with the latest number and MSB",
         {nrpn164, bytes({0xB0, 0x26, 0x02}), bytes({0xB0, 0x06, 0x01}), bytes({0xB0, 0x26, 0x03})},
         {{164, 1}, {164, 2}, {164, 131}}, 0, 0, PairsQueued, 3, true},
        {"CC 38 before any parameter number queues nothing", {bytes({0xB0, 0x26, 0x01})}, {}, 0, 0, NoWork, 1, false},
        {"CC 6 and 38 with only CC 99 queue nothing",
         {bytes({0xB0, 0x63, 0x01, 0xB0, 0x06, 0x01, 0xB0, 0x26, 0x01})}, {}, 0, 0, NoWork, 0, false},
        {"bank select", {bytes({0xB0, 0x00, 0x00, 0xB0, 0x20, 0x03})}, {}, 3, 0, SlotChanged, 0, true},
        {"bank select as one message", {bytes({0xB4, 0x20, 0x07})}, {}, 7, 0, SlotChanged, 1, true},
        {"bank select above 7 ignored", {bytes({0xB0, 0x20, 0x08})}, {}, 0, 0, NoWork, 1, false},
        {"program change after bank select in one packet is not read",
         {bytes({0xB0, 0x20, 0x01, 0xC0, 0x05})}, {}, 1, 0, SlotChanged, 0, true},
        {"program change on any channel", {bytes({0xC3, 0x07})}, {}, 0, 7, SlotChanged, 1, true},
        {"latest of pairs and program change wins",
         {nrpn164, bytes({0xC0, 0x09})}, {{164, 1}}, 0, 9, SlotChanged, 1, true},
        {"note inside a controller packet is not a parameter",
         {bytes({0x63, 0x00}), bytes({0xB0, 0x63, 0x01, 0xB0, 0x62, 0x02, 0xB0, 0x07, 0x64, 0x90, 0x26, 0x40})},
         {}, 0, 0, NoWork, 0, false},
        {"short and malformed packets change nothing",
         {bytes({0xB0}), bytes({0xB0, 0x63}), bytes({0xB0, 0x63, 0x80}), bytes({0xB0, 0xA6, 0x01}),
          bytes({0xC0}), bytes({0xC0, 0x85}), bytes({0xB0, 0x20, 0x01, 0xB0})},
         {}, 1, 0, SlotChanged, 6, true},
        {"other channel messages only flash the lamp",
         {bytes({0xA0, 0x3C, 0x10}), bytes({0xD0, 0x10}), bytes({0xE0, 0x00, 0x40})}, {}, 0, 0, NoWork, 3, false},
        {"system messages do nothing", {bytes({0xF1, 0x00}), bytes({0xF6}), bytes({0xFE}), bytes({0xFF})},
         {}, 0, 0, NoWork, 0, false},
        {"empty packet", {QByteArray()}, {}, 0, 0, NoWork, 0, false},
    };
}

} // namespace

using ReceiveChannel = ReceiveFixture;

TEST_F(ReceiveChannel, PacketsGiveTheseParameterPairsSlotsAndLamps)
{
    for (const ChannelCase &c : channelCases()) {
        // Calling SetUp again resets clock, queue, lamps and slot, so rows do not see each other's
        // state.
        SetUp();
        synth(c.packets);
        EXPECT_EQ(queuedPairs(), c.pairs) << c.name;
        EXPECT_EQ(session().slot.Cur_SBn, c.bank) << c.name;
        EXPECT_EQ(session().slot.Cur_SPr, c.program) << c.name;
        EXPECT_EQ(session().receive.PAR_ON, c.work) << c.name;
        EXPECT_EQ(inLamp, c.inLamp) << c.name;
        EXPECT_EQ(parameterTimer.isActive(), c.armed) << c.name;
        EXPECT_TRUE(routed.isEmpty()) << c.name;
    }
}

// The first pair after an empty queue arms the drain 10 ms ahead, and later pairs do not move it.
// Pairs queued at 0, 4 and 8 are drained at 10. The pair at 12 arms a new drain at 22, which takes
// the pairs from 12 and 16.
TEST_F(ReceiveChannel, SteadyStreamDoesNotPostponeTheDrain)
{
    // A steady stream every 4 ms must not keep pushing the drain back.
    std::vector<std::vector<ColClass::Pair>> drains;
    std::vector<qint64> drainTimes;
    parameterTimer.onTimeout = [&] {
        drains.push_back(session().receive.PRMC.takeAll());
        drainTimes.push_back(clock.now());
    };
    // CC 99 = 0 and CC 98 = 1 select parameter 1 but queue no pair yet.
    synth({bytes({0xB0, 0x63, 0x00, 0xB0, 0x62, 0x01})});
    for (int i = 0; i < 5; ++i) {
        synth({bytes({0xB0, 0x26, i})});
        clock.advance(4);
    }
    clock.advance(20);
    ASSERT_EQ(drains.size(), 2u);
    EXPECT_EQ(drainTimes, (std::vector<qint64>{10, 22}));
    EXPECT_EQ(drains[0], (std::vector<ColClass::Pair>{{1, 0}, {1, 1}, {1, 2}}));
    EXPECT_EQ(drains[1], (std::vector<ColClass::Pair>{{1, 3}, {1, 4}}));
    EXPECT_TRUE(session().receive.PRMC.isEmpty());
}

// The keyboard reacts only on MIDI_CH and treats a note-on with velocity 0 as a release. The step
// editor reacts on any channel, but only to note-ons with velocity above 0, which it reports as
// ChangeByKey. Every packet, even a malformed one, flashes the lamp once.
TEST_F(ReceiveChannel, NotesReachTheOnScreenKeyboardOnItsChannelAndTheStepEditorOnAny)
{
    struct NoteCase
    {
        const char *name;
        bool vpiano;
        bool stepEditor;
        int channel;
        QList<QByteArray> packets;
        QStringList events;
    };
    const QList<NoteCase> cases{
        // A note-on of velocity 0 is a release: it clears its key.
        {"keyboard open, our channel", true, false, 0,
         {bytes({0x90, 0x3C, 0x64}), bytes({0x80, 0x3C, 0x00}), bytes({0x90, 0x3D, 0x00})},
         {"NoteON 60", "NoteOFF 60", "NoteOFF 61"}},
        {"keyboard open, other channel", true, false, 0, {bytes({0x91, 0x3C, 0x64}), bytes({0x81, 0x3C, 0x00})}, {}},
        {"keyboard closed", false, false, 0, {bytes({0x90, 0x3C, 0x64})}, {}},
        {"step editor takes any channel, keyboard only its own", true, true, 0,
         {bytes({0x9A, 0x30, 0x64}), bytes({0x8A, 0x30, 0x00})}, {"ChangeByKey 48"}},
        {"both on channel 5", true, true, 5, {bytes({0x95, 0x24, 0x64})}, {"NoteON 36", "ChangeByKey 36"}},
        {"short and malformed notes", true, true, 0, {bytes({0x90}), bytes({0x90, 0x80, 0x10})}, {}},
        {"the step editor takes no release, velocity 0 included", false, true, 0,
         {bytes({0x90, 0x3C, 0x00}), bytes({0x83, 0x3D, 0x40})}, {}},
    };
    for (const NoteCase &c : cases) {
        SetUp();
        Key_Piano_Module::VPiano_Win() = c.vpiano;
        Gate_Module::SeqEdit_Win() = c.stepEditor;
        Key_Piano_Module::MIDI_CH() = c.channel;
        synth(c.packets);
        EXPECT_EQ(events, c.events) << c.name;
        EXPECT_EQ(inLamp, c.packets.size()) << c.name;
        EXPECT_TRUE(queuedPairs().empty()) << c.name;
    }
}
