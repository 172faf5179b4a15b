// Receiving one bank (128 request/dump pairs) and all four user banks (512) from the simulated
// instrument over JACK through the Receive window. The figure is the time the program itself
// spends per program: handling each received message (assembly, routing, unpacking, storing,
// moving the receive on) and sending the next request. The window's delay and the wait for the
// instrument's answer are left out; the wall time per program is shown beside it.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "TimedTimer.h"
#include "model/ProgramLayout.h"
#include "support/JackServer.h"
#include "support/MidiGlobalsGuard.h"
#include "support/TempFolders.h"
#include "Ver2Simulator.h"

#include "app/MesQ.h"
#include "app/core/Declaration_Module.h"
#include "banks/M_REC.h"
#include "midi/MIDI_Module_Ports.h"
#include "midi/MIDI_Module_Receive.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/MidiInPort.h"
#include "midi/MidiService.h"
#include "midi/Program_Module_Dumps.h"
#include "midi/ZUZ_MIDI_Module_Requests.h"

#include <QApplication>
#include <QPushButton>
#include <QSlider>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <chrono>

namespace {

constexpr int Pairs = 512;

qint64 instrumentPort(const QStringList &names, qint64 count)
{
    for (qint64 n = 0; n < count; ++n)
        if (MIDI_OSX_Module::IsInstrumentPort(names.at(n + 1)))
            return n;
    return -1;
}

// Receives `pairs` programs through the Receive window (kind 1: U1, 11: U1-U4) at its
// shortest delay. The program's own work: every received message, the start, and each delay
// tick that sends the next request; the waits (the delay and the instrument's answer) are left
// out.
void receiveThroughWindow(benchmark::State &state, int kind, int pairs, int lastBank)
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
    for (int b = 0; b < 4; ++b) {
        for (int p = 0; p < 128; ++p) {
            QByteArray image(ProgramLayout::ImageSize, '\0');
            for (int i = 0; i < 2046; ++i)
                image[i] = char((i * 7 + b * 128 + p) & 0xFF);
            sim.setProgram(b, p, image);
        }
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
    ZUZ_MIDI_Module::installDumpHandlers();

    // Everything the program does for a message is timed, from its arrival on the UI thread to
    // the return of the handler.
    qint64 programNs = 0;
    QObject::disconnect(MIDI_OSX_Module::MIDIOSXPortIN, &MidiInPort::Read, nullptr, nullptr);
    QObject::connect(MIDI_OSX_Module::MIDIOSXPortIN, &MidiInPort::Read, [&programNs](const QByteArray &packet) {
        QElapsedTimer t;
        t.start();
        MIDI_Module::receiveSynthPacket(packet);
        programNs += t.nsecsElapsed();
    });
    bool timedOut = false;
    M_REC::setTimerFactory([&programNs] { return std::make_unique<TimedTimer>(programNs); });
    M_REC::setShownHook([&programNs, &timedOut](M_REC &w) {
        w.HScroll1->setValue(1);
        QElapsedTimer t;
        t.start();
        w.StartCom->click();
        programNs += t.nsecsElapsed();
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
        programNs = 0;
        Declaration_Module::V2_PROG[size_t(lastBank)][127].SetData(QByteArray());
        QElapsedTimer wall;
        wall.start();
        M_REC::ShowMe(kind);
        if (timedOut || asked) {
            state.SkipWithError("the receive did not complete");
            break;
        }
        if (Declaration_Module::V2_PROG[size_t(lastBank)][127].Data != sim.program(lastBank, 127)) {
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
    M_REC::setTimerFactory({});
    ZZZZZ::setMOKBoxHook({});
    MIDI_OSX_Module::KillMIDI_OSX();
    sim.stop();
    MidiService::setChoice(MidiService::Choice::AlsaThenJack);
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
