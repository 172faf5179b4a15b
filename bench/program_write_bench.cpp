// What the user waits for in the Send window: queueing a paste of 128 programs (a new window
// filled with 128 prepared program dumps), and the program's own work on each tick of the run
// (one dump handed to the real JACK port of the simulated instrument, the line and the list
// row written). Targets: queueing 128 items <= 5 ms; one tick <= 0.1 ms.
#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "OffscreenEditor.h"

#include "app/core/Declaration_Module.h"
#include "banks/WinPrgSend.h"
#include "library/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "midi/SingleShotTimer.h"
#include "midi/Ver2Sysex.h"

#include <QCoreApplication>

namespace {

// Fills the copy buffer with the 128 programs of U1, as a Copy of the whole bank does.
bool bufferWholeBank()
{
    Library_Class *library = NewLibrary_Module::PLIB.get();
    if (!library)
        return false;
    for (int p = 0; p < 128; ++p)
        library->copy_Add_OneProgram(Declaration_Module::V2_PROG[0][size_t(p)], p == 0);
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
        WinPrgSend *window = WinPrgSend::instance();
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

#include "support/JackServer.h"
#include "Ver2Simulator.h"

#include "midi/MIDI_Module_Ports.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/MidiService.h"

#include <QElapsedTimer>

namespace {

// The benchmark gives the ticks itself: a timer that is armed but never fires.
class HeldTimer : public SingleShotTimer
{
public:
    void start(int) override { m_active = true; }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

private:
    bool m_active = false;
};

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

bool waitForReceived(const Ver2Simulator &sim, qsizetype dumpSize, int count)
{
    QElapsedTimer wait;
    wait.start();
    while (receivedDumps(sim, dumpSize).size() < count && wait.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return receivedDumps(sim, dumpSize).size() >= count;
}

// One tick of a run of 128 programs into U2: the next dump goes to the simulated instrument
// through the real JACK port. Between ticks the benchmark waits (untimed) until the instrument
// has the dump, as the interval lets it in a real run.
void BM_SendWindowTick(benchmark::State &state)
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
    QString error;
    if (!sim.start(&error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    MIDI_Module::ports.MIDI_IN_NUMBER = instrumentPort(MIDI_Module::ports.MIDIPORT_IN_NAME, MIDI_Module::ports.MIDIPORT_IN_COUNT);
    MIDI_Module::ports.MIDI_OUT_NUMBER = instrumentPort(MIDI_Module::ports.MIDIPORT_OUT_NAME, MIDI_Module::ports.MIDIPORT_OUT_COUNT);
    MIDI_OSX_Module::MIDI_IN_OSX_ACTIVATE();
    MIDI_OSX_Module::MIDI_OUT_OSX_ACTIVATE();
    const auto end = [&] {
        MIDI_OSX_Module::KillMIDI_OSX();
        sim.stop();
        MidiService::setChoice(MidiService::Choice::AlsaThenJack);
    };
    if (MIDI_Module::ports.MIDI_OUT_NUMBER < 0) {
        state.SkipWithError("the instrument's ports were not found");
        end();
        return;
    }
    WinPrgSend::setTimerFactory([] { return std::make_unique<HeldTimer>(); });
    WinPrgSend *window = WinPrgSend::instance();
    window->EXE_PasteToProgramBank(0, 127, {}, {}, 1);
    window->PushMORE_Action();
    window->show();
    QCoreApplication::processEvents();
    // The first program goes out on "OK"; the connection may take a moment to carry data.
    sim.clearReceived();
    window->PushOK_Action();
    const qsizetype dumpSize = window->DATA_DAT(0).size();
    bool ok = waitForReceived(sim, dumpSize, 1);
    int sent = 1;
    for (auto _ : state) {
        if (!ok)
            break;
        window->TimerSpool_Action();
        state.PauseTiming();
        ++sent;
        ok = waitForReceived(sim, dumpSize, sent);
        state.ResumeTiming();
    }
    const QList<QByteArray> received = receivedDumps(sim, dumpSize);
    for (int k = 0; ok && k < sent; ++k)
        ok = received.value(k) == window->DATA_DAT(k);
    if (!ok)
        state.SkipWithError("the instrument did not receive the programs sent");
    state.counters["target_ms"] = 0.1;
    delete window;
    WinPrgSend::setTimerFactory({});
    end();
}
BENCHMARK(BM_SendWindowTick)->Iterations(120)->Unit(benchmark::kMillisecond);

} // namespace

#endif

int main(int argc, char **argv)
{
    return runBenchmarks<QApplication>(argc, argv, [] { closeOffscreenEditor(); });
}
