#pragma once

#include <QString>

#include <memory>

class SingleShotTimer;
class V2_program;

// The exchange of two programs of the bank store: the two slots chosen for the next exchange
// (the first and the second source), whether an exchange can be made, the text of the menu entry
// that offers it, and the exchange itself, which writes both slots to the instrument. The
// functions work on the exchange of the session in use (session().exchange).
namespace Bank_Module {

// The exchange's state, held by the program's Session.
struct Exchange
{
    Exchange();
    ~Exchange();
    Exchange(const Exchange &) = delete;
    Exchange &operator=(const Exchange &) = delete;

    // The two sources (bank 0-7, program 0-127). A source counts as set when neither value is
    // negative; after every exchange all four are -1.
    int Exch_Bn_A = -1;
    int Exch_Pr_A = 0;
    int Exch_Bn_B = -1;
    int Exch_Pr_B = 0;

    // Copies of the two programs made by the last exchange.
    std::unique_ptr<V2_program> EXCH_PROG_A;
    std::unique_ptr<V2_program> EXCH_PROG_B;

    // Set after the bank lists swap two programs and write both to the instrument. While set,
    // the next received SysEx message is dropped (and the flag cleared): it is the instrument's
    // echo of the swap. The exchange timer clears it 500 ms after the swap when no message came.
    bool EXCH_ENA = false;

    // The banks panel's exchange timer (its action clears EXCH_ENA), set by the panel while it
    // lives; without one the guard stays until the next SysEx message.
    SingleShotTimer *exchangeTimer = nullptr;
};

// The picker grids' program drag, held by the program's Session.
struct PickerDrag
{
    // A program drag started from a picker grid since the last mouse press in one.
    bool dragprg_OBJ = false;
};
// The running session's (session().pickerDrag).
bool &dragprg_OBJ();

// How long after an exchange a received SysEx message is still taken for its echo.
inline constexpr int ExchangeEchoMs = 500;

void Exchange_SetSource_A(int bank, int program);
void Exchange_SetSource_B(int bank, int program);

// Both sources set, inside the bank store, and on two different slots. Both on one slot
// also lowers EXCH_ENA.
bool is_Exchange_Ready();
// "Exchange " + first name + " <-> " + second name (names trimmed); empty when not ready.
QString ExchangeTwoProgNames();
// When ready: swaps the two slots' images in the store, arms EXCH_ENA and the exchange timer
// (ExchangeEchoMs), writes the first source's program to the second slot and then the second's
// to the first (two program dumps, the second slot's first), and clears both sources.
// Otherwise nothing.
void Exchange_Execute();

} // namespace Bank_Module
