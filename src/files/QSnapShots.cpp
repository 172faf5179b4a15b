#include "files/QSnapShots.h"

#include "files/FileServices.h"
#include "files/ZUZ_FileL_Module_Snapshots.h"

namespace QSnapShots {

std::vector<V2_program> SnapPrg;
qsizetype SnapPrgCount = 0;

void AddSnapShot(const V2_program &program)
{
    if (!ZUZ_FileL_Module::SnapShots_PreLoaded)
        ZUZ_FileL_Module::PreLoad_SnapShots();
    const qsizetype index = SnapPrgCount;
    SnapPrg.resize(size_t(index) + 1);
    SnapPrg[size_t(index)] = V2_program();
    SnapPrg[size_t(index)].CopyFrom(program);
    FileServices::snapshotAdded(index);
    SnapPrgCount = index + 1;
    ZUZ_FileL_Module::SnapShots_Modified = true;
}

} // namespace QSnapShots
