/*
 * Storage for the morph steps, one program per slot.
 */
#include "generator/MorpherModule.h"

namespace MorpherModule {

std::array<V2_program, MorpherSlots> Morphers;

} // namespace MorpherModule
