#pragma once

#include <QString>

class SingleShotTimer;

// The on-line test: before a request that the instrument must answer with a dump, the on-line
// flag is cleared and a 500 ms timer armed; a dump or identity reply arriving meanwhile sets the
// flag again, and when the timer fires every display of the connection shows the flag.
//
// The flag is the one connection state: the header strip's indicator, the large display and
// the MIDI setup window's status line all show it, together (showOnLine).
namespace N_o_t_e_s {

constexpr int OnLineWindowMs = 500;

struct OnLineState
{
    // True once the instrument answered; read by the indicator when it paints.
    bool ON_LINE = false;
};

// Clears the flag and (re)arms the on-line timer in single-shot mode. The indicator is not
// repainted here. The session's OnLineRetry, when there is one, asks again if no answer comes.
void OnLine_test();

// The header strip's timer, whose onTimeout repaints the indicator. The strip installs it and
// removes it (nullptr) before it goes away; without one the test only clears the flag.
void setOnLineTimer(SingleShotTimer *timer);
SingleShotTimer *onLineTimer();

// The indicator's text for the flag as it stands: "ON-LINE" or "OFF-LINE".
QString OnLineText();

// Every display of the connection shows the flag as it stands now
// (MIDI_Module::ReceiveTargets::ShowOnLine).
void showOnLine();
// As showOnLine, and the windows paint what is pending at once, on screen before the caller
// goes on: for a caller that is about to wait (for a JACK server that may answer only after
// seconds) on the user-interface thread, where the paints would otherwise wait with it.
void showOnLineNow();
// Puts the editor on line (an answer came) or off line (the instrument's ports went away);
// when that changes the flag, every display shows it at once. While a chosen port of the
// instrument is away, an answer puts nothing on line.
void setOnLine(bool onLine);

} // namespace N_o_t_e_s
