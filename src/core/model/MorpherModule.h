#pragma once

#include <array>

#include "core/model/V2_program.h"

// The morpher's steps: entries 0-100 hold the programs from A to B that the morpher's slider
// picks; 101-127 are never filled. Every entry starts without an image.
namespace MorpherModule {

inline constexpr int MorpherSlots = 128;
inline constexpr int MorphSteps = 101;
// The running session's steps.
std::array<V2_program, MorpherSlots> &Morphers();

} // namespace MorpherModule
