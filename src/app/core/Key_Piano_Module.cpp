/*
 * Silences every MIDI channel and holds the keyboard shortcut handler that isShortcut asks.
 * setShortcutHandler replaces the stored handler, and each later isShortcut call uses the new one.
 */
#include "app/core/Key_Piano_Module.h"

#include "midi/MidiSenders.h"

#include <utility>

namespace Key_Piano_Module {

namespace {
ShortcutHandler &shortcutHandler()
{
    // A function-local static, made on first use and kept for the whole run.
    static ShortcutHandler handler;
    return handler;
}
} // namespace

void Set_Silence()
{
    constexpr int ControlChange = 0xB0;
    constexpr int AllNotesOff = 123;
    // The status byte is 0xB0 plus the channel: channel 9 gives 0xB9.
    for (int channel = 0; channel < 16; ++channel)
        MIDI_Module::Send_CC(ControlChange + channel, AllNotesOff, 0);
}

bool isShortcut(const QString &key, bool withCommandKeys)
{
    // The call runs on a copy, so a handler that installs another one during the call keeps
    // running.
    const ShortcutHandler handler = shortcutHandler();
    // With no handler installed, no key is used.
    return handler && handler(key, withCommandKeys);
}

void setShortcutHandler(ShortcutHandler handler) { shortcutHandler() = std::move(handler); }

} // namespace Key_Piano_Module
