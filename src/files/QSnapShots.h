#pragma once

#include "model/V2_program.h"

#include <vector>

// The snapshot list: copies of programs put aside while editing. The snapshots are the
// entries 0 to SnapPrgCount - 1, in the order they were added; each owns its own image.
namespace QSnapShots {

extern std::vector<V2_program> SnapPrg;
extern qsizetype SnapPrgCount;

// Appends a copy of the program's image as the last snapshot. The first addition of a run
// reads the snapshot file first, so its snapshots come before the new one. Marks the list
// as changed.
void AddSnapShot(const V2_program &program);

} // namespace QSnapShots
