// Receiving one bank (128 request/dump pairs) and all four user banks (512) from the simulated
// instrument through the Receive window, at its shortest delay, over JACK on a link paced like
// a MIDI cable: each dump takes some 750 ms on the wire. The time is what the user waits, from
// the command until the window has closed; the counters give the share of wire speed (the wire
// time of every request and dump over that wait) and the program's own work (the processor
// time of the user-interface thread meanwhile: the window, each received message, each request
// sent, the status line, the bar and the paints they cause) as a share of the wire time. A
// program that did not arrive whole fails the run.
#include <benchmark/benchmark.h>

#include "core/midi/TimerService.h"
#include "BenchMain.h"

#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "InstrumentOverJack.h"
#include "PacedTransfer.h"
#include "ThreadCpu.h"
#include "support/WhenModalShown.h"
#include "controls/SkinFonts.h"
#include "core/model/ProgramLayout.h"

#include "controls/MesQ.h"
#include "app/AppStyle.h"
#include "core/app/Declaration_Module.h"
#include "banks/M_REC.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/Program_Module_Dumps.h"
#include "core/midi/Ver2Sysex.h"
#include "core/midi/ZUZ_MIDI_Module_Requests.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace {

// Receives the banks [firstBank, lastBank] through the Receive window (kind 1: U1, 11: U1-U4)
// at its shortest delay.
void receiveThroughWindow(benchmark::State &state, int kind, int firstBank, int lastBank)
{
    // The program's style and fonts, as its start installs them before any window opens.
    static const bool started = [] {
        AppStyle::install();
        return SkinFonts::RegisterEmbeddedFonts();
    }();
    static_cast<void>(started);
    InstrumentOverJack rig(true);
    if (!rig.error().isEmpty()) {
        state.SkipWithError(qPrintable(rig.error()));
        return;
    }
    Ver2Simulator &sim = rig.sim;
    qint64 dumpBytes = 0;
    for (int b = firstBank; b <= lastBank; ++b) {
        for (int p = 0; p < 128; ++p) {
            QByteArray image(ProgramLayout::ImageSize, '\0');
            for (int i = 0; i < 2046; ++i)
                image[i] = char((i * 7 + b * 128 + p) & 0xFF);
            // Each layer has a name of printable characters, as the instrument's programs do;
            // the status line shows layer A's.
            for (const int at : {ProgramLayout::NameA, ProgramLayout::NameB}) {
                const QByteArray name = QStringLiteral("Bench Sound %1-%2").arg(b + 1).arg(p, 3, 10, QLatin1Char('0'))
                                            .toLatin1()
                                            .leftJustified(ProgramLayout::NameLength, ' ');
                image.replace(at, ProgramLayout::NameLength, name);
            }
            sim.setProgram(b, p, image);
            dumpBytes += Ver2Sysex::programDump(b, p, image).size();
        }
    }

    const int programs = (lastBank - firstBank + 1) * 128;
    bool timedOut = false;
    // The user sets the shortest delay and presses "Start". A receive that takes twice its
    // wire time and half a minute more has stalled.
    const int patienceMs = int(2 * WireClock::wireNanos(dumpBytes) / 1000000) + 30000;
    WhenModalShown<M_REC> shown;
    shown.arm([&timedOut, patienceMs](M_REC &w) {
        w.HScroll1->setValue(1);
        w.StartCom->click();
        QTimer::singleShot(patienceMs, &w, [&w, &timedOut] {
            timedOut = true;
            w.close();
        });
    });
    // A time-out question is answered Cancel: the receive then counts as failed.
    bool asked = false;
    ZZZZZ::setMOKBoxHook([&asked](MesQ &box) {
        asked = true;
        box.cmdOK(0)->click();
    });

    for (auto _ : state) {
        for (int b = firstBank; b <= lastBank; ++b)
            for (int p = 0; p < 128; ++p)
                Declaration_Module::V2_PROG()[size_t(b)][size_t(p)].SetData(QByteArray());
        sim.clearReceived();
        PacedTransfer figures;
        QElapsedTimer wall;
        wall.start();
        const qint64 cpuBefore = threadCpuNs();
        M_REC::ShowMe(kind, TimerService::qt());
        figures.programNs = threadCpuNs() - cpuBefore;
        figures.wallNs = wall.nsecsElapsed();
        if (timedOut || asked) {
            state.SkipWithError("the receive did not complete");
            break;
        }
        int missed = 0;
        for (int b = firstBank; b <= lastBank; ++b)
            for (int p = 0; p < 128; ++p)
                missed += Declaration_Module::V2_PROG()[size_t(b)][size_t(p)].image() != sim.program(b, p);
        if (missed > 0) {
            state.SkipWithError(qPrintable(QStringLiteral("%1 of %2 programs did not arrive").arg(missed).arg(programs)));
            break;
        }
        figures.wireBytes = dumpBytes;
        for (const QByteArray &request : sim.received())
            figures.wireBytes += request.size();
        figures.report(state, kind == 1 ? "receive U1" : "receive U1-U4");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * programs);

    ZZZZZ::setMOKBoxHook({});
}

// One bank, 128 request/dump pairs.
void BM_ReceiveBankThroughWindow(benchmark::State &state)
{
    receiveThroughWindow(state, 1, 0, 0);
}

// All four user banks, 512 pairs.
void BM_ReceiveAllUserBanks(benchmark::State &state)
{
    receiveThroughWindow(state, MIDI_Module::ReceiveAllUser, 0, 3);
}

} // namespace

// Each run is minutes on the wire: one is enough.
BENCHMARK(BM_ReceiveBankThroughWindow)->UseManualTime()->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceiveAllUserBanks)->UseManualTime()->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}

#else

// Built without the simulated instrument: nothing to measure.
static void BM_ReceiveAllUserBanks(benchmark::State &state) { state.SkipWithError("built without the simulated instrument"); }
BENCHMARK(BM_ReceiveAllUserBanks);
static void BM_ReceiveBankThroughWindow(benchmark::State &state) { state.SkipWithError("built without the simulated instrument"); }
BENCHMARK(BM_ReceiveBankThroughWindow);

BENCHMARK_MAIN();

#endif
