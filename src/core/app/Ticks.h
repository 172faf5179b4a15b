#pragma once

#include <QtGlobal>

#include <functional>

// The tick counter: time in sixtieths of a second on a monotonic clock.
namespace Ticks {

qint64 now();

// Tests replace the clock with one they control; an empty function restores the real one.
void setSource(std::function<qint64()> source);

} // namespace Ticks
