#pragma once

#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"

#include <QList>
#include <QString>

#include <array>

class TimerService;

// A staging bank: 128 programs, the bank number of its position in Transmit_Support::S5_Bank,
// and the state of its transmission into an instrument bank. Its send operations open the
// Transmit window (M_TRN), whose timers come from the TimerService they are handed, and return
// when that window has closed.
class BankClass
{
public:
    static constexpr int Programs = ProgramLayout::ProgramsPerBank;

    explicit BankClass(int bank);

    std::array<V2_program, Programs> PRG; // a program counts only when its image is 2048 bytes
    int bank_Index = 0;
    int send_To_Bank = 0; // instrument bank (0-7) the transmission writes into
    int INCR = 0;         // next program to write, 0-128
    int NumberOfProg = 0; // programs (dumps) the loaders put in
    bool Bank_OK = false; // a loader put at least one program in

    // Writes program INCR into slot INCR of send_To_Bank (editor and instrument) when it is
    // present, shows it in the window, arms the window's tick and moves on; past program 127
    // ends the bank instead.
    void Transmit_Prog();
    // "U 1 P 1" .. for this bank's number and the program.
    QString get_Prog_Format(int program) const;
    // Kind 0: this bank into instrument bank dest.
    void Send_Bank(int dest, bool autostart, const TimerService &timers);
    // Called by the Transmit window: program 0 goes out at once, then the tick is armed.
    void Transmit_Start(int dest);
    // Called after the last program: the window's end-of-bank timer.
    void Transmit_End();
    // Kind 4: the staging banks of sources into the instrument banks of dests, paired by position.
    void Send_Selected(const QList<int> &sources, const QList<int> &dests, bool autostart, const TimerService &timers);
    // Kind 3: staging banks 0-7 as they stand.
    void Send_Banks_ALL(bool autostart, const TimerService &timers);
    // The editor's bank of this number into the staging bank, then Send_Bank.
    void Write_Bank(int dest, bool autostart, const TimerService &timers);
    // The editor's U1-U4 (kind 1), F1-F4 (kind 2), all eight (kind 3) copied and sent.
    void Write_Banks_USER(bool autostart, const TimerService &timers);
    void Write_Banks_FACTORY(bool autostart, const TimerService &timers);
    void Write_Banks_ALL(bool autostart, const TimerService &timers);
    // The phantom store's shown bank (its programs 0-127, a program without an image left out)
    // into staging bank `bank`, sent into instrument bank `bank`.
    void Write_Bank_Phantom(int bank, const std::array<V2_program, Programs> &shown, bool autostart,
                            const TimerService &timers);

    // The staging bank at position bank (this one when bank is bank_Index, else a new one put
    // there) gets copies of the editor's bank bank.
    void CopyFromBank(int bank);
};
