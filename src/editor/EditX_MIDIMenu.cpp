/*
 * Binds the MIDI menu's command names to handlers, most through bindWhenInstalled, so an item
 * stays greyed until the hook it names is installed. Handlers either reach the window targets from
 * CommandTargets::windows(), skipping the call when there are none, or open a list menu through
 * ModPop or MIDI_Module. Their return value feeds runMenuCommand: true ends the command, and false
 * lets it trigger the application menu's enabled action of the same name. The receive items share
 * one hook, and most transmit items share another, so each group turns on together.
 */
#include "editor/EditX.h"

#include "controls/MesQ.h"
#include "core/app/CommandDispatch.h"
#include "core/app/Declaration_Module.h"
#include "core/midi/MidiSenders.h"

// MIDI menu: the MIDI Setup window, the global settings view, the current program to and from
// the instrument, and the bank transfers. MIDI Setup waits for the window targets' entry that
// shows the setup window, the bank items for the bank transfer's targets.
void EditX::AddMenuHandlers_MIDI()
{
    // Bound, and so enabled, on the first bindWaitingItems pass in which HookList reports this
    // hook installed; the handler itself goes to MIDI_Module.
    bindWhenInstalled(QStringLiteral("meuMIDISet"), QStringLiteral("CommandTargets::ShowMidiSetup"),
                      [this] { return _meuMIDISet_Action(); });
    // Waits until view("GlbC") returns m_GlbC and it is not a PlaceholderPanel; the check runs
    // again each time a menu is about to show.
    bindWhenViewBuilt(QStringLiteral("mueMainSet"), QStringLiteral("GlbC"), [this] { return _mueMainSet_Action(); });
    bindCommand(QStringLiteral("MIDIReceiveCurrentProgram"), [this] { return _MIDIReceiveCurrentProgram_Action(); });
    bindCommand(QStringLiteral("MIDITransmitCurrentProgram"), [this] { return _MIDITransmitCurrentProgram_Action(); });

    // All ten receive items wait on this one hook, so a single bindWaitingItems pass binds them
    // all at once.
    const QString receive = QStringLiteral("CommandTargets::ReceiveBank");
    bindWhenInstalled(QStringLiteral("ReceiveBankProgramBankU1"), receive, [this] { return _ReceiveBankProgramBankU1_Action(); });
    bindWhenInstalled(QStringLiteral("ReceiveBankProgramBankU2"), receive, [this] { return _ReceiveBankProgramBankU2_Action(); });
    bindWhenInstalled(QStringLiteral("ReceiveBankProgramBankU3"), receive, [this] { return _ReceiveBankProgramBankU3_Action(); });
    bindWhenInstalled(QStringLiteral("ReceiveBankProgramBankU4"), receive, [this] { return _ReceiveBankProgramBankU4_Action(); });
    bindWhenInstalled(QStringLiteral("ReceiveBankAllBanks"), receive, [this] { return _ReceiveBankAllBanks_Action(); });
    bindWhenInstalled(QStringLiteral("ReceiveBankProgramBankF1"), receive, [this] { return _ReceiveBankProgramBankF1_Action(); });
    bindWhenInstalled(QStringLiteral("ReceiveBankProgramBankF2"), receive, [this] { return _ReceiveBankProgramBankF2_Action(); });
    bindWhenInstalled(QStringLiteral("ReceiveBankProgramBankF3"), receive, [this] { return _ReceiveBankProgramBankF3_Action(); });
    bindWhenInstalled(QStringLiteral("ReceiveBankProgramBankF4"), receive, [this] { return _ReceiveBankProgramBankF4_Action(); });
    bindWhenInstalled(QStringLiteral("ReceiveBankAllFactoryBanks"), receive,
                      [this] { return _ReceiveBankAllFactoryBanks_Action(); });

    const QString transmit = QStringLiteral("CommandTargets::TransmitBank");
    bindWhenInstalled(QStringLiteral("TransmitBankProgramBankU1"), transmit, [this] { return _TransmitBankProgramBankU1_Action(); });
    bindWhenInstalled(QStringLiteral("TransmitBankProgramBankU2"), transmit, [this] { return _TransmitBankProgramBankU2_Action(); });
    bindWhenInstalled(QStringLiteral("TransmitBankProgramBankU3"), transmit, [this] { return _TransmitBankProgramBankU3_Action(); });
    bindWhenInstalled(QStringLiteral("TransmitBankProgramBankU4"), transmit, [this] { return _TransmitBankProgramBankU4_Action(); });
    // The all-banks item waits on its own hook, matching the TransmitAllUser call its handler
    // makes instead of transmitBank.
    bindWhenInstalled(QStringLiteral("TransmitBankAllBanks"), QStringLiteral("CommandTargets::TransmitAllUser"),
                      [this] { return _TransmitBankAllBanks_Action(); });
    bindWhenInstalled(QStringLiteral("TransmitBankProgramBankF5"), transmit, [this] { return _TransmitBankProgramBankF5_Action(); });
    bindWhenInstalled(QStringLiteral("TransmitBankProgramBankF6"), transmit, [this] { return _TransmitBankProgramBankF6_Action(); });
    bindWhenInstalled(QStringLiteral("TransmitBankProgramBankF7"), transmit, [this] { return _TransmitBankProgramBankF7_Action(); });
    bindWhenInstalled(QStringLiteral("TransmitBankProgramBankF8"), transmit, [this] { return _TransmitBankProgramBankF8_Action(); });
    bindWhenInstalled(QStringLiteral("TransmitBankAllFactoryBanksCategorized"),
                      QStringLiteral("CommandTargets::TransmitAllFactoryCategorized"),
                      [this] { return _TransmitBankAllFactoryBanksCategorized_Action(); });
}

