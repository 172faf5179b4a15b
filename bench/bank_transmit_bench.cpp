// Transmitting one bank (128 programs) through the Transmit window to the simulated instrument
// over JACK, at the window's shortest interval (1 ms). The figure is the time the program
// itself spends per program: the start, and on every tick the write (dump built, bank store
// slot replaced, dump sent), the status line and the bar. The waits between ticks are left out;
// the wall time per program is shown beside it.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "TimedTimer.h"
#include "model/ProgramLayout.h"
#include "support/JackServer.h"
#include "support/MidiGlobalsGuard.h"
#include "support/TempFolders.h"
#include "Ver2Simulator.h"

#include "app/core/Declaration_Module.h"
#include "banks/BankClass.h"
#include "banks/M_TRN.h"
#include "banks/Transmit_Support.h"
#include "midi/MIDI_Module_Ports.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/MidiService.h"
#include "model/newUpdateModule.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSlider>
#include <QThread>

namespace {

constexpr int Programs = 128;

qint64 instrumentPort(const QStringList &names, qint64 count)
{
    for (qint64 n = 0; n < count; ++n)
        if (MIDI_OSX_Module::IsInstrumentPort(names.at(n + 1)))
            return n;
    return -1;
}

void BM_TransmitBank(benchmark::State &state)
{
    TempFolders folders;
    MidiGlobalsGuard globals;
    JackServer server;
    if (!server.isRunning()) {
        state.SkipWithError(qPrintable(QStringLiteral("no JACK server: ") + server.error()));
        return;
    }
    MidiService::setChoice(MidiService::Choice::JackOnly);
    Ver2Simulator sim;
    QString error;
    if (!sim.start(&error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    newUpdateModule::UNDO_PARAM = UndoClass();
    newUpdateModule::UNDO_PARAM.Constructor();
    for (int p = 0; p < Programs; ++p) {
        QByteArray image(ProgramLayout::ImageSize, '\0');
        for (int i = 0; i < 2046; ++i)
            image[i] = char((i * 5 + p) & 0x7F);
        Declaration_Module::V2_PROG[0][size_t(p)].SetData(image);
    }

    MIDI_OSX_Module::Initialize_MIDI_OSX();
    MIDI_Module::MIDI_IN_NUMBER = instrumentPort(MIDI_Module::MIDIPORT_IN_NAME, MIDI_Module::MIDIPORT_IN_COUNT);
    MIDI_Module::MIDI_OUT_NUMBER = instrumentPort(MIDI_Module::MIDIPORT_OUT_NAME, MIDI_Module::MIDIPORT_OUT_COUNT);
    MIDI_OSX_Module::MIDI_IN_OSX_ACTIVATE();
    MIDI_OSX_Module::MIDI_OUT_OSX_ACTIVATE();
    if (!MIDI_OSX_Module::MIDIOSXPortIN || MIDI_Module::MIDI_OUT_NUMBER < 0) {
        state.SkipWithError("the instrument's ports were not found");
        return;
    }

    qint64 programNs = 0;
    M_TRN::setTimerFactory([&programNs] { return std::make_unique<TimedTimer>(programNs); });
    M_TRN::setShownHook([&programNs](M_TRN &w) {
        w.TM->setValue(1);
        QElapsedTimer t;
        t.start();
        w.StartCom->click();
        programNs += t.nsecsElapsed();
    });

    double programPerProgramMs = 0;
    double wallPerProgramMs = 0;
    int iterations = 0;
    for (auto _ : state) {
        programNs = 0;
        sim.clearStoredSlots();
        for (int p = 0; p < Programs; ++p)
            sim.setProgram(0, p, QByteArray(ProgramLayout::ImageSize, '\0'));
        QElapsedTimer wall;
        wall.start();
        Transmit_Support::newStagingBank(0).Write_Bank(0, false);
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
        if (sim.program(0, 127) != Declaration_Module::V2_PROG[0][127].Data) {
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
    M_TRN::setTimerFactory({});
    for (auto &staging : Transmit_Support::S5_Bank)
        staging.reset();
    MIDI_OSX_Module::KillMIDI_OSX();
    sim.stop();
    MidiService::setChoice(MidiService::Choice::AlsaThenJack);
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
