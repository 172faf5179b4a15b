#pragma once

// The figures of a transfer between the program and the simulated instrument on a link paced
// like a MIDI cable (InstrumentOverJack(true)): the bytes that crossed take their wire time at
// 31,250 baud; the share of wire speed is that time over the time the user waited for the
// transfer, and the program's work is the processor time of its user-interface thread over
// the wire time. Targets (scripts/bench.sh): a share of at least 95%, work of at most 2%.
#include <benchmark/benchmark.h>

#include "core/midi/WireClock.h"

#include <QtGlobal>

#include <cstdio>

struct PacedTransfer
{
    qint64 wireBytes = 0; // both ways
    qint64 wallNs = 0;    // what the user waited
    qint64 programNs = 0; // the user-interface thread's processor time meanwhile

    double wireMs() const { return double(WireClock::wireNanos(wireBytes)) / 1e6; }
    double sharePercent() const { return wallNs > 0 ? 100.0 * double(WireClock::wireNanos(wireBytes)) / double(wallNs) : 0; }
    double programPercentOfWire() const
    {
        return wireBytes > 0 ? 100.0 * double(programNs) / double(WireClock::wireNanos(wireBytes)) : 0;
    }

    // The run's time is the wait; its counters the share and the work. The share is printed too.
    void report(benchmark::State &state, const char *what) const
    {
        state.SetIterationTime(double(wallNs) / 1e9);
        state.counters["wire_share_percent"] = sharePercent();
        state.counters["program_percent_of_wire"] = programPercentOfWire();
        state.counters["wire_ms"] = wireMs();
        state.counters["program_ms"] = double(programNs) / 1e6;
        std::fprintf(stderr, "%s: %.1f%% of wire speed (%.0f ms on the wire, %.0f ms waited), program %.2f%% of the wire time\n",
                     what, sharePercent(), wireMs(), double(wallNs) / 1e6, programPercentOfWire());
    }
};
