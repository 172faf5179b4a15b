#pragma once

// What outlives the Send window for the rest of the run.
namespace WinPrgSend_supportModule {

// The wait between two programs the Send window writes, in milliseconds (1-1000). 0 until the
// window first opens, which makes it 150; then it follows the window's slider. Never saved.
inline int TimerSpoolPeriod = 0;

} // namespace WinPrgSend_supportModule
