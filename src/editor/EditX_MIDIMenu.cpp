#include "editor/EditX.h"

#include "app/core/CommandDispatch.h"

// MIDI menu: the current program to and from the instrument. MIDI Setup, Global Settings and
// the bank transfers are connected with their windows.
void EditX::AddMenuHandlers_MIDI()
{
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
