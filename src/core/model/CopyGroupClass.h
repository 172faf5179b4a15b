#pragma once

#include <QList>
#include <QtGlobal>

#include <array>
#include <memory>

// The copied values of one parameter group, in ascending order of their parameter index.
class CopyGroupClass
{
public:
    QList<qint64> Par;

    void MakeCopy(const QList<qint64> &values);
};

namespace V2_FunctionsModule {

inline constexpr int GroupCopySlots = 21;

// The group clipboard of the running session (session().clipboards): slot g holds the last
// copy of group g, or nothing before the first.
std::array<std::unique_ptr<CopyGroupClass>, GroupCopySlots> &GroupCopy();

} // namespace V2_FunctionsModule
