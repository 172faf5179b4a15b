#pragma once

#include <QString>

class SingleShotTimer;

// The on-line test: before a request that the instrument must answer with a dump, the on-line
// flag is cleared and a 500 ms timer armed; a dump or identity reply arriving meanwhile sets the
// flag again, and when the timer fires the header strip's indicator repaints from the flag.
namespace N_o_t_e_s {

constexpr int OnLineWindowMs = 500;

// True once the instrument answered; read by the indicator when it paints.
extern bool ON_LINE;

// Clears the flag and (re)arms the on-line timer in single-shot mode. The indicator is not
// repainted here.
void OnLine_test();

// The header strip's timer, whose onTimeout repaints the indicator. The strip installs it and
// removes it (nullptr) before it goes away; without one the test only clears the flag.
void setOnLineTimer(SingleShotTimer *timer);
SingleShotTimer *onLineTimer();

// The indicator's text for the flag as it stands: "ON-LINE" or "OFF-LINE".
QString OnLineText();

} // namespace N_o_t_e_s
