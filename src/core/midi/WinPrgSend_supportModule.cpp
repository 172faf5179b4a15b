/*
 * Creates the session's spooling state on first use and reads its period, falling back to 150 ms
 * unless the stored value lies in 1-1000.
 */
#include "core/midi/WinPrgSend_supportModule.h"

#include "core/app/Session.h"

namespace WinPrgSend_supportModule {

int &TimerSpoolPeriod()
{
    std::shared_ptr<Spooling> &spooling = session().spooling;
    if (!spooling)
        spooling = std::make_shared<Spooling>();
    return spooling->TimerSpoolPeriod;
}

int spoolPeriod()
{
    const int period = TimerSpoolPeriod();
    return period >= 1 && period <= 1000 ? period : 150;
}

} // namespace WinPrgSend_supportModule
