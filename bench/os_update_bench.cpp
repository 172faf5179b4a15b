// An OS file of 30,000 bytes sent to the simulated instrument over JACK as the OS update sends
// it (pieces of 12 bytes on the instrument's port). The figure is the program's own work per
// piece: one turn of the send queue that takes the piece, hands it to the port and reports it
// to the sending window's watch. The 1 ms pauses between pieces are the queue's timer and are
// kept out: the benchmark turns the queue itself, piece after piece, and times only the turns.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "InstrumentOverJack.h"

#include "midi/MidiSenders.h"
#include "midi/PacedSendQueue.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace {

QByteArray osFile(int bytes)
{
    QByteArray data;
    while (data.size() < bytes) {
        QByteArray m(120, '\0');
        m[0] = char(0xF0);
        m[1] = 0x01;
        m[2] = 0x2F;
        m[3] = 0x7F;
        for (int i = 4; i < 119; ++i)
            m[i] = char((data.size() + i) % 0x80);
        m[119] = char(0xF7);
        data += m;
    }
    return data.left(bytes);
}

void BM_OsUpdatePiece(benchmark::State &state)
{
    InstrumentOverJack rig;
    if (!rig.error().isEmpty()) {
        state.SkipWithError(qPrintable(rig.error()));
        return;
    }
    const QByteArray data = osFile(30000);
    PacedSendQueue &queue = MIDI_Module::pacedQueue();
    int runs = 0;
    for (auto _ : state) {
        int sent = 0;
        int total = 0;
        bool failed = false;
        PacedSendWatch watch;
        watch.sent = [&](int n, int of) {
            sent = n;
            total = of;
        };
        watch.failed = [&] { failed = true; };
        rig.sim.clearReceived();
        const int eventsBefore = rig.sim.eventCount();
        qint64 busyNs = 0;
        QElapsedTimer turn;
        turn.start();
        MIDI_Module::Send_sysex_os(data, std::move(watch)); // the first piece leaves here
        busyNs += turn.nsecsElapsed();
        while (queue.pendingPackets() > 0 && !failed) {
            QThread::usleep(1000); // the pause after a piece, as the queue's timer keeps it
            turn.restart();
            queue.tick();
            busyNs += turn.nsecsElapsed();
        }
        queue.clear();
        if (failed || total == 0 || sent != total) {
            state.SkipWithError("a piece did not leave");
            break;
        }
        // The instrument has it all before the next run starts.
        for (int waited = 0; waited < 20000 && rig.sim.eventCount() - eventsBefore < total; waited += 5) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
        if (rig.sim.eventCount() - eventsBefore != total || rig.sim.received().join() != data) {
            state.SkipWithError("the instrument did not receive the file whole");
            break;
        }
        const double ms = double(busyNs) / 1e6 / total;
        state.SetIterationTime(ms / 1e3);
        ++runs;
    }
    if (runs > 0)
        state.counters["target_ms"] = 0.05;
}

} // namespace

BENCHMARK(BM_OsUpdatePiece)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}

#else

static void BM_OsUpdatePiece(benchmark::State &state) { state.SkipWithError("built without the simulated instrument"); }
BENCHMARK(BM_OsUpdatePiece);

BENCHMARK_MAIN();

#endif
