#pragma once

// What outlives the Send window for the rest of the run.
namespace WinPrgSend_supportModule {

// The spooler's pace, held by the program's Session (made on first use).
struct Spooling
{
    // The wait between two programs the program write spooler sends, in milliseconds (1-1000).
    // 0 until the Send window first opens, which makes it 150; then it follows the window's
    // slider. Never saved.
    int TimerSpoolPeriod = 0;
};
// The running session's (session().spooling).
int &TimerSpoolPeriod();

// The interval in force: TimerSpoolPeriod when it lies in 1-1000, else 150.
int spoolPeriod();

} // namespace WinPrgSend_supportModule
