// Transmitting one bank (128 programs) through the Transmit window to the simulated instrument
// over JACK, at the window's shortest interval (1 ms). The figure is the time the program
// itself spends per program: the processor time of the user-interface thread from the command
// until the window has closed (the window opening, and on every tick the write: dump built,
// bank store slot replaced, dump sent; the status line, the bar and the paints they cause),
// over 128. The waits between ticks use no processor time and are left out; the wall time per
// program is shown beside it.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "InstrumentOverJack.h"
#include "ThreadCpu.h"
#include "controls/SkinFonts.h"
#include "model/ProgramLayout.h"

#include "app/AppStyle.h"
#include "app/core/Declaration_Module.h"
#include "banks/BankClass.h"
#include "banks/M_TRN.h"
#include "banks/Transmit_Support.h"
#include "model/newUpdateModule.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSlider>
#include <QThread>

namespace {

constexpr int Programs = 128;

void BM_TransmitBank(benchmark::State &state)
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
    newUpdateModule::UNDO_PARAM = UndoClass();
    newUpdateModule::UNDO_PARAM.Constructor();
    for (int p = 0; p < Programs; ++p) {
        QByteArray image(ProgramLayout::ImageSize, '\0');
        for (int i = 0; i < 2046; ++i)
            image[i] = char((i * 5 + p) & 0x7F);
        Declaration_Module::V2_PROG[0][size_t(p)].SetData(image);
    }

    // The user sets the shortest interval and presses "Start".
    M_TRN::setShownHook([](M_TRN &w) {
        w.TM->setValue(1);
        w.StartCom->click();
    });

    double programPerProgramMs = 0;
    double wallPerProgramMs = 0;
    int iterations = 0;
    for (auto _ : state) {
        sim.clearStoredSlots();
        for (int p = 0; p < Programs; ++p)
            sim.setProgram(0, p, QByteArray(ProgramLayout::ImageSize, '\0'));
        QElapsedTimer wall;
        wall.start();
        const qint64 cpuBefore = threadCpuNs();
        Transmit_Support::newStagingBank(0).Write_Bank(0, false);
        const qint64 programNs = threadCpuNs() - cpuBefore;
        const double wallMs = double(wall.nsecsElapsed()) / 1e6;
        // Everything was sent when the window closed; the instrument stores it a moment later.
        for (int waited = 0; waited < 10000 && sim.storedSlots().size() < size_t(Programs); waited += 5) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
        if (sim.storedSlots().size() != size_t(Programs)) {
            state.SkipWithError("the instrument did not store the whole bank");
            break;
        }
        if (sim.program(0, 127) != Declaration_Module::V2_PROG[0][127].image()) {
            state.SkipWithError("bank U1 on the instrument does not match the editor's");
            break;
        }
        state.SetIterationTime(double(programNs) / 1e9);
        programPerProgramMs += double(programNs) / 1e6 / Programs;
        wallPerProgramMs += wallMs / Programs;
        ++iterations;
    }
    if (iterations > 0) {
        state.counters["program_ms_per_program"] = programPerProgramMs / iterations;
        state.counters["wall_ms_per_program"] = wallPerProgramMs / iterations;
    }
    state.SetItemsProcessed(int64_t(iterations) * Programs);

    M_TRN::setShownHook({});
    for (auto &staging : Transmit_Support::S5_Bank)
        staging.reset();
}

} // namespace

BENCHMARK(BM_TransmitBank)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}

#else

static void BM_TransmitBank(benchmark::State &state) { state.SkipWithError("built without the simulated instrument"); }
BENCHMARK(BM_TransmitBank);

BENCHMARK_MAIN();

#endif
