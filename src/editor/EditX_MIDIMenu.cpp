#include "editor/EditX.h"

#include "app/MesQ.h"
#include "app/core/CommandDispatch.h"
#include "app/core/Declaration_Module.h"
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
    AddMenuHandlers_BankTransfer();
}

// Transmit Bank and Receive Bank: bound (and so enabled) once the bank transfer has installed
// its targets.
void EditX::AddMenuHandlers_BankTransfer()
{
    namespace T = CommandTargets;
    if (T::TransmitBank) {
        const QString user = QStringLiteral("TransmitBankProgramBankU");
        const QString factory = QStringLiteral("TransmitBankProgramBankF");
        for (int bank = 0; bank < 8; ++bank) {
            const QString name = bank < 4 ? user + QString::number(bank + 1) : factory + QString::number(bank + 1);
            bindCommand(name, [bank] {
                if (T::TransmitBank)
                    T::TransmitBank(bank);
                return true;
            });
        }
    }
    if (T::TransmitAllUser)
        bindCommand(QStringLiteral("TransmitBankAllBanks"), [] {
            if (T::TransmitAllUser)
                T::TransmitAllUser();
            return true;
        });
    if (T::TransmitAllFactoryCategorized)
        bindCommand(QStringLiteral("TransmitBankAllFactoryBanksCategorized"), [] {
            ZZZZZ::MOKBox(QStringLiteral("Factory Programs F-1 to F-4 will be replaced with categorized factory programs."),
                          true, true, false);
            if (Declaration_Module::OKSelect == 1 && T::TransmitAllFactoryCategorized)
                T::TransmitAllFactoryCategorized();
            return true;
        });
    if (T::ReceiveBank) {
        // Kinds 1-4 and 5-8 one bank, 11 the user banks, 12 the factory banks.
        const std::pair<const char *, int> items[] = {
            {"ReceiveBankProgramBankU1", 1}, {"ReceiveBankProgramBankU2", 2}, {"ReceiveBankProgramBankU3", 3},
            {"ReceiveBankProgramBankU4", 4}, {"ReceiveBankAllBanks", 11},      {"ReceiveBankProgramBankF1", 5},
            {"ReceiveBankProgramBankF2", 6}, {"ReceiveBankProgramBankF3", 7}, {"ReceiveBankProgramBankF4", 8},
            {"ReceiveBankAllFactoryBanks", 12},
        };
        for (const auto &[name, kind] : items) {
            const int receiveType = kind;
            bindCommand(QString::fromLatin1(name), [receiveType] {
                if (T::ReceiveBank)
                    T::ReceiveBank(receiveType);
                // "All User Banks" leaves the command to whoever else handles it.
                return receiveType != 11;
            });
        }
    }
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
