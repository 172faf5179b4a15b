#pragma once

// The current bank slot: set from a received bank select and program change, from a program
// dump received outside a bank receive, and by program selection in the bank lists.
namespace Program_Module {

extern int Cur_SBn; // bank 0-7
extern int Cur_SPr; // program 0-127

} // namespace Program_Module
