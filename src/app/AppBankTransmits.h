#pragma once

#include "core/app/BankTransmits.h"

#include <QObject>

class TimerService;

// The bank transmissions through staging banks and the Transmit window, whose timers come from
// the timer service given here. The start-up installs one, held by the main window.
class AppBankTransmits final : public QObject, public BankTransmits::Transmits
{
public:
    // Made installed; takes itself away when it goes.
    explicit AppBankTransmits(const TimerService &timers);
    ~AppBankTransmits() override;
    AppBankTransmits(const AppBankTransmits &) = delete;
    AppBankTransmits &operator=(const AppBankTransmits &) = delete;

    void PhantomBank(int bank, const std::vector<std::pair<int, V2_program>> &programs) override;
    void Programs(int bank, const std::vector<std::pair<int, V2_program>> &programs) override;

private:
    const TimerService &m_timers;
};
