#include "editor/EditX.h"

#include "app/core/CommandDispatch.h"

// MIDI menu: the global settings view and the current program to and from the instrument.
// MIDI Setup and the bank transfers are connected with their windows.
void EditX::AddMenuHandlers_MIDI()
{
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
