#include "files/QSnapShots.h"

#include "files/FileServices.h"
#include "files/ZUZ_FileL_Module_Snapshots.h"

#include <utility>

namespace QSnapShots {

std::vector<V2_program> SnapPrg;
qsizetype SnapPrgCount = 0;

void AddSnapShot(const V2_program &program)
{
    if (!ZUZ_FileL_Module::SnapShots_PreLoaded)
        ZUZ_FileL_Module::PreLoad_SnapShots();
    // The program may itself be a snapshot, which growing the list can move: copy it first.
    V2_program copy;
    copy.CopyFrom(program);
    const qsizetype index = SnapPrgCount;
    SnapPrg.resize(size_t(index) + 1);
    SnapPrg[size_t(index)] = std::move(copy);
    FileServices::snapshotAdded(index);
    SnapPrgCount = index + 1;
    ZUZ_FileL_Module::SnapShots_Modified = true;
}

} // namespace QSnapShots
