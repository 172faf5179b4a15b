// An OS file of 30,000 bytes sent through the OS update's sending window ("Start") to the
// simulated instrument over JACK on a link paced like a MIDI cable: the window sends it in
// pieces of 12 bytes on the instrument's port, which take 9.6 s on the wire. The time is what
// the user waits, from the first piece (the window's own 500 ms between "Start" and the first
// piece are left out) until the instrument has the whole file; the counters give the share of
// wire speed and the program's own work (the processor time of the user-interface thread from
// "Start" on: the send queue's turns, the bar and its paints) as a share of the wire time
// (PacedTransfer.h). A file that does not arrive whole fails the run.
#include "core/app/Session.h"
#include <benchmark/benchmark.h>

#include "core/midi/TimerService.h"
#include "BenchMain.h"
#include "ToldTexts.h"

#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "InstrumentOverJack.h"
#include "PacedTransfer.h"
#include "ThreadCpu.h"
#include "support/WhenModalShown.h"

#include "core/midi/MidiSenders.h"
#include "core/midi/PacedSendQueue.h"
#include "tools/M_UP.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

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

void BM_OsUpdate(benchmark::State &state)
{
    InstrumentOverJack rig(true);
    if (!rig.error().isEmpty()) {
        state.SkipWithError(qPrintable(rig.error()));
        return;
    }
    const ToldTexts told;
    const QByteArray data = osFile(30000);
    // Twice the file's wire time: longer means the file was not sent whole.
    const int patienceMs = int(2 * WireClock::wireNanos(data.size()) / 1000000);
    for (auto _ : state) {
        rig.sim.clearReceived();
        session().osUpdate.SYSEXSTR = data;
        PacedTransfer figures;
        QElapsedTimer wall;
        qint64 cpuBefore = 0;
        bool arrived = false;
        WhenModalShown<M_UP> shown;
        shown.arm([&](M_UP &w) {
            wall.start();
            cpuBefore = threadCpuNs();
            w.StartCom->click();
            // The user watches until the instrument has the file, then closes the window.
            auto *look = new QTimer(&w);
            QObject::connect(look, &QTimer::timeout, &w, [&, look] {
                arrived = rig.sim.received().join() == data;
                if (!arrived && wall.elapsed() < M_UP::StartDelay + patienceMs)
                    return;
                look->stop();
                figures.programNs = threadCpuNs() - cpuBefore;
                figures.wallNs = wall.nsecsElapsed() - qint64(M_UP::StartDelay) * 1000000;
                w.PushButton1->click();
            });
            look->start(20);
        });
        M_UP::ShowModal(TimerService::qt());
        shown.disarm();
        MIDI_Module::pacedQueue().clear();
        if (!arrived || !told.texts.isEmpty()) {
            state.SkipWithError(told.texts.isEmpty() ? "the instrument did not receive the file whole" : qPrintable(told.texts.join(QLatin1Char(' '))));
            break;
        }
        figures.wireBytes = data.size();
        figures.report(state, "OS update, 30,000 bytes");
    }
}

} // namespace

// A run is ten seconds on the wire: one is enough.
BENCHMARK(BM_OsUpdate)->UseManualTime()->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}

#else

static void BM_OsUpdate(benchmark::State &state) { state.SkipWithError("built without the simulated instrument"); }
BENCHMARK(BM_OsUpdate);

BENCHMARK_MAIN();

#endif
