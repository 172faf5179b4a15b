/*
 * Keeps the session's snapshot list: AddSnapShot appends a copy, reading the snapshot file first
 * on first use, and isValidSnapshot checks an index before a snapshot is used.
 */
#include "core/files/QSnapShots.h"

#include "core/app/Session.h"
#include "core/files/FileServices.h"
#include "core/files/ZUZ_FileL_Module_Snapshots.h"

#include <utility>

namespace QSnapShots {

void AddSnapShot(const V2_program &program)
{
    if (!session().snapshots.SnapShots_PreLoaded)
        ZUZ_FileL_Module::PreLoad_SnapShots();
    // The program may itself be a snapshot, which growing the list can move: copy it first.
    V2_program copy;
    copy.CopyFrom(program);
    const qsizetype index = session().snapshots.SnapPrgCount;
    // Resizing to index + 1 puts the new entry at SnapPrgCount and drops any entries the vector
    // held beyond the count.
    session().snapshots.SnapPrg.resize(size_t(index) + 1);
    session().snapshots.SnapPrg[size_t(index)] = std::move(copy);
    FileServices::snapshotAdded(index);
    // The count grows only after snapshotAdded(index) returns.
    session().snapshots.SnapPrgCount = index + 1;
    session().snapshots.SnapShots_Modified = true;
}

bool isValidSnapshot(qint64 index)
{
    const Snapshots &list = session().snapshots;
    // Both the count and the vector's size bound the index, since they are kept apart; OK()
    // decides whether the image is whole.
    return index >= 0 && index < list.SnapPrgCount && index < qint64(list.SnapPrg.size())
        && list.SnapPrg[size_t(index)].OK();
}

} // namespace QSnapShots
