/*
 * Fills a group's copy with a list of values and gives access to the running session's group
 * clipboard slots.
 */
#include "core/model/CopyGroupClass.h"

#include "core/app/Session.h"

namespace V2_FunctionsModule {

std::array<std::unique_ptr<CopyGroupClass>, GroupCopySlots> &GroupCopy() { return session().clipboards.GroupCopy; }

} // namespace V2_FunctionsModule

void CopyGroupClass::MakeCopy(const QList<qint64> &values)
{
    Par.resize(values.size());
    for (qsizetype j = 0; j < values.size(); ++j)
        Par[j] = values[j];
}