namespace {

// The bank receive window for a receive type; nothing is asked of the instrument before its
// "Start".
void receiveBank(ReceiveKind receiveType)
{
    // With no window targets the call is skipped, and the caller still returns its fixed answer.
    if (CommandTargets::Windows *targets = CommandTargets::windows())
        targets->ReceiveBank(receiveType);
}

// One bank of the store (0-3 user, 4-7 factory), after the transmit's own question.
void transmitBank(int bank)
{
    if (CommandTargets::Windows *targets = CommandTargets::windows())
        targets->TransmitBank(bank);
}

} // namespace

bool EditX::_meuMIDISet_Action()
{
    // Returns false, so runMenuCommand goes on to the application menu's action named meuMIDISet
    // when that action exists and is enabled.
    MIDI_Module::Show_MIDI_Setup();
    return false;
}

bool EditX::_MIDIReceiveCurrentProgram_Action()
{
    // The string picks the entry of the editors list; "Receive" and "Send" here and "Global" below
    // all return false, so each falls through to the application menu in the same way.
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

// Items U1 to U4 pass the matching ReceiveKind; the receive side uses named kinds, not the store
// indexes that transmitBank takes.
bool EditX::_ReceiveBankProgramBankU1_Action() { receiveBank(ReceiveKind::U1); return true; }
bool EditX::_ReceiveBankProgramBankU2_Action() { receiveBank(ReceiveKind::U2); return true; }
bool EditX::_ReceiveBankProgramBankU3_Action() { receiveBank(ReceiveKind::U3); return true; }
bool EditX::_ReceiveBankProgramBankU4_Action() { receiveBank(ReceiveKind::U4); return true; }

// The one receive item that reports the choice not handled; the application menu has no
// command of its name, so nothing follows.
bool EditX::_ReceiveBankAllBanks_Action() { receiveBank(ReceiveKind::AllUser); return false; }

bool EditX::_ReceiveBankProgramBankF1_Action() { receiveBank(ReceiveKind::F1); return true; }
bool EditX::_ReceiveBankProgramBankF2_Action() { receiveBank(ReceiveKind::F2); return true; }
bool EditX::_ReceiveBankProgramBankF3_Action() { receiveBank(ReceiveKind::F3); return true; }
bool EditX::_ReceiveBankProgramBankF4_Action() { receiveBank(ReceiveKind::F4); return true; }
bool EditX::_ReceiveBankAllFactoryBanks_Action() { receiveBank(ReceiveKind::AllFactory); return true; }

// User items U1 to U4 map to store banks 0 to 3: the index is one less than the item's number.
bool EditX::_TransmitBankProgramBankU1_Action() { transmitBank(0); return true; }
bool EditX::_TransmitBankProgramBankU2_Action() { transmitBank(1); return true; }
bool EditX::_TransmitBankProgramBankU3_Action() { transmitBank(2); return true; }
bool EditX::_TransmitBankProgramBankU4_Action() { transmitBank(3); return true; }

bool EditX::_TransmitBankAllBanks_Action()
{
    if (CommandTargets::Windows *targets = CommandTargets::windows())
        targets->TransmitAllUser();
    // Returns true even with no targets, so the application menu is not tried.
    return true;
}

// The factory items are named F5 to F8; they send factory banks 1 to 4, banks 4 to 7 of the store.
bool EditX::_TransmitBankProgramBankF5_Action() { transmitBank(4); return true; }
bool EditX::_TransmitBankProgramBankF6_Action() { transmitBank(5); return true; }
bool EditX::_TransmitBankProgramBankF7_Action() { transmitBank(6); return true; }
bool EditX::_TransmitBankProgramBankF8_Action() { transmitBank(7); return true; }

bool EditX::_TransmitBankAllFactoryBanksCategorized_Action()
{
    // Only an OK answer sends; any other answer, or no window targets, still returns true, so the
    // application menu is never tried for this item.
    const ZZZZZ::Answer answer = ZZZZZ::MOKBox(
        QStringLiteral("Factory Programs F-1 to F-4 will be replaced with categorized factory programs."), true, true,
        false);
    // Fetched after the box closes, so the targets in place at the time of the answer are the ones
    // used.
    CommandTargets::Windows *targets = CommandTargets::windows();
    if (answer == ZZZZZ::Answer::OK && targets)
        targets->TransmitAllFactoryCategorized();
    return true;
}
