// The MIDI setup window over JACK with 40 further ports each way: one tick of the device watch
// while "Not Connected" blinks (target under 1 ms), and a refill of the three port lists, the
// fresh enumeration included (target under 20 ms).
#include "BenchMain.h"
#include "core/app/Session.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "support/JackServer.h"
#include "support/MidiGlobalsGuard.h"
#include "support/MidiShutDown.h"
#include "support/TempFolders.h"
#include "Ver2Simulator.h"

#include "app/AppReceiveTargets.h"
#include "app/AppSysexRoutes.h"
#include "editor/MIDI_IO.h"
#include "core/midi/MIDI_Module_Ports.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/MIDI_OSX_Module.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/MidiService.h"

#include <QLabel>
#include <QTreeWidget>

#include <jack/jack.h>

#include <memory>

namespace {

constexpr int ExtraPorts = 40;

// Builds the application once, on the offscreen platform unless QT_QPA_PLATFORM is already set,
// and reuses an application that already exists.
QApplication &application()
{
    static int argc = 1;
    static char name[] = "midi_setup_bench";
    static char *argv[] = {name, nullptr};
    // The variable must be set before the static below constructs the QApplication, or the
    // platform choice has no effect.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication *app = qobject_cast<QApplication *>(QCoreApplication::instance())
                                   ? qobject_cast<QApplication *>(QCoreApplication::instance())
                                   : new QApplication(argc, argv);
    return *app;
}

// A JACK server with the simulated instrument and a client of 40 MIDI outputs and 40 inputs,
// the port layer started on it and the window made (hidden) as at start-up.
struct Setup
{
    // Members are built in declaration order and destroyed in reverse, so the temporary folders
    // and the MIDI globals guard outlive the server, the simulator and the window.
    TempFolders folders;
    MidiGlobalsGuard globals;
    // What the receive path drives, as the start-up installs it.
    AppReceiveTargets receiveTargets;
    JackServer server;
    Ver2Simulator sim;
    jack_client_t *many = nullptr;
    QString error;
    MIDI_IO *window = nullptr;
    // Received SysEx reaches the window's status line as in the program.
    AppSysexRoutes routes;

    // On any failure the constructor stores a reason in error and returns with window still null;
    // the benchmarks check only window and report error.
    Setup()
    {
        if (!server.isRunning()) {
            error = QStringLiteral("no JACK server: ") + server.error();
            return;
        }
        MidiService::setChoice(MidiService::Choice::JackOnly);
        // start() writes its own reason into error when it fails.
        if (!sim.start(&error))
            return;
        // JackNoStartServer makes the client attach only to the server started above, never
        // launching one of its own.
        many = jack_client_open("many", JackNoStartServer, nullptr);
        if (!many) {
            error = QStringLiteral("could not open the client of many ports");
            return;
        }
        // Ports are named "out 0".."out 39" and "in 0".."in 39" on the client named "many".
        for (int i = 0; i < ExtraPorts; ++i) {
            jack_port_register(many, QStringLiteral("out %1").arg(i).toUtf8().constData(), JACK_DEFAULT_MIDI_TYPE,
                               JackPortIsOutput, 0);
            jack_port_register(many, QStringLiteral("in %1").arg(i).toUtf8().constData(), JACK_DEFAULT_MIDI_TYPE,
                               JackPortIsInput, 0);
        }
        // Activation puts the client on the graph; it comes before the port layer starts so that
        // its enumeration already sees the 80 ports.
        jack_activate(many);
        MIDI_OSX_Module::Initialize_MIDI_OSX();
        // The counts also include the simulator's ports, so at least 40 each way shows that the
        // extra ports were listed.
        if (!MIDI_OSX_Module::client() || session().ports.MIDIPORT_IN_COUNT < ExtraPorts
            || session().ports.MIDIPORT_OUT_COUNT < ExtraPorts) {
            error = QStringLiteral("the port layer does not list the %1 ports").arg(ExtraPorts);
            return;
        }
        window = MIDI_IO::instance();
    }

    // Runs even when the constructor stopped early: the window is deleted only if one exists, the
    // port layer is closed only if it started, and the extra client only if it opened.
    ~Setup()
    {
        delete MIDI_IO::existing();
        if (MIDI_OSX_Module::client())
            MidiShutDown::saveAndClose();
        if (many)
            jack_client_close(many);
        sim.stop();
        // Restores the backend choice that the constructor changed to JACK only.
        MidiService::setChoice(MidiService::Choice::AlsaThenJack);
    }
};

void BM_DeviceWatchTick(benchmark::State &state)
{
    application();
    Setup setup;
    if (!setup.window) {
        state.SkipWithError(qPrintable(setup.error));
        return;
    }
    MIDI_IO *w = setup.window;
    // The lists are filled and the status set off-line before timing, so each tick measures only
    // the watch and the blinking label.
    w->DisplayDevices();
    w->SetOffLine();
    for (auto _ : state) {
        w->TimerConn_Action();
        // After every tick the label must still read "Not Connected".
        if (w->StatC()->text() != QStringLiteral("Not Connected")) {
            state.SkipWithError("the status line left the off-line state");
            return;
        }
    }
    if (w->cbi()->topLevelItemCount() < ExtraPorts) {
        state.SkipWithError("the lists were not filled");
        return;
    }
    // The in and out port counts together, reported beside the timing.
    state.counters["ports"] = double(session().ports.MIDIPORT_IN_COUNT + session().ports.MIDIPORT_OUT_COUNT);
    state.counters["target_ms"] = 1.0;
}
BENCHMARK(BM_DeviceWatchTick)->Unit(benchmark::kMicrosecond);

void BM_RefillWith40JackPorts(benchmark::State &state)
{
    application();
    Setup setup;
    if (!setup.window) {
        state.SkipWithError(qPrintable(setup.error));
        return;
    }
    MIDI_IO *w = setup.window;
    for (auto _ : state) {
        // Each call enumerates the ports afresh and refills the lists, so the enumeration falls
        // inside the timed loop.
        w->DisplayDevices();
        if (w->cbi()->topLevelItemCount() < ExtraPorts || w->Cbo()->topLevelItemCount() < ExtraPorts) {
            state.SkipWithError("the lists were not filled");
            return;
        }
    }
    // Rows of all three lists, including the cbk list that is not checked in the loop.
    state.counters["rows"] = double(w->cbi()->topLevelItemCount() + w->Cbo()->topLevelItemCount()
                                    + w->cbk()->topLevelItemCount());
    state.counters["target_ms"] = 20.0;
}
BENCHMARK(BM_RefillWith40JackPorts)->Unit(benchmark::kMillisecond);

} // namespace

#else

// Stands in so the binary still builds and runs, reporting the skip, when JACK support is absent.
static void BM_NoJack(benchmark::State &state)
{
    state.SkipWithError("built without the JACK test support");
}
BENCHMARK(BM_NoJack);

#endif

int main(int argc, char **argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
