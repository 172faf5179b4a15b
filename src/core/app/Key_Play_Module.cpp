#include "core/app/Key_Play_Module.h"

#include "core/app/Session.h"
#include "core/app/Key_Piano_Module.h"
#include "core/midi/MidiCc.h"
#include "core/midi/MidiSenders.h"

#include <QByteArray>

#include <algorithm>
#include <utility>

namespace Key_Play_Module {

std::array<bool, 257> &NOTE_KEY() { return session().heldKeys.NOTE_KEY; }

namespace {

struct PlayingKey {
    char character;
    int keyCode;
    int semitone; // -1: not a note key
};

// The key codes are the positions of the keys on a US keyboard.
constexpr std::array<PlayingKey, 16> Keys{{
    {'z', 6, 0},   {'s', 1, 1},   {'x', 7, 2},   {'d', 2, 3},   {'c', 8, 4},   {'v', 9, 5},
    {'g', 5, 6},   {'b', 11, 7},  {'h', 4, 8},   {'n', 45, 9},  {'j', 38, 10}, {'m', 46, 11},
    {'o', 31, -1}, {'p', 35, -1}, {'u', 32, -1}, {'i', 34, -1},
}};

const PlayingKey *byCharacter(int c)
{
    for (const PlayingKey &k : Keys) {
        if (k.character == c)
            return &k;
    }
    return nullptr;
}

const PlayingKey *byCode(qint64 code)
{
    for (const PlayingKey &k : Keys) {
        if (k.keyCode == code)
            return &k;
    }
    return nullptr;
}

using Struck = HeldKeys::Struck;
std::array<Struck, 257> &struck() { return session().heldKeys.struck; }

// The note of a semitone above the octave, kept to the MIDI range.
int noteOf(qint64 semitone)
{
    return int(std::clamp<qint64>(Key_Piano_Module::octave() + semitone, 0, 127));
}

// Channel and velocity may come unchecked from the settings file: keep the message valid.
int channelStatus(int kind)
{
    return kind | (Key_Piano_Module::MIDI_CH() & MidiCc::ChannelMask);
}

int velocity()
{
    return int(std::clamp<qint64>(Key_Piano_Module::MIDIVolume(), 0, 127));
}

void showStatus(const QString &text)
{
    if (Hooks *hooks = Hooks::installed())
        hooks->showStatus(text);
}

// o p u i: one step per press; the new value (also when it stayed at its bound) is shown.
void step(char c)
{
    qint64 &octave = Key_Piano_Module::octave();
    qint64 &volume = Key_Piano_Module::MIDIVolume();
    switch (c) {
    case 'o':
        if (octave > 0)
            octave -= 12;
        break;
    case 'p':
        if (octave < 115)
            octave += 12;
        break;
    case 'u':
        if (volume > 4)
            volume -= 5;
        break;
    case 'i':
        if (volume < 122)
            volume += 5;
        break;
    }
    if (c == 'o' || c == 'p')
        showStatus(QStringLiteral("Octave ") + QString::number(octave / 12 - 2));
    else
        showStatus(QStringLiteral("Note Velocity: ") + QString::number(volume));
}

} // namespace

Hooks *Hooks::installed() { return hasSession() ? session().playingHooks : nullptr; }

Hooks *Hooks::install(Hooks *hooks) { return std::exchange(session().playingHooks, hooks); }

int keyCodeOf(QChar character)
{
    if (character.unicode() > 127)
        return -1;
    const PlayingKey *k = byCharacter(character.toLatin1());
    return k ? k->keyCode : -1;
}

bool PlayNoteON(const QString &key)
{
    const QByteArray bytes = key.toUtf8();
    const int k = bytes.isEmpty() ? 0 : quint8(bytes.at(0));
    if (k == ' ') {
        // Held keys stay flagged: they still send their note off when they go up.
        Key_Piano_Module::Set_Silence();
        return true;
    }
    const PlayingKey *playing = byCharacter(k);
    if (!playing)
        return false;
    if (playing->semitone >= 0) {
        if (!NOTE_KEY()[size_t(playing->keyCode)])
            Play_Key_Note_On(playing->semitone, playing->keyCode);
        return true;
    }
    if (NOTE_KEY()[size_t(playing->keyCode)])
        return false; // auto-repeat of a held step key
    NOTE_KEY()[size_t(playing->keyCode)] = true;
    step(playing->character);
    return true;
}

void Play_Key_Note_On(qint64 semitone, qint64 keyCode)
{
    const int note = noteOf(semitone);
    const int status = channelStatus(MidiCc::NoteOn);
    MIDI_Module::Send_CC(status, note, velocity());
    if (keyCode >= 0 && keyCode < qint64(NOTE_KEY().size())) {
        NOTE_KEY()[size_t(keyCode)] = true;
        struck()[size_t(keyCode)] = {note, status & MidiCc::ChannelMask};
    }
    if (Hooks *hooks = Hooks::installed(); hooks && Key_Piano_Module::VPiano_Win())
        hooks->pianoNoteOn(note);
}

void Play_Key_Note_Off(qint64 keyCode)
{
    if (keyCode < 0 || keyCode >= qint64(struck().size()))
        return;
    const Struck was = std::exchange(struck()[size_t(keyCode)], Struck());
    if (was.note < 0)
        return;
    MIDI_Module::Send_CC(MidiCc::NoteOff | was.channel, was.note, velocity());
    if (Hooks *hooks = Hooks::installed(); hooks && Key_Piano_Module::VPiano_Win())
        hooks->pianoNoteOff(was.note);
}

void PlayNoteOff(qint64 keyCode)
{
    if (keyCode < 0 || keyCode >= qint64(NOTE_KEY().size()))
        return;
    // Only a held key has a note sounding.
    const bool held = std::exchange(NOTE_KEY()[size_t(keyCode)], false);
    if (const PlayingKey *playing = byCode(keyCode); held && playing && playing->semitone >= 0)
        Play_Key_Note_Off(keyCode);
}

void releaseHeldKeys()
{
    for (size_t code = 0; code < NOTE_KEY().size(); ++code) {
        if (NOTE_KEY()[code])
            PlayNoteOff(qint64(code));
    }
}

} // namespace Key_Play_Module
