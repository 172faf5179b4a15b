/*
 * Checks what the keyboard input does with each packet it reads: it passes the packet on to the
 * MIDI output, shows notes on our channel on the on-screen keyboard, and flashes the keyboard
 * lamp. It never hands anything to the router. ReceiveFixture supplies the captured output, the
 * shown events and the lamp counters.
 */
#include "ReceiveFixture.h"
#include "core/app/Session.h"

using KeyboardThru = ReceiveFixture;

TEST_F(KeyboardThru, PacketsArePassedOnAndShownLikeThis)
{
    struct ThruCase
    {
        const char *name;
        bool clockOn;
        QList<QByteArray> packets;
        QList<QByteArray> sent;
        QStringList events;
        // Expected lamp flashes. The clock case sends three packets but expects 0, so passed clock
        // and real-time bytes do not flash it.
        int kbdLamp;
    };
    const QByteArray noteOn = bytes({0x91, 0x3C, 0x64});
    const QByteArray noteOff = bytes({0x81, 0x3C, 0x00});
    const QByteArray otherChannel = bytes({0x92, 0x40, 0x64});
    // In the split SysEx case, SysEx state lasts across packets: every byte from F0 to F7 is
    // dropped, and the note that follows still goes through.
    const QList<ThruCase> cases{
        {"note on our channel is passed on and shown", false, {noteOn}, {noteOn}, {"NoteON_R 60"}, 1},
        {"three notes are three sends", false, {noteOn, otherChannel, noteOff},
         {noteOn, otherChannel, noteOff}, {"NoteON_R 60", "NoteOFF_R 60"}, 3},
        {"a note-on of velocity 0 is shown as a release", false, {bytes({0x91, 0x3C, 0x00})},
         {bytes({0x91, 0x3C, 0x00})}, {"NoteOFF_R 60"}, 1},
        {"controller and program change", false, {bytes({0xB1, 0x07, 0x64}), bytes({0xC1, 0x03})},
         {bytes({0xB1, 0x07, 0x64}), bytes({0xC1, 0x03})}, {}, 2},
        {"clock not passed while clock thru is off", false, {bytes({0xF8}), bytes({0xFA})}, {}, {}, 0},
        {"clock passed while clock thru is on", true, {bytes({0xF8}), bytes({0xFA}), bytes({0xF2, 0x00, 0x01})},
         {bytes({0xF8}), bytes({0xFA}), bytes({0xF2, 0x00, 0x01})}, {}, 0},
        {"SysEx never passed", true, {bytes({0xF0, 0x43, 0x10, 0xF7})}, {}, {}, 0},
        {"SysEx split in packets never passed", true,
         {bytes({0xF0, 0x43}), bytes({0x10, 0x20}), bytes({0x30, 0xF7}), noteOn},
         {noteOn}, {"NoteON_R 60"}, 1},
        {"data bytes outside SysEx are passed on", false, {bytes({0x3C, 0x00})}, {bytes({0x3C, 0x00})}, {}, 1},
        {"empty packet", true, {QByteArray()}, {}, {}, 0},
    };
    for (const ThruCase &c : cases) {
        // Each case runs inside one test, so the fixture's state is rebuilt by hand before every
        // case.
        SetUp();
        output.clear();
        session().midiOptions.ClockOn = c.clockOn;
        Key_Piano_Module::VPiano_Win() = true;
        // Channel 1 matches the low nibble of 0x91 and 0x81, so those notes are shown, while 0x92
        // is only passed on.
        Key_Piano_Module::MIDI_CH() = 1;
        keyboard(c.packets);
        EXPECT_EQ(output.packets(), c.sent) << c.name;
        EXPECT_EQ(events, c.events) << c.name;
        EXPECT_EQ(kbdLamp, c.kbdLamp) << c.name;
        EXPECT_EQ(inLamp, 0) << c.name;
        EXPECT_TRUE(routed.isEmpty()) << c.name << ": nothing from the keyboard reaches the router";
        EXPECT_TRUE(queuedPairs().empty()) << c.name;
    }
}

TEST_F(KeyboardThru, OnScreenKeyboardClosedShowsNothing)
{
    // A closed on-screen keyboard still lets the packet through; only the display is skipped.
    Key_Piano_Module::VPiano_Win() = false;
    keyboard({bytes({0x90, 0x3C, 0x64})});
    EXPECT_EQ(output.packets().size(), 1);
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(KeyboardThru, WithoutAnOutputNothingIsSentAndNothingBreaks)
{
    // With no output, the note is still shown, and the read must not fail.
    MIDI_Module::setOutput(nullptr);
    Key_Piano_Module::VPiano_Win() = true;
    keyboard({bytes({0x90, 0x3C, 0x64})});
    EXPECT_TRUE(output.packets().isEmpty());
    EXPECT_EQ(events, QStringList{"NoteON_R 60"});
}
