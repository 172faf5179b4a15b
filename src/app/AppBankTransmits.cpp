/*
 * Copies the given programs into a newly made staging bank and sends that bank with the timer
 * service held since construction. Both entries do nothing for a bank outside the staging range
 * and skip any slot outside a bank's program count.
 */
#include "app/AppBankTransmits.h"

#include "banks/BankClass.h"
#include "banks/Transmit_Support.h"
#include "core/model/ProgramLayout.h"

AppBankTransmits::AppBankTransmits(const TimerService &timers) : m_timers(timers)
{
    BankTransmits::install(this);
}

AppBankTransmits::~AppBankTransmits()
{
    if (BankTransmits::transmits() == this)
        BankTransmits::install(nullptr);
}

namespace {

bool validSlot(int slot)
{
    return slot >= 0 && slot < ProgramLayout::ProgramsPerBank;
}

} // namespace

void AppBankTransmits::PhantomBank(int bank, const std::vector<std::pair<int, V2_program>> &programs)
{
    if (bank < 0 || bank >= Transmit_Support::StagingBanks)
        return;
    BankClass &staging = Transmit_Support::newStagingBank(bank);
    for (const auto &[slot, program] : programs) {
        // PhantomBank also skips programs whose image is null, so those slots are not copied.
        if (validSlot(slot) && !program.image().isNull())
            staging.PRG[size_t(slot)].CopyFrom(program);
    }
    staging.Send_Bank(bank, false, m_timers);
}

void AppBankTransmits::Programs(int bank, const std::vector<std::pair<int, V2_program>> &programs)
{
    if (bank < 0 || bank >= Transmit_Support::StagingBanks)
        return;
    BankClass &staging = Transmit_Support::newStagingBank(bank);
    int loaded = 0;
    for (const auto &[slot, program] : programs) {
        if (!validSlot(slot))
            continue;
        staging.PRG[size_t(slot)].CopyFrom(program);
        ++loaded;
    }
    // Only copied entries are counted. With entries for slots 0, 5 and -1, loaded is 2, so
    // NumberOfProg is 2 and the bank is OK. A list with no valid slot is still sent, with Bank_OK
    // false.
    staging.NumberOfProg = loaded;
    staging.Bank_OK = loaded > 0;
    staging.Send_Bank(bank, false, m_timers);
}
