#pragma once

// What outlives the Send window for the rest of the run.
namespace WinPrgSend_supportModule {

// The wait between two programs the program write spooler sends, in milliseconds (1-1000). 0
// until the Send window first opens, which makes it 150; then it follows the window's slider.
// Never saved.
inline int TimerSpoolPeriod = 0;

// The interval in force: TimerSpoolPeriod when it lies in 1-1000, else 150.
inline int spoolPeriod()
{
    return TimerSpoolPeriod >= 1 && TimerSpoolPeriod <= 1000 ? TimerSpoolPeriod : 150;
}

} // namespace WinPrgSend_supportModule
