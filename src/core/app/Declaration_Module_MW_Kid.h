#pragma once

#include <array>

#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"

namespace Declaration_Module {

// The genetics offspring: breeding fills entries 0-127 (128 is never written); every entry
// starts without an image.
inline constexpr int KidSlots = ProgramLayout::ProgramsPerBank + 1;
using Kids = std::array<V2_program, KidSlots>;
// The running session's offspring (session().kids).
Kids &MW_Kid();

} // namespace Declaration_Module
