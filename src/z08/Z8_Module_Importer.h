#pragma once

#include "z08/Z8_Module.h"
#include "z08/Z8_program.h"

#include <QByteArray>
#include <QList>

#include <array>
#include <memory>

class ProgramSpool;

namespace Z8_Module {

// What the '08 importer holds for a run: its bank of '08 programs and the choices of its lists,
// the open window's lists, the last confirmed bank transmit and the spool of a move's
// dumps. The session owns it (made on the first use of a session); nothing here is saved.
struct Importer
{
    // The '08 bank: slot i is shown as program i + 1. Empty slots until the first factory load.
    std::array<std::unique_ptr<Z8_program>, Programs> Z8_PROG;
    // The messages of the latest split, message n at index n - 1.
    QList<QByteArray> Z8_SysexCol;
    int Cur_Z8_Prog = 0; // the '08 row selected last
    int Cur_V2_Bank = 0; // the Ver2 user bank shown beside it, 0-3
    int Cur_V2_Prog = 0; // the Ver2 row selected last
    ImporterLists *lists = nullptr; // the open window's lists (not owned), or none

    // The last confirmed '08 bank transmit: the backup of the 128 programs, their '08 dumps and
    // images in program order, and the bank it went to plus one (0 before the first).
    std::array<std::unique_ptr<Z8_program>, Programs> Z8_BCK_PROG;
    QList<QByteArray> Z8_Q_BANK_SYX;
    QList<QByteArray> Z8_Q_BANK_PRG;
    int Z8_Receive_TYPE = 0;

    // Made by the first move (the move's code is not linked where only the loads are).
    std::shared_ptr<ProgramSpool> spool;
};

// The running session's importer, made on first use.
Importer &importer();

} // namespace Z8_Module
