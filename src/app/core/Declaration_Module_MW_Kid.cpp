#include "app/core/Declaration_Module_MW_Kid.h"

namespace Declaration_Module {

std::array<V2_program, KidSlots> MW_Kid;

} // namespace Declaration_Module
