#pragma once

#include <QtGlobal>

#include <functional>

// The tick counter: time in sixtieths of a second on a monotonic clock.
namespace Ticks {

qint64 now();

// A clock in place of the real one (session().ticks; empty for the real one).
using Source = std::function<qint64()>;

// Tests replace the clock with one they control; an empty function restores the real one.
void setSource(Source source);

} // namespace Ticks
