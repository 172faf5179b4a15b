/*
 * Tests the computer-keyboard player, where PlayNoteON takes a key's text and sounds a note, steps
 * the octave or velocity, or silences everything. PlayNoteOff ends a note by key code, using the
 * NOTE_KEY flags to know what is held. Notes go out on Key_Piano_Module::MIDI_CH() from the base
 * note octave(), with MIDIVolume() as velocity. Status texts and on-screen keyboard events pass
 * through FakePlayingHooks into one log. All of this is shared module state, so SetUp and TearDown
 * reset it around each test.
 */
#include "core/app/Key_Piano_Module.h"
#include "core/app/Key_Play_Module.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/PacedSendQueue.h"
#include "core/midi/RecordingMidiOutput.h"
#include "support/FakePlayingHooks.h"

#include <QStringList>

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Builds a raw three-byte MIDI message to compare with the recorded packets; on channel index 3,
// 0x93 is note on and 0x83 note off.
QByteArray msg(int status, int data1, int data2)
{
    QByteArray m;
    m.append(char(status)).append(char(data1)).append(char(data2));
    return m;
}

// Play state at its start values on channel 3, a recording output, the status popup and the
// on-screen keyboard as logs.
class KeyboardPlaying : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MIDI_Module::pacedQueue().clear();
        MIDI_Module::setOutput(&out);
        // Channel index 3, base note 48 and velocity 100 are the values every expected message
        // below is built from.
        Key_Piano_Module::MIDI_CH() = 3;
        Key_Piano_Module::octave() = 48;
        Key_Piano_Module::MIDIVolume() = 100;
        Key_Piano_Module::VPiano_Win() = false;
        Key_Play_Module::NOTE_KEY().fill(false);
        // Status texts and piano note events share one log, so their order can be checked
        // together.
        hooks.onShowStatus = [this](const QString &text) { log << text; };
        hooks.onPianoNoteOn = [this](qint64 note) { log << QStringLiteral("piano on %1").arg(note); };
        hooks.onPianoNoteOff = [this](qint64 note) { log << QStringLiteral("piano off %1").arg(note); };
    }

    void TearDown() override
    {
        Key_Play_Module::NOTE_KEY().fill(false);
        Key_Piano_Module::MIDI_CH() = 0;
        Key_Piano_Module::VPiano_Win() = false;
        MIDI_Module::pacedQueue().clear();
        MIDI_Module::setOutput(nullptr);
    }

    // One press and release of a playing key, by its character.
    void strike(char c)
    {
        EXPECT_TRUE(Key_Play_Module::PlayNoteON(QString(QChar(c))));
        Key_Play_Module::PlayNoteOff(Key_Play_Module::keyCodeOf(QChar(c)));
    }

    RecordingMidiOutput out;
    FakePlayingHooks hooks;
    QStringList log;
};

TEST_F(KeyboardPlaying, EachNoteKeyPlaysItsSemitoneAndReleasesByItsKeyCode)
{
    struct Row {
        char key;
        int code;
        int semitone;
    };
    // z to m run the twelve semitones up from the base note; code is the NOTE_KEY index that the
    // release uses.
    const Row rows[] = {{'z', 6, 0},  {'s', 1, 1},  {'x', 7, 2},   {'d', 2, 3},   {'c', 8, 4},   {'v', 9, 5},
                        {'g', 5, 6},  {'b', 11, 7}, {'h', 4, 8},   {'n', 45, 9},  {'j', 38, 10}, {'m', 46, 11}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.key);
        out.clear();
        EXPECT_EQ(Key_Play_Module::keyCodeOf(QChar(r.key)), r.code);
        EXPECT_TRUE(Key_Play_Module::PlayNoteON(QString(QChar(r.key))));
        EXPECT_TRUE(Key_Play_Module::NOTE_KEY()[size_t(r.code)]);
        Key_Play_Module::PlayNoteOff(r.code);
        EXPECT_FALSE(Key_Play_Module::NOTE_KEY()[size_t(r.code)]);
        EXPECT_EQ(out.packets(), QList<QByteArray>({msg(0x93, 48 + r.semitone, 100), msg(0x83, 48 + r.semitone, 100)}));
    }
}

