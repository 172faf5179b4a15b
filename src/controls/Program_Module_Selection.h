#pragma once

// Program selection: one bank slot becomes the current program, the one selected row of the
// banks panel's eight lists, and the instrument is told (bank select, program change and the
// program request, whose reply loads the program into that slot and the edit buffer).
namespace Program_Module {

// Bank 0-7, program 0-127; program -1 selects nothing. A bank or program outside those
// changes nothing and sends nothing. While Declarations::GONOT is set the selection changes
// but nothing is sent. The selected row is scrolled into view.
void SelectBankProgram(int bank, int program);

} // namespace Program_Module
