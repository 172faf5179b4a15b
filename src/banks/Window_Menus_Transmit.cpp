/*
 * Menu commands that transmit editor banks. Each puts a fresh staging bank at the bank's own
 * position or at position 0, and hands the writing to that bank once any question has been
 * answered. The factory command first reads the factory resource and checks that it holds exactly
 * four whole banks. It then loads them into the factory banks with Load_Synth_Bank_Data and
 * transmits.
 */
#include "banks/Window_Menus_Transmit.h"

#include "controls/MesQ.h"
#include "controls/YesNoBox.h"
#include "core/app/CommandDispatch.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Session.h"
#include "core/app/UserMessage.h"
#include "banks/BankClass.h"
#include "banks/Transmit_Support.h"
#include "core/files/FactoryData.h"
#include "core/files/ZUZ_FileL_Module_Banks.h"
#include "core/files/ZUZ_FileL_Module_Frames.h"
#include "core/midi/Program_Module_Dumps.h"
#include "core/model/ProgramLayout.h"

namespace Window_Menus {

namespace {

// Every bank after the user banks is a factory bank, and the first of them follows the last user
// bank.
constexpr int FactoryBanks = ProgramLayout::Banks - ProgramLayout::UserBanks;
constexpr int FirstFactoryBank = ProgramLayout::UserBanks;

} // namespace

const char *factoryDataMissingText()
{
    return "The factory programs could not be read: the factory data does not hold four complete banks. "
           "The factory banks were not changed.";
}

void Menu_Transmit_Bank(int bank, const TimerService &timers)
{
    // A bank out of range returns before any question is asked.
    if (bank < 0 || bank >= ProgramLayout::Banks)
        return;
    const QString question = bank < 4
        ? QStringLiteral("This will replace User Bank ") + QString::number(bank + 1) + QStringLiteral(". Are you sure?")
        : QStringLiteral("This will replace Factory Bank ") + QString::number(bank - 3) + QStringLiteral(". Are you sure?");
    if (!App::askYesNo(question))
        return;
    // The bank's staging position is replaced with a new, empty bank before Write_Bank runs on it.
    Transmit_Support::newStagingBank(bank).Write_Bank(bank, false, timers);
}

void Menu_Transmit_All_user(const TimerService &timers)
{
    // No question is asked here, and the writing starts from a new staging bank at position 0.
    Transmit_Support::newStagingBank(0).Write_Banks_USER(false, timers);
}

void Menu_Transmit_All_Factory_Banks_Categorized(const TimerService &timers)
{
    // NO declines like Cancel: nothing is replaced or sent.
    if (ZZZZZ::MOKBox(QStringLiteral("Send Banks to VER 2? "), true, true, true) != ZZZZZ::Answer::OK)
        return;
    const QByteArray data = ZUZ_FileL_Module::GET_DATA_FROM_FILE(
        QByteArrayLiteral("VER2____Data>"), QByteArrayLiteral("<VER2____Data"), FactoryData::resourceText());
    // Only four whole banks may replace the factory banks.
    if (data.size() != qsizetype(FactoryBanks) * Transmit_Support::RawBankBytes) {
        UserMessage::show(QString::fromLatin1(factoryDataMissingText()));
        return;
    }
    // The receive type is set before the four banks are loaded and sent.
    session().bankReceive.Receive_TYPE = MIDI_Module::ReceiveAllFactory;
    // Bank i of the data, at offset i*262,144, goes into factory bank FirstFactoryBank + i.
    for (int i = 0; i < FactoryBanks; ++i)
        ZUZ_FileL_Module::Load_Synth_Bank_Data(FirstFactoryBank + i,
                                               data.mid(qsizetype(i) * Transmit_Support::RawBankBytes,
                                                        Transmit_Support::RawBankBytes));
    Transmit_Support::newStagingBank(0).Write_Banks_FACTORY(false, timers);
}

} // namespace Window_Menus
