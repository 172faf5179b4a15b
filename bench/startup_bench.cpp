// Start-up to the first shown main window, and the save-all of the quit, in temporary folders
// and without a MIDI service.
#include "app/App.h"
#include "app/QuitApp.h"
#include "app/core/Additions_Module.h"
#include "app/core/UserMessage.h"
#include "midi/MIDI_OSX_Module.h"

#include <QApplication>
#include <QMainWindow>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// One application for the whole run, its data and config folders in a temporary folder.
void ensureApplication()
{
    static QTemporaryDir *root = nullptr;
    static QApplication *app = nullptr;
    if (app)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    root = new QTemporaryDir;
    qputenv("XDG_DATA_HOME", (root->path() + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (root->path() + "/config").toUtf8());
    static int argc = 1;
    static char name[] = "startup_bench";
    static char *argv[] = {name, nullptr};
    app = new QApplication(argc, argv);
    QApplication::setApplicationName("Corvanel");
    QApplication::setOrganizationName("Corvanel");
    UserMessage::setHandler([](const QString &) {});
    MIDI_OSX_Module::setBackendFactory([] { return std::unique_ptr<MidiBackend>(); });
}

void BM_StartUpToShownWindow(benchmark::State &state)
{
    ensureApplication();
    for (auto _ : state) {
        std::unique_ptr<QMainWindow> window(App::startUp());
        benchmark::DoNotOptimize(window->isVisible());
        state.PauseTiming();
        Additions_Module::setMainWindow(nullptr);
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToShownWindow)->Unit(benchmark::kMillisecond);

void BM_SaveAll(benchmark::State &state)
{
    ensureApplication();
    std::unique_ptr<QMainWindow> window(App::startUp());
    for (auto _ : state) {
        Additions_Module::QUITED = false;
        const auto report = Additions_Module::SaveAll();
        benchmark::DoNotOptimize(report.failed.size());
    }
    Additions_Module::setMainWindow(nullptr);
}
BENCHMARK(BM_SaveAll)->Unit(benchmark::kMillisecond);

} // namespace
