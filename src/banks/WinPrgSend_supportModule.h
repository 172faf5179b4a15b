#pragma once

#include <QtGlobal>

// The program write spooler's interval between two program dumps, in milliseconds (1 to 1000).
// 0 until the Send window first opens; whoever paces program writes before then uses 150.
namespace WinPrgSend_supportModule {

inline qint64 TimerSpoolPeriod = 0;

// The interval in force: TimerSpoolPeriod when it lies in 1-1000, else 150.
inline int spoolPeriod()
{
    return TimerSpoolPeriod >= 1 && TimerSpoolPeriod <= 1000 ? int(TimerSpoolPeriod) : 150;
}

} // namespace WinPrgSend_supportModule
