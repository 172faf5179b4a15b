// Transmitting one bank (128 programs) through the Transmit window to the simulated instrument
// over JACK on a link paced like a MIDI cable, at the window's shortest interval (1 ms): each
// dump takes some 750 ms on the wire. The time is what the user waits, from the command until
// the instrument has stored the last program; the counters give the share of wire speed (the
// wire time of every dump over that wait) and the program's own work (the processor time of
// the user-interface thread from the command until the window has closed: the window, and on
// every tick the write: dump built, bank store slot replaced, dump sent; the status line, the
// bar and the paints they cause) as a share of the wire time. A program the instrument did not
// store, or stored otherwise than the editor holds it, fails the run.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "InstrumentOverJack.h"
#include "PacedTransfer.h"
#include "ThreadCpu.h"
#include "support/WhenModalShown.h"
#include "controls/SkinFonts.h"
#include "core/model/ProgramLayout.h"

#include "app/AppStyle.h"
#include "core/app/Declaration_Module.h"
#include "banks/BankClass.h"
#include "banks/M_TRN.h"
#include "banks/Transmit_Support.h"
#include "core/model/newUpdateModule.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSlider>
#include <QThread>

#include <algorithm>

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
    InstrumentOverJack rig(true);
    if (!rig.error().isEmpty()) {
        state.SkipWithError(qPrintable(rig.error()));
        return;
    }
    Ver2Simulator &sim = rig.sim;
    newUpdateModule::UNDO_PARAM() = UndoClass();
    newUpdateModule::UNDO_PARAM().Constructor();
    for (int p = 0; p < Programs; ++p) {
        QByteArray image(ProgramLayout::ImageSize, '\0');
        for (int i = 0; i < 2046; ++i)
            image[i] = char((i * 5 + p) & 0x7F);
        Declaration_Module::V2_PROG()[0][size_t(p)].SetData(image);
    }

    // The user sets the shortest interval and presses "Start".
    WhenModalShown<M_TRN> shown;
    shown.arm([](M_TRN &w) {
        w.TM->setValue(1);
        w.StartCom->click();
    });

    for (auto _ : state) {
        sim.clearStoredSlots();
        sim.clearReceived();
        for (int p = 0; p < Programs; ++p)
            sim.setProgram(0, p, QByteArray(ProgramLayout::ImageSize, '\0'));
        PacedTransfer figures;
        QElapsedTimer wall;
        wall.start();
        const qint64 cpuBefore = threadCpuNs();
        Transmit_Support::newStagingBank(0).Write_Bank(0, false, TimerService::qt());
        figures.programNs = threadCpuNs() - cpuBefore;
        // The instrument has the bank once the last dump has crossed the wire; a wait of
        // twice the bank's wire time means a program was lost.
        const qint64 patienceMs = 2 * WireClock::wireNanos(qint64(Programs) * 2400) / 1000000;
        while (sim.storedSlots().size() < size_t(Programs) && wall.elapsed() < patienceMs) {
            QCoreApplication::processEvents();
            QThread::msleep(2);
        }
        figures.wallNs = wall.nsecsElapsed();
        const std::vector<int> stored = sim.storedSlots();
        int missed = 0;
        for (int p = 0; p < Programs; ++p)
            missed += std::count(stored.begin(), stored.end(), p) == 0
                      || sim.program(0, p) != Declaration_Module::V2_PROG()[0][size_t(p)].image();
        if (missed > 0) {
            state.SkipWithError(qPrintable(QStringLiteral("%1 of %2 programs were not stored as sent").arg(missed).arg(Programs)));
            break;
        }
        for (const QByteArray &message : sim.received())
            figures.wireBytes += message.size();
        figures.report(state, "transmit U1");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * Programs);

    for (auto &staging : Transmit_Support::S5_Bank())
        staging.reset();
}

} // namespace

// A run is over a minute and a half on the wire: one is enough.
BENCHMARK(BM_TransmitBank)->UseManualTime()->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}

#else

static void BM_TransmitBank(benchmark::State &state) { state.SkipWithError("built without the simulated instrument"); }
BENCHMARK(BM_TransmitBank);

BENCHMARK_MAIN();

#endif
