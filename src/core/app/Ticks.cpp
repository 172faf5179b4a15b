#include "core/app/Ticks.h"

#include <QElapsedTimer>

#include "core/app/Session.h"

namespace Ticks {
namespace {
Source &source()
{
    return session().ticks;
}
} // namespace

qint64 now()
{
    if (source())
        return source()();
    // Counted from the clock's reference (boot for the monotonic clock), so a first click
    // right after start is never taken for the second half of a double click.
    QElapsedTimer timer;
    timer.start();
    return timer.msecsSinceReference() * 60 / 1000;
}

void setSource(Source s)
{
    source() = std::move(s);
}

} // namespace Ticks
