#pragma once

#include "core/app/Installed.h"

#include <QString>
#include <QtGlobal>

namespace Key_Piano_Module {

// The window side's answer whether the Command key (Ctrl) is held at this moment: the state of
// the keyboard. The start-up installs the program's; while none is installed the key counts as
// not held.
class CommandKey
{
public:
    virtual ~CommandKey() = default;

    virtual bool held() = 0;

    // The installed one, the running session's (session().keyboard.commandKey), or nullptr.
    static CommandKey *installed();
    // Installs one (nullptr: none) and returns the one installed before.
    static CommandKey *install(CommandKey *commandKey);
};

// One installed for as long as it lives (the one before is put back after).
using CommandKeyInstallation = Installed<CommandKey, &CommandKey::install, &CommandKey::installed>;

struct Keyboard
{
    // The one MIDI channel (0-15) of every channel message and NRPN we send,
    // and of the incoming notes shown on the on-screen keyboard.
    int MIDI_CH = 0;
    // True while the "V-Piano" on-screen keyboard window is open.
    bool VPiano_Win = false;
    // Note velocity (1-127) of the on-screen and computer keyboards; 100 from start-up on.
    qint64 MIDIVolume = 0;
    // Base note of computer-keyboard playing; 48 from start-up on.
    qint64 octave = 0;
    // What answers whether the Command key is held, installed by the window side (CommandKey),
    // or nullptr.
    CommandKey *commandKey = nullptr;
};

// The running session's (session().keyboard).
int &MIDI_CH();
bool &VPiano_Win();
qint64 &MIDIVolume();
qint64 &octave();

// All Notes Off (controller 123, value 0) on each of the 16 MIDI channels.
void Set_Silence();

// A key typed into a window (its text), offered first to computer-keyboard playing and then
// to Shortcut_MAC; true when it was used. While the Command key (Ctrl) is held the key is no
// playing key: Command+z undoes instead of sounding a note. allowCmd lets the Command-key
// shortcuts (undo, redo) act in the calling window.
bool isShortcut(const QString &key, bool allowCmd);

// The editor's own keys, by the first byte of the key: 6 / 7 arpeggiator of layer A / B on or
// off, 8 / 9 sequencer of layer A / B, 0 both sequencers (each from its own state); these look
// at no modifier key. Then, only with allowCmd and the Command key held, z undoes and y redoes
// (either case). True when a row matched and acted.
bool Shortcut_MAC(const QString &key, bool allowCmd);

// Whether the Command key is held at this moment, as the installed CommandKey answers; without
// one the key counts as not held.
bool commandKeyHeld();

} // namespace Key_Piano_Module
