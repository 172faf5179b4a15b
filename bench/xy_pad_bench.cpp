// The X-Y pad dragged at 1,000 events a second for one second, over all four axes ("Sweet
// Point": four different parameters), to the simulated instrument over JACK through the real
// backend. The figure is the work per drag: the processor time of the user-interface thread
// over the second (the drags, the paced steps the wire gate runs, the sends and the pad's
// paints) divided by the drags; the waits between drags are sleeps and use none. Beside it:
// the bytes the instrument received per second of wire (at most 3,125, the MIDI wire's rate),
// how long after the last drag its position left for the port (at most 20 ms) and arrived.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "InstrumentOverJack.h"
#include "ThreadCpu.h"

#include "core/midi/MidiSenders.h"
#include "core/midi/WireClock.h"
#include "core/app/Declaration_Module.h"
#include "core/model/Ver_2_Module.h"
#include "core/model/newUpdateModule.h"
#include "controls/PadControl.h"
#include "controls/PadPresetClass.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

#include <cmath>

namespace {

constexpr int Drags = 1000;

void BM_PadDragFlood(benchmark::State &state)
{
    InstrumentOverJack rig;
    if (!rig.error().isEmpty()) {
        state.SkipWithError(qPrintable(rig.error()));
        return;
    }
    Ver2Simulator &sim = rig.sim;
    Ver_2_Module::Load_X6_Parameters();
    newUpdateModule::UNDO_PARAM() = UndoClass();
    newUpdateModule::UNDO_PARAM().Constructor();
    Declaration_Module::EVL_EDIT().SetData(QByteArray(2048, '\0'));
    PadControl pad;
    pad.show();
    pad.Set_Preset(3); // "Sweet Point": A-X, B-X, A-Y and B-Y on four parameters
    const qint64 nXA = pad.PadPC().Par_Pad_XA();
    const qint64 nYB = pad.PadPC().Par_Pad_YB() + 1024;
    // The port layer's connection carries data only once it joined the graph.
    for (int tries = 0; tries < 200 && sim.eventCount() == 0; ++tries) {
        MIDI_Module::Send_CC(0xB0, 0x79, 0x00);
        QThread::msleep(10);
        QCoreApplication::processEvents();
    }

    double cpuPerDragUs = 0, bytesPerS = 0, leaveMs = 0, arrivalMs = 0;
    int iterations = 0;
    for (auto _ : state) {
        sim.setEditBuffer(QByteArray(2048, '\0'));
        QThread::msleep(50);
        QCoreApplication::processEvents();
        sim.clearReceived();
        pad.P_A_D_Mouse_Down(0, 0);
        QElapsedTimer wall;
        wall.start();
        const qint64 cpuBefore = threadCpuNs();
        int x = 0, y = 0;
        for (int k = 0; k < Drags; ++k) {
            const qint64 due = qint64(k) * 1'000'000;
            const qint64 left = due - wall.nsecsElapsed();
            if (left > 0)
                QThread::usleep(quint64(left / 1000));
            QCoreApplication::processEvents();
            // A circle around the pad's centre, one turn in 250 ms.
            const double angle = 2.0 * M_PI * k / 250.0;
            x = 85 + int(std::lround(80.0 * std::cos(angle)));
            y = 85 + int(std::lround(80.0 * std::sin(angle)));
            pad.P_A_D_Mouse_Drag(x, y);
        }
        const qint64 lastDragNs = wall.nsecsElapsed();
        while (pad.gate().hasPending()) {
            QThread::usleep(100);
            QCoreApplication::processEvents();
        }
        const qint64 leftNs = wall.nsecsElapsed();
        const qint64 cpuNs = threadCpuNs() - cpuBefore;
        pad.P_A_D_Mouse_Up(x, y);
        // The last position: A-X and B-Y of the last drag in the instrument's edit buffer.
        const quint8 wantXA = quint8(PadControl::axisValue(x, Ver_2_Module::ParV[size_t(nXA)]->Max));
        const quint8 wantYB = quint8(PadControl::axisValue(170 - y, Ver_2_Module::ParV[size_t(nYB)]->Max));
        qint64 arrivedNs = -1;
        while (wall.nsecsElapsed() - leftNs < 5'000'000'000LL) {
            const QByteArray e = sim.editBuffer();
            if (quint8(e.at(nXA)) == wantXA && quint8(e.at(nYB)) == wantYB) {
                arrivedNs = wall.nsecsElapsed();
                break;
            }
            QThread::usleep(100);
        }
        if (arrivedNs < 0) {
            state.SkipWithError("the last position did not reach the instrument");
            break;
        }
        const QList<QByteArray> received = sim.received();
        const QList<qint64> at = sim.receivedAtUs();
        if (received.size() < 8 || at.size() != received.size()) {
            state.SkipWithError("the instrument received no pad steps");
            break;
        }
        qint64 bytes = 0;
        for (const QByteArray &m : received)
            bytes += m.size();
        // From the first byte's arrival to the end of the last step on the wire.
        const double spanS = double(at.last() - at.first()) / 1e6 + double(WireClock::wireNanos(48)) / 1e9;
        bytesPerS += double(bytes) / spanS;
        cpuPerDragUs += double(cpuNs) / 1e3 / Drags;
        leaveMs += double(leftNs - lastDragNs) / 1e6;
        arrivalMs += double(arrivedNs - lastDragNs) / 1e6;
        state.SetIterationTime(double(cpuNs) / 1e9 / Drags);
        ++iterations;
    }
    if (iterations > 0) {
        state.counters["cpu_us_per_drag"] = cpuPerDragUs / iterations;
        state.counters["bytes_per_s"] = bytesPerS / iterations;
        state.counters["last_leave_ms"] = leaveMs / iterations;
        state.counters["last_arrival_ms"] = arrivalMs / iterations;
    }
}

} // namespace

BENCHMARK(BM_PadDragFlood)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}

#else

static void BM_PadDragFlood(benchmark::State &state) { state.SkipWithError("built without the simulated instrument"); }
BENCHMARK(BM_PadDragFlood);

BENCHMARK_MAIN();

#endif
