#pragma once

#include <QtGlobal>

#include <time.h>

// The processor time the calling thread has used, in nanoseconds. Timed around a run on the
// user-interface thread it holds all of the program's own work there (handlers, timers, the
// paints they cause, received messages) and none of the waits between.
inline qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}
