// What the user waits for in the Send window: queueing a paste of 128 programs (a new window
// filled with 128 prepared program dumps; target 5 ms), and the run that writes them to the
// simulated instrument over JACK on a link paced like a MIDI cable, at the window's shortest
// interval. The run's time is from "OK" until the instrument has received the last dump; its
// counters give the share of wire speed and the program's own work (the processor time of the
// user-interface thread meanwhile: each tick's dump handed to the port, the line and the list
// row written, the paints) as a share of the wire time (PacedTransfer.h).
#include "core/app/Session.h"
#include <benchmark/benchmark.h>

#include "core/midi/TimerService.h"
#include "BenchMain.h"
#include "OffscreenEditor.h"

#include "core/app/Declaration_Module.h"
#include "banks/WinPrgSend.h"
#include "core/files/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "core/midi/Ver2Sysex.h"

#include <QCoreApplication>

namespace {

// Fills the copy buffer with the 128 programs of U1, as a Copy of the whole bank does.
bool bufferWholeBank()
{
    Library_Class *library = NewLibrary_Module::PLIB().get();
    if (!library)
        return false;
    for (int p = 0; p < 128; ++p)
        library->copy_Add_OneProgram(Declaration_Module::V2_PROG()[0][size_t(p)], p == 0);
    return library->COPY_COUNT == 128;
}

// A new Send window each time, filled with 128 programs for U2's slots, as Paste opens it.
void BM_QueueProgramWrites(benchmark::State &state)
{
    if (!offscreenEditor() || !bufferWholeBank()) {
        state.SkipWithError("the program did not start");
        return;
    }
    int queued = 0;
    for (auto _ : state) {
        WinPrgSend *window = WinPrgSend::instance(TimerService::qt());
        window->EXE_PasteToProgramBank(0, 127, QStringLiteral("Write/Replace Programs: "),
                                       QStringLiteral("U 2 P 1  . . . U 2 P 128 in the Bank?"), 1);
        state.PauseTiming();
        queued = window->DATA_COUNT();
        delete window;
        state.ResumeTiming();
    }
    if (queued != 128)
        state.SkipWithError("the window did not queue 128 programs");
    state.counters["target_ms"] = 5;
}
BENCHMARK(BM_QueueProgramWrites)->Unit(benchmark::kMillisecond);

} // namespace

#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "PacedTransfer.h"
#include "ThreadCpu.h"
#include "support/JackServer.h"
#include "support/MidiShutDown.h"
#include "Ver2Simulator.h"

#include "core/midi/MIDI_Module_Ports.h"
#include "core/midi/MIDI_OSX_Module.h"
#include "core/midi/MidiService.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSlider>
#include <QTimer>

namespace {

qint64 instrumentPort(const QStringList &names, qint64 count)
{
    for (qint64 n = 0; n < count; ++n)
        if (MIDI_OSX_Module::IsInstrumentPort(names.at(n + 1)))
            return n;
    return -1;
}

// The program dumps the instrument received, in order. The editor's own requests (the port
// search asks for the global settings about a second after start) are left out.
QList<QByteArray> receivedDumps(const Ver2Simulator &sim, qsizetype dumpSize)
{
    QList<QByteArray> dumps;
    for (const QByteArray &message : sim.received())
        if (message.size() == dumpSize)
            dumps << message;
    return dumps;
}

// Runs the event loop until the instrument has `count` dumps or the time is up, looking every
// 20 ms (a look costs next to nothing beside the run's own work).
bool waitForReceived(const Ver2Simulator &sim, qsizetype dumpSize, int count, int timeoutMs)
{
    QElapsedTimer wait;
    wait.start();
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (receivedDumps(sim, dumpSize).size() >= count || wait.elapsed() > timeoutMs)
            loop.quit();
    });
    look.start(20);
    loop.exec();
    return receivedDumps(sim, dumpSize).size() >= count;
}

// A paste of U1's 128 programs into U2 sent from "OK" to the last dump on the instrument.
void BM_SendWindowRun(benchmark::State &state)
{
    if (!offscreenEditor() || !bufferWholeBank()) {
        state.SkipWithError("the program did not start");
        return;
    }
    JackServer server;
    if (!server.isRunning()) {
        state.SkipWithError(qPrintable(QStringLiteral("no JACK server: ") + server.error()));
        return;
    }
    MIDI_OSX_Module::setBackendFactory(nullptr);
    MidiService::setChoice(MidiService::Choice::JackOnly);
    Ver2Simulator sim;
    sim.setWirePaced(true);
    QString error;
    if (!sim.start(&error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    session().ports.MIDI_IN_NUMBER = instrumentPort(session().ports.MIDIPORT_IN_NAME, session().ports.MIDIPORT_IN_COUNT);
    session().ports.MIDI_OUT_NUMBER = instrumentPort(session().ports.MIDIPORT_OUT_NAME, session().ports.MIDIPORT_OUT_COUNT);
    MIDI_OSX_Module::MIDI_IN_OSX_ACTIVATE();
    MIDI_OSX_Module::MIDI_OUT_OSX_ACTIVATE();
    const auto end = [&] {
        MidiShutDown::saveAndClose();
        sim.stop();
        MidiService::setChoice(MidiService::Choice::AlsaThenJack);
    };
    if (session().ports.MIDI_OUT_NUMBER < 0) {
        state.SkipWithError("the instrument's ports were not found");
        end();
        return;
    }
    constexpr int Programs = 128;
    for (auto _ : state) {
        WinPrgSend *window = WinPrgSend::instance(TimerService::qt());
        window->EXE_PasteToProgramBank(0, Programs - 1, {}, {}, 1);
        // The user opens the expanded view, sets the shortest interval and presses "OK".
        window->PushMORE_Action();
        window->TM()->setValue(window->TM()->minimum());
        window->show();
        QCoreApplication::processEvents();
        const qsizetype dumpSize = window->DATA_DAT(0).size();
        sim.clearReceived();
        PacedTransfer figures;
        QElapsedTimer wall;
        wall.start();
        const qint64 cpuBefore = threadCpuNs();
        window->PushOK_Action();
        const int patienceMs = int(2 * WireClock::wireNanos(qint64(Programs) * dumpSize) / 1000000);
        bool ok = waitForReceived(sim, dumpSize, Programs, patienceMs);
        figures.programNs = threadCpuNs() - cpuBefore;
        figures.wallNs = wall.nsecsElapsed();
        const QList<QByteArray> received = receivedDumps(sim, dumpSize);
        int missed = 0;
        for (int k = 0; k < Programs; ++k)
            missed += received.value(k) != window->DATA_DAT(k);
        delete window;
        if (!ok || missed > 0) {
            state.SkipWithError(qPrintable(QStringLiteral("%1 of %2 programs did not arrive as sent").arg(missed).arg(Programs)));
            break;
        }
        for (const QByteArray &message : sim.received())
            figures.wireBytes += message.size();
        figures.report(state, "Send window, 128 programs");
    }
    end();
}
// A run is over a minute and a half on the wire: one is enough.
BENCHMARK(BM_SendWindowRun)->UseManualTime()->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

} // namespace

#endif

int main(int argc, char **argv)
{
    return runBenchmarks<QApplication>(argc, argv, [] { closeOffscreenEditor(); });
}
