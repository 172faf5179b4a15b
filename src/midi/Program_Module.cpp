/*
 * Defines the current bank slot, starting at bank 0, program 0.
 */
#include "midi/Program_Module.h"

namespace Program_Module {

int Cur_SBn = 0;
int Cur_SPr = 0;

} // namespace Program_Module