TEST_F(KeyboardPlaying, NotesAboveTheTopAreClampedTo127OnAndOff)
{
    // With the base at 120, h gives 128 and m gives 131; both on and off are clamped to 127, so
    // each off still matches its on.
    Key_Piano_Module::octave() = 120;
    for (const char c : {'h', 'n', 'j', 'm'}) {
        SCOPED_TRACE(c);
        out.clear();
        strike(c);
        EXPECT_EQ(out.packets(), QList<QByteArray>({msg(0x93, 127, 100), msg(0x83, 127, 100)}));
    }
}

TEST_F(KeyboardPlaying, AHeldKeyPlaysOnceAndItsReleaseEndsTheNoteItStruck)
{
    Key_Piano_Module::VPiano_Win() = true;
    EXPECT_TRUE(Key_Play_Module::PlayNoteON(QStringLiteral("z")));
    // Auto-repeats are taken and send nothing.
    EXPECT_TRUE(Key_Play_Module::PlayNoteON(QStringLiteral("z")));
    EXPECT_TRUE(Key_Play_Module::PlayNoteON(QStringLiteral("z")));
    // The octave, velocity and channel change while z is held: its note off still ends note 48
    // on channel 4, with the velocity of now.
    strike('p');
    strike('u');
    Key_Piano_Module::MIDI_CH() = 9;
    Key_Play_Module::PlayNoteOff(6);
    EXPECT_EQ(out.packets(), QList<QByteArray>({msg(0x93, 48, 100), msg(0x83, 48, 95)}));
    // The octave shows as octave/12 - 2, so p's step from 48 to 60 reads Octave 3; the piano hooks
    // fire because VPiano_Win was set.
    EXPECT_EQ(log, QStringList({"piano on 48", "Octave 3", "Note Velocity: 95", "piano off 48"}));
    // A second release of the same key has nothing left to end.
    Key_Play_Module::PlayNoteOff(6);
    EXPECT_EQ(out.packets().size(), 2);
}

