#pragma once

// The current bank slot: set from a received bank select and program change, from a program
// dump received outside a bank receive, and by program selection in the bank lists.
namespace Program_Module {

struct CurrentSlot
{
    int Cur_SBn = 0; // bank 0-7
    int Cur_SPr = 0; // program 0-127
};

} // namespace Program_Module
