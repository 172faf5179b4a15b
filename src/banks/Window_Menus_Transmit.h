#pragma once

class TimerService;

// The menu commands that transmit editor banks to the instrument through staging banks and
// the Transmit window, whose timers come from the TimerService handed in. Each returns when the
// window has closed, or at once when declined.
namespace Window_Menus {

// One editor bank (0-7) into the instrument bank of the same number, after a Yes/No question.
void Menu_Transmit_Bank(int bank, const TimerService &timers);
// The four user banks, without a question.
void Menu_Transmit_All_user(const TimerService &timers);
// Asks "Send Banks to VER 2? "; on OK the editor's F1-F4 are replaced with the factory data
// and transmitted. Cancel and NO change nothing; factory data without four whole banks is
// reported and the factory banks stay.
void Menu_Transmit_All_Factory_Banks_Categorized(const TimerService &timers);

// The text shown when the factory data cannot be used.
const char *factoryDataMissingText();

} // namespace Window_Menus
