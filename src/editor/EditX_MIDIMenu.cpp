#include "editor/EditX.h"

#include "app/core/CommandDispatch.h"
#include "midi/MidiSenders.h"

// MIDI menu: the MIDI Setup window, the global settings view and the current program to and
// from the instrument. The bank transfers are connected with their windows.
void EditX::AddMenuHandlers_MIDI()
{
    // Greyed until the MIDI setup window's opener is installed (the start-up does it).
    if (MIDI_Module::hasMidiSetupOpener())
        bindCommand(QStringLiteral("meuMIDISet"), [] {
            MIDI_Module::Show_MIDI_Setup();
            return true;
        });
    bindCommand(QStringLiteral("mueMainSet"), [this] { return _mueMainSet_Action(); });
    bindCommand(QStringLiteral("MIDIReceiveCurrentProgram"), [this] { return _MIDIReceiveCurrentProgram_Action(); });
    bindCommand(QStringLiteral("MIDITransmitCurrentProgram"), [this] { return _MIDITransmitCurrentProgram_Action(); });
}

bool EditX::_MIDIReceiveCurrentProgram_Action()
{
    ModPop::EditorsListMenu(QStringLiteral("Receive"));
    return false;
}

bool EditX::_MIDITransmitCurrentProgram_Action()
{
    ModPop::EditorsListMenu(QStringLiteral("Send"));
    return false;
}

bool EditX::_mueMainSet_Action()
{
    ModPop::EditorsListMenu(QStringLiteral("Global"));
    return false;
}
