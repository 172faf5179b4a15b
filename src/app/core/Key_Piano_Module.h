#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

namespace Key_Piano_Module {

// The one MIDI channel (0-15) of every channel message and NRPN we send,
// and of the incoming notes shown on the on-screen keyboard.
inline int MIDI_CH = 0;

// True while the "V-Piano" on-screen keyboard window is open.
inline bool VPiano_Win = false;

// Note velocity (1-127) of the on-screen and computer keyboards; 100 from start-up on.
inline qint64 MIDIVolume = 0;

// Base note of computer-keyboard playing; 48 from start-up on.
inline qint64 octave = 0;

// All Notes Off (controller 123, value 0) on each of the 16 MIDI channels.
void Set_Silence();

// A key typed into a window, offered to computer-keyboard playing and the keyboard shortcuts;
// true when it was used. withCommandKeys lets Command+Z / Command+Y undo and redo.
// Until the keyboard code installs its handler, no key is used.
bool isShortcut(const QString &key, bool withCommandKeys);
using ShortcutHandler = std::function<bool(const QString &key, bool withCommandKeys)>;
void setShortcutHandler(ShortcutHandler handler);

} // namespace Key_Piano_Module
