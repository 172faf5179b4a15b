// The quit as a user meets it.
//
//   BM_QuitOnSignal/N  the real program (ProgramSession.h: its own process, a private JACK
//                      server, the simulated instrument's saved ports open) with a library of N
//                      programs, read whole and unchanged: SIGTERM to the end of the process
//                      (target 300 ms, median of 5). Fails when the program warns that
//                      something could not be saved, or when it wrote the unchanged library.
//   BM_SaveAll         the save-all of the quit (Additions_Module::SaveAll, which Yes in the
//                      quit question and SIGTERM both run) in the started program, with the real
//                      MIDI backend on a private JACK server and the simulated instrument's ports
//                      open: the sequencers-off messages, the MIDI shut-down with its settings
//                      file, both bank files and the settings files, each written as the quit
//                      writes them. Fails when the save report names a step that failed. Between
//                      runs the program reopens its saved ports, as it does when the user stays
//                      after a failed save.
#include "BenchMain.h"
#include "core/app/Session.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "OffscreenEditor.h"
#include "ToldTexts.h"
#include "support/JackServer.h"
#include "support/MidiShutDown.h"
#include "Ver2Simulator.h"

#if defined(CORVANEL_PROGRAM)
#include "ProgramSession.h"
#endif

#include "app/QuitApp.h"
#include "core/midi/MIDI_Module_Ports.h"
#include "core/midi/MIDI_OSX_Module.h"

#include <QCoreApplication>

#include <memory>

namespace {

qint64 instrumentPort(const QStringList &names, qint64 count)
{
    for (qint64 n = 0; n < count && n + 1 < names.size(); ++n)
        if (MIDI_OSX_Module::IsInstrumentPort(names.at(n + 1)))
            return n;
    return -1;
}

#if defined(CORVANEL_PROGRAM)
void BM_QuitOnSignal(benchmark::State &state)
{
    // Its JACK server ends with this run, before the next benchmark starts its own.
    ProgramSession session;
    QString why;
    if (!session.error().isEmpty() || !session.writeLibrary(state.range(0), &why)) {
        state.SkipWithError(qPrintable(session.error().isEmpty() ? why : session.error()));
        return;
    }
    const ino_t library = fileIdentity(session.libraryPath());
    for (auto _ : state) {
        std::unique_ptr<QProcess> process = session.launch("1", &why);
        // The saved ports are open and the library has been read.
        if (!process || !ProgramSession::waitForFirstPaint(*process, &why) || !session.waitUntilConnected(*process, &why)
            || !session.waitForLibrary(*process, &why)) {
            state.SkipWithError(qPrintable(why));
            break;
        }
        const double ms = ProgramSession::terminate(*process, &why);
        if (ms < 0) {
            state.SkipWithError(qPrintable(why));
            break;
        }
        if (fileIdentity(session.libraryPath()) != library) {
            state.SkipWithError("the unchanged library was written");
            break;
        }
        state.SetIterationTime(ms / 1e3);
    }
    state.counters["programs"] = double(state.range(0));
}
BENCHMARK(BM_QuitOnSignal)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
#endif

void BM_SaveAll(benchmark::State &state)
{
    prepareBenchApplication();
    JackServer server;
    if (!server.isRunning()) {
        state.SkipWithError(qPrintable(QStringLiteral("no JACK server: ") + server.error()));
        return;
    }
    Ver2Simulator sim;
    QString error;
    if (!sim.start(&error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    // What the program tells the user is dropped.
    const ToldTexts dropped;
    std::unique_ptr<QMainWindow> window(App::startUp());
    if (!window) {
        state.SkipWithError("the program did not start");
        sim.stop();
        return;
    }
    QCoreApplication::processEvents();
    // The instrument's ports, as the port search or the user's choice opens them.
    session().ports.MIDI_IN_NUMBER = instrumentPort(session().ports.MIDIPORT_IN_NAME, session().ports.MIDIPORT_IN_COUNT);
    session().ports.MIDI_OUT_NUMBER = instrumentPort(session().ports.MIDIPORT_OUT_NAME, session().ports.MIDIPORT_OUT_COUNT);
    if (session().ports.MIDI_IN_NUMBER < 0 || session().ports.MIDI_OUT_NUMBER < 0) {
        state.SkipWithError("the instrument's ports were not found");
    } else {
        MIDI_OSX_Module::MIDI_IN_OSX_ACTIVATE();
        MIDI_OSX_Module::MIDI_OUT_OSX_ACTIVATE();
        for (auto _ : state) {
            Additions_Module::QUITED() = false;
            const Additions_Module::SaveAllReport report = Additions_Module::SaveAll();
            if (!report.failed.isEmpty() || !report.messages.isEmpty()) {
                state.SkipWithError(qPrintable(QStringLiteral("the save failed: ") + report.failed.join(QStringLiteral(", "))
                                               + QLatin1Char(' ') + report.messages.join(QLatin1Char(' '))));
                break;
            }
            state.PauseTiming();
            MIDI_OSX_Module::Initialize_MIDI_OSX();
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
    }
    MidiShutDown::saveAndClose();
    Additions_Module::setMainWindow(nullptr);
    window.reset();
    sim.stop();
}
BENCHMARK(BM_SaveAll)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}

#else

static void BM_SaveAll(benchmark::State &state) { state.SkipWithError("built without the simulated instrument"); }
BENCHMARK(BM_SaveAll);

int main(int argc, char **argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}

#endif
