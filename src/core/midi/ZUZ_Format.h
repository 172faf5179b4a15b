#pragma once

#include "core/app/Declaration_Module.h"

#include <QByteArray>
#include <QList>

class V2_program;

// The program dumps of whole banks, built for bank files and exports.
namespace ZUZ_Format {

struct BankDumps
{
    // The program dumps (2346 bytes each) in the order they were added; reset by each bank build.
    QList<QByteArray> Q_BANK_SYX;
};

// Appends the program's dump for that bank slot to Q_BANK_SYX. A program whose image is not
// 2048 bytes is refused: nothing is appended, the user is told, and false is returned.
bool Format_Program_Set(const V2_program &program, int bank, int programNumber);

// With reset, Q_BANK_SYX is emptied first; then the dumps of programs[bank][0..127] are
// appended in order. Damaged programs are left out and reported once for the whole bank;
// false when any was left out (or the bank is outside the store).
using BankStore = Declaration_Module::BankStore;
bool Format_Program_Bank(const BankStore &programs, int bank, bool reset);

} // namespace ZUZ_Format
