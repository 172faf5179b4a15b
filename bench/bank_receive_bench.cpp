// Receiving all four user banks (512 request/dump pairs) from the simulated instrument over JACK.
// The figure is the time the program itself spends per program: handling each received message
// (assembly, routing, unpacking, storing, moving the receive on) and sending the next request.
// Waiting for the instrument's answer is left out; the wall time per program is shown beside it.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "model/ProgramLayout.h"
#include "support/JackServer.h"
#include "support/MidiGlobalsGuard.h"
#include "support/TempFolders.h"
#include "Ver2Simulator.h"

#include "app/core/Declaration_Module.h"
#include "midi/MIDI_Module_Ports.h"
#include "midi/MIDI_Module_Receive.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/MidiInPort.h"
#include "midi/MidiService.h"
#include "midi/Program_Module_Dumps.h"
#include "midi/ZUZ_MIDI_Module_Requests.h"

#include <QCoreApplication>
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

void BM_ReceiveAllUserBanks(benchmark::State &state)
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
    // the return of the handler (which has sent the next request by then).
    qint64 programNs = 0;
    QObject::disconnect(MIDI_OSX_Module::MIDIOSXPortIN, &MidiInPort::Read, nullptr, nullptr);
    QObject::connect(MIDI_OSX_Module::MIDIOSXPortIN, &MidiInPort::Read, [&programNs](const QByteArray &packet) {
        QElapsedTimer t;
        t.start();
        MIDI_Module::receiveSynthPacket(packet);
        programNs += t.nsecsElapsed();
    });
    bool done = false;
    // The receive ends the loop when it closes its window; the loop sleeps between messages.
    QEventLoop loop;
    auto &window = Program_Module::bankReceiveWindow();
    window.Fire_Req = [](int command, int bank, int program) { ZUZ_MIDI_Module::Dump_Request(command, bank, program); };
    window.close = [&done, &loop] {
        done = true;
        loop.quit();
        Program_Module::Receive_ON = false;
        MIDI_Module::Receive_TYPE = 0;
    };

    double programPerProgramUs = 0;
    double wallPerProgramMs = 0;
    int iterations = 0;
    for (auto _ : state) {
        programNs = 0;
        done = false;
        QElapsedTimer wall;
        wall.start();
        {
            QElapsedTimer t;
            t.start();
            Program_Module::Receive_ON = true;
            MIDI_Module::Receive_TYPE = MIDI_Module::ReceiveAllUser;
            window.Fire_Req(ZUZ_MIDI_Module::RequestProgram, 0, 0);
            programNs += t.nsecsElapsed();
        }
        if (!done) {
            QTimer patience;
            patience.setSingleShot(true);
            QObject::connect(&patience, &QTimer::timeout, &loop, &QEventLoop::quit);
            patience.start(120000);
            loop.exec();
        }
        if (!done) {
            state.SkipWithError("the receive did not complete");
            break;
        }
        if (Declaration_Module::V2_PROG[3][127].Data != sim.program(3, 127)) {
            state.SkipWithError("bank U4 does not match the instrument");
            break;
        }
        state.SetIterationTime(double(programNs) / 1e9);
        programPerProgramUs += double(programNs) / 1e3 / Pairs;
        wallPerProgramMs += double(wall.nsecsElapsed()) / 1e6 / Pairs;
        ++iterations;
    }
    if (iterations > 0) {
        state.counters["program_us_per_program"] = programPerProgramUs / iterations;
        state.counters["wall_ms_per_program"] = wallPerProgramMs / iterations;
    }
    state.SetItemsProcessed(int64_t(iterations) * Pairs);

    Program_Module::bankReceiveWindow() = {};
    MIDI_OSX_Module::KillMIDI_OSX();
    sim.stop();
    MidiService::setChoice(MidiService::Choice::AlsaThenJack);
}

} // namespace

BENCHMARK(BM_ReceiveAllUserBanks)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}

#else

// Built without the simulated instrument: nothing to measure.
static void BM_ReceiveAllUserBanks(benchmark::State &state) { state.SkipWithError("built without the simulated instrument"); }
BENCHMARK(BM_ReceiveAllUserBanks);

BENCHMARK_MAIN();

#endif
