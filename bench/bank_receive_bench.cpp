// Receiving one bank (128 request/dump pairs) and all four user banks (512) from the simulated
// instrument over JACK through the Receive window, at its shortest delay. The figure is the
// time the program itself spends per program: the processor time of the user-interface thread
// from the command until the window has closed (the window, each received message: assembly,
// routing, unpacking, storing, moving the receive on; each request sent; the status line, the
// bar and the paints they cause), over the number of programs. The window's delay and the wait
// for the instrument's answer use no processor time and are left out; the wall time per
// program is shown beside it.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "InstrumentOverJack.h"
#include "ThreadCpu.h"
#include "controls/SkinFonts.h"
#include "model/ProgramLayout.h"

#include "app/MesQ.h"
#include "app/AppStyle.h"
#include "app/core/Declaration_Module.h"
#include "banks/M_REC.h"
#include "midi/MIDI_Module_Receive.h"
#include "midi/Program_Module_Dumps.h"
#include "midi/ZUZ_MIDI_Module_Requests.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace {

constexpr int Pairs = 512;

// Receives `pairs` programs through the Receive window (kind 1: U1, 11: U1-U4) at its
// shortest delay.
void receiveThroughWindow(benchmark::State &state, int kind, int pairs, int lastBank)
{
    // The program's style and fonts, as its start installs them before any window opens.
    static const bool started = [] {
        AppStyle::install();
        return SkinFonts::RegisterEmbeddedFonts();
    }();
    static_cast<void>(started);
    InstrumentOverJack rig;
    if (!rig.error().isEmpty()) {
        state.SkipWithError(qPrintable(rig.error()));
        return;
    }
    Ver2Simulator &sim = rig.sim;
    for (int b = 0; b < 4; ++b) {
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
        }
    }
    ZUZ_MIDI_Module::installDumpHandlers();

    bool timedOut = false;
    // The user sets the shortest delay and presses "Start".
    M_REC::setShownHook([&timedOut](M_REC &w) {
        w.HScroll1->setValue(1);
        w.StartCom->click();
        QTimer::singleShot(120000, &w, [&w, &timedOut] {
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

    double programPerProgramMs = 0;
    double wallPerProgramMs = 0;
    int iterations = 0;
    for (auto _ : state) {
        Declaration_Module::V2_PROG[size_t(lastBank)][127].SetData(QByteArray());
        QElapsedTimer wall;
        wall.start();
        const qint64 cpuBefore = threadCpuNs();
        M_REC::ShowMe(kind);
        const qint64 programNs = threadCpuNs() - cpuBefore;
        if (timedOut || asked) {
            state.SkipWithError("the receive did not complete");
            break;
        }
        if (Declaration_Module::V2_PROG[size_t(lastBank)][127].image() != sim.program(lastBank, 127)) {
            state.SkipWithError("the last bank does not match the instrument");
            break;
        }
        state.SetIterationTime(double(programNs) / 1e9);
        programPerProgramMs += double(programNs) / 1e6 / pairs;
        wallPerProgramMs += double(wall.nsecsElapsed()) / 1e6 / pairs;
        ++iterations;
    }
    if (iterations > 0) {
        state.counters["program_ms_per_program"] = programPerProgramMs / iterations;
        state.counters["wall_ms_per_program"] = wallPerProgramMs / iterations;
    }
    state.SetItemsProcessed(int64_t(iterations) * pairs);

    M_REC::setShownHook({});
    ZZZZZ::setMOKBoxHook({});
}

// One bank, 128 request/dump pairs.
void BM_ReceiveBankThroughWindow(benchmark::State &state)
{
    receiveThroughWindow(state, 1, 128, 0);
}

// All four user banks, 512 pairs.
void BM_ReceiveAllUserBanks(benchmark::State &state)
{
    receiveThroughWindow(state, MIDI_Module::ReceiveAllUser, Pairs, 3);
}

} // namespace

BENCHMARK(BM_ReceiveBankThroughWindow)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceiveAllUserBanks)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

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
