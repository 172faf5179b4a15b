#pragma once

#include "core/app/Installed.h"

#include <QString>
#include <QtGlobal>

#include <array>

// Playing the instrument from the computer keyboard: the lower-case letters
// z s x d c v g b h n j m are one octave of a piano from Key_Piano_Module::octave up, o and p
// step that octave, u and i the velocity (Key_Piano_Module::MIDIVolume), and space silences
// all 16 channels. Notes go out on Key_Piano_Module::MIDI_CH.
//
// A key is recognised by its typed character; its release by its key code, the number the
// table below gives the key's position. The windows hand the release of a key to PlayNoteOff
// (see KeyboardKeys on the window side).
namespace Key_Play_Module {

// Indexed by key code: true while that playing key is held.
struct HeldKeys
{
    // Indexed by key code: true while that playing key is held.
    std::array<bool, 257> NOTE_KEY{};
    // What each held note key struck: its note and channel, -1 when none sounds.
    struct Struck {
        int note = -1;
        int channel = 0;
    };
    std::array<Struck, 257> struck;
};

// The running session's (session().heldKeys).
std::array<bool, 257> &NOTE_KEY();

// One key-down, by its text (only the first byte counts). True when the key was taken: space,
// a note key (also while already held: an auto-repeat plays nothing more), or o p u i when not
// already held. Modifier keys are not looked at.
bool PlayNoteON(const QString &key);

// The playing key with this code went up: its flag is cleared and a note key ends the note it
// struck.
void PlayNoteOff(qint64 keyCode);

// Note on of octave + semitone (at most 127) with the current velocity; flags the key as held
// and remembers the note and channel it struck.
void Play_Key_Note_On(qint64 semitone, qint64 keyCode);
// Note off of the note the key with this code struck, on the channel it went out on, with the
// velocity of now. The octave or channel may have changed while the key was held: the note that
// sounds is the one that ends. Nothing when the key struck no note.
void Play_Key_Note_Off(qint64 keyCode);

// The key code of a playing key's character ('z' gives 6), or -1 for any other character
// (space included).
int keyCodeOf(QChar character);

// Lets go of every held playing key, as if each had gone up (the window that would have seen
// the releases lost the keyboard).
void releaseHeldKeys();

// What the windows show of the playing. The start-up installs the program's once; while none are
// installed nothing is shown.
class Hooks
{
public:
    virtual ~Hooks() = default;

    // The status popup shows "Octave n" or "Note Velocity: n" for a second.
    virtual void showStatus(const QString &text) = 0;
    // The on-screen keyboard lights / clears the key of a note (only called while
    // Key_Piano_Module::VPiano_Win is true).
    virtual void pianoNoteOn(qint64 note) = 0;
    virtual void pianoNoteOff(qint64 note) = 0;

    // The installed hooks, the running session's (session().playingHooks), or nullptr.
    static Hooks *installed();
    // Installs hooks (nullptr: none) and returns the ones installed before.
    static Hooks *install(Hooks *hooks);
};

// Playing hooks installed for as long as it lives (the ones before are put back after).
using HooksInstallation = Installed<Hooks, &Hooks::install, &Hooks::installed>;

} // namespace Key_Play_Module
