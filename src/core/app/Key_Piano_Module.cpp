/*
 * Keeps the keyboard side's session state, silences all channels and handles the editor's typed
 * shortcuts. isShortcut offers a key first to note playing, skipped while the Command key is held,
 * and then to Shortcut_MAC. Shortcut_MAC checks the digit keys whatever the modifiers before the
 * Command-gated undo and redo. The Command key's state comes from a CommandKey the window side
 * installs into the session, and counts as released while none is installed.
 */
#include "core/app/Key_Piano_Module.h"

#include "core/app/Key_Play_Module.h"
#include "core/app/Session.h"
#include "core/midi/MidiCc.h"
#include "core/midi/MidiSenders.h"
#include "core/model/Ver_2_Module_Switches.h"
#include "core/model/newUpdateModule.h"

#include <QByteArray>

#include <utility>

namespace Key_Piano_Module {

// Each accessor returns the session's field by reference.
int &MIDI_CH() { return session().keyboard.MIDI_CH; }
bool &VPiano_Win() { return session().keyboard.VPiano_Win; }
qint64 &MIDIVolume() { return session().keyboard.MIDIVolume; }
qint64 &octave() { return session().keyboard.octave; }

void Set_Silence()
{
    // One All Notes Off per channel: the channel number 0-15 is added to the control-change
    // status.
    for (int channel = 0; channel < 16; ++channel)
        MIDI_Module::Send_CC(MidiCc::ControlChange + channel, MidiCc::AllNotesOff, 0);
}

bool commandKeyHeld()
{
    // Without an installed CommandKey the key counts as not held.
    CommandKey *commandKey = CommandKey::installed();
    return commandKey && commandKey->held();
}

CommandKey *CommandKey::installed() { return session().keyboard.commandKey; }

// Returns the previous one so CommandKeyInstallation can put it back.
CommandKey *CommandKey::install(CommandKey *commandKey) { return std::exchange(session().keyboard.commandKey, commandKey); }

bool isShortcut(const QString &key, bool allowCmd)
{
    // A key typed with Command held is meant as a command, never as a note: Command+z undoes.
    if (!commandKeyHeld() && Key_Play_Module::PlayNoteON(key))
        return true;
    // Keys not taken for playing, including every key while Command is held, fall through to the
    // editor's shortcuts.
    return Shortcut_MAC(key, allowCmd);
}

bool Shortcut_MAC(const QString &key, bool allowCmd)
{
    const QByteArray bytes = key.toUtf8();
    // Only the first UTF-8 byte decides, so "6x" acts as 6; an empty key becomes 0, which matches
    // no digit row.
    const int c = bytes.isEmpty() ? 0 : quint8(bytes.at(0));
    switch (c) {
    case '6':
        Ver_2_Module::toggleArpeggiator(Layer::A);
        return true;
    case '7':
        Ver_2_Module::toggleArpeggiator(Layer::B);
        return true;
    case '8':
        Ver_2_Module::toggleSequencer(Layer::A);
        return true;
    case '9':
        Ver_2_Module::toggleSequencer(Layer::B);
        return true;
    // Each layer's sequencer flips from its own state: with A on and B off, A ends off and B on.
    case '0':
        Ver_2_Module::toggleSequencer(Layer::A);
        Ver_2_Module::toggleSequencer(Layer::B);
        return true;
    default:
        break;
    }
    // Undo and redo need both the caller's allowCmd and the Command key held; without either the
    // key stays unused.
    if (!allowCmd || !commandKeyHeld())
        return false;
    // Lowercased so Z and Y act too; here the whole key text must match, unlike the digits.
    const QString lower = key.toLower();
    if (lower == QLatin1String("z")) {
        newUpdateModule::UNDO_PARAM().Function_Undo();
        return true;
    }
    if (lower == QLatin1String("y")) {
        newUpdateModule::UNDO_PARAM().Function_Redo();
        return true;
    }
    return false;
}

} // namespace Key_Piano_Module
