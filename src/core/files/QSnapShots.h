#pragma once

#include "core/model/V2_program.h"

#include <vector>

// The snapshot list: copies of programs put aside while editing. The snapshots are the
// entries 0 to SnapPrgCount - 1, in the order they were added; each owns its own image.
namespace QSnapShots {

struct Snapshots
{
    std::vector<V2_program> SnapPrg;
    qsizetype SnapPrgCount = 0;
    // True once the snapshot file has been read this run.
    bool SnapShots_PreLoaded = false;
    // True after every addition to the list; false again once the file has been read. The file
    // is written at quit only when it is true.
    bool SnapShots_Modified = false;
    // True when a damaged snapshot file could not be moved aside: it is then never written over.
    bool SnapShots_FileHeld = false;
};

// Appends a copy of the program's image as the last snapshot. The first addition of a run
// reads the snapshot file first, so its snapshots come before the new one. Marks the list
// as changed.
void AddSnapShot(const V2_program &program);

// True when index names a snapshot with a whole program image.
bool isValidSnapshot(qint64 index);

} // namespace QSnapShots