TEST_F(KeyboardPlaying, OctaveAndVelocityStepWithinTheirBoundsAndShowTheValue)
{
    struct Row {
        char key;
        qint64 octave, volume; // before
        int presses;
        qint64 octaveAfter, volumeAfter;
        const char *shown; // after the last press
    };
    // p and o step the base by 12 within 0 to 120, and u and i step velocity by 5; u stops at 0
    // and i at 125, though i leaves 127 alone. Six p presses from 48 reach 120 and stay there.
    const Row rows[] = {
        {'p', 48, 100, 6, 120, 100, "Octave 8"},  {'p', 120, 100, 1, 120, 100, "Octave 8"},
        {'o', 48, 100, 4, 0, 100, "Octave -2"},   {'o', 0, 100, 1, 0, 100, "Octave -2"},
        {'o', 48, 100, 1, 36, 100, "Octave 1"},   {'u', 48, 100, 20, 48, 0, "Note Velocity: 0"},
        {'u', 48, 0, 1, 48, 0, "Note Velocity: 0"}, {'u', 48, 127, 1, 48, 122, "Note Velocity: 122"},
        {'i', 48, 100, 5, 48, 125, "Note Velocity: 125"}, {'i', 48, 125, 1, 48, 125, "Note Velocity: 125"},
        {'i', 48, 127, 1, 48, 127, "Note Velocity: 127"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(::testing::Message() << r.key << " from octave " << r.octave << " velocity " << r.volume);
        Key_Piano_Module::octave() = r.octave;
        Key_Piano_Module::MIDIVolume() = r.volume;
        log.clear();
        for (int i = 0; i < r.presses; ++i)
            strike(r.key);
        EXPECT_EQ(Key_Piano_Module::octave(), r.octaveAfter);
        EXPECT_EQ(Key_Piano_Module::MIDIVolume(), r.volumeAfter);
        // Every press shows a status, even one that changes nothing at a bound.
        EXPECT_EQ(log.size(), r.presses);
        EXPECT_EQ(log.last(), QString::fromLatin1(r.shown));
    }
    // Step keys only change settings; none of these presses sends MIDI.
    EXPECT_TRUE(out.packets().isEmpty());
}

TEST_F(KeyboardPlaying, AHeldStepKeyStepsOnceUntilReleased)
{
    EXPECT_TRUE(Key_Play_Module::PlayNoteON(QStringLiteral("o")));
    // Unlike a note key, a repeat of a held step key is refused and does not step again until its
    // release, code 31, clears it.
    EXPECT_FALSE(Key_Play_Module::PlayNoteON(QStringLiteral("o")));
    EXPECT_EQ(Key_Piano_Module::octave(), 36);
    Key_Play_Module::PlayNoteOff(31);
    EXPECT_TRUE(Key_Play_Module::PlayNoteON(QStringLiteral("o")));
    EXPECT_EQ(Key_Piano_Module::octave(), 24);
    EXPECT_EQ(log, QStringList({"Octave 1", "Octave 0"}));
}

TEST_F(KeyboardPlaying, OtherKeysAreNotTaken)
{
    for (const char *key : {"Z", "S", "O", "5", "0", "a", "", "\x1a", "\xc3\xa9"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(Key_Play_Module::PlayNoteON(QString::fromUtf8(key)));
        const QString text = QString::fromUtf8(key);
        if (!text.isEmpty()) {
            // Uppercase, digits, other letters, control and non-ASCII characters map to no key
            // code.
            EXPECT_EQ(Key_Play_Module::keyCodeOf(text.at(0)), -1);
        }
    }
    // Space is taken by PlayNoteON but has no key code, so there is nothing of it to release.
    EXPECT_EQ(Key_Play_Module::keyCodeOf(QChar(u' ')), -1);
    // Codes that are no playing key, or out of range, change nothing.
    Key_Play_Module::PlayNoteOff(0);
    Key_Play_Module::PlayNoteOff(-1);
    Key_Play_Module::PlayNoteOff(1000);
    EXPECT_TRUE(out.packets().isEmpty());
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(KeyboardPlaying, SpaceSilencesAllChannelsAndHeldKeysStillGoUp)
{
    Key_Play_Module::PlayNoteON(QStringLiteral("z"));
    out.clear();
    EXPECT_TRUE(Key_Play_Module::PlayNoteON(QStringLiteral(" ")));
    // Space sends controller 123 with value 0, the MIDI All Notes Off message, on each of the 16
    // channels in order, not just the editor's.
    ASSERT_EQ(out.packets().size(), 16);
    for (int ch = 0; ch < 16; ++ch)
        EXPECT_EQ(out.packets()[ch], msg(0xB0 + ch, 123, 0));
    // Silencing leaves NOTE_KEY untouched, so z's later release still sends its own note off.
    EXPECT_TRUE(Key_Play_Module::NOTE_KEY()[6]);
    out.clear();
    Key_Play_Module::PlayNoteOff(6);
    EXPECT_EQ(out.packets(), QList<QByteArray>({msg(0x83, 48, 100)}));
}

TEST_F(KeyboardPlaying, TheOnScreenKeyboardFollowsOnlyOnceOpened)
{
    // c is semitone 4, note 52; the on-screen keyboard hooks are skipped while VPiano_Win is
    // false.
    strike('c');
    EXPECT_TRUE(log.isEmpty());
    Key_Piano_Module::VPiano_Win() = true;
    strike('c');
    EXPECT_EQ(log, QStringList({"piano on 52", "piano off 52"}));
}

TEST_F(KeyboardPlaying, ChannelAndVelocityFromTheSettingsFileKeepTheMessagesValid)
{
    // Channel 17 goes out as index 1 (0x91), and velocity 300 as 127.
    Key_Piano_Module::MIDI_CH() = 17;
    Key_Piano_Module::MIDIVolume() = 300;
    strike('z');
    EXPECT_EQ(out.packets(), QList<QByteArray>({msg(0x91, 48, 127), msg(0x81, 48, 127)}));
}

TEST_F(KeyboardPlaying, ReleasingHeldKeysSendsTheirNotesOff)
{
    Key_Play_Module::PlayNoteON(QStringLiteral("z"));
    Key_Play_Module::PlayNoteON(QStringLiteral("m"));
    Key_Play_Module::PlayNoteON(QStringLiteral("o"));
    out.clear();
    // z and m give notes 48 and 59; the held o sounds no note, yet its flag is cleared along with
    // theirs.
    Key_Play_Module::releaseHeldKeys();
    // The octave went down meanwhile: the notes that end are the ones struck.
    EXPECT_EQ(out.packets(), QList<QByteArray>({msg(0x83, 48, 100), msg(0x83, 59, 100)}));
    EXPECT_EQ(std::count(Key_Play_Module::NOTE_KEY().begin(), Key_Play_Module::NOTE_KEY().end(), true), 0);
}

} // namespace
