#pragma once

// The main() of a benchmark program: the application object lives on main()'s stack for the
// whole run, and whatever the benchmarks opened (a main window, a JACK server) is closed by
// `atEnd` while the application still exists, so every program ends cleanly.
#include "core/app/Session.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QGuiApplication>
#include <QtGlobal>

#include <functional>
#include <type_traits>

template <typename Application>
int runBenchmarks(int argc, char **argv, const std::function<void()> &atEnd = {})
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if constexpr (std::is_base_of_v<QGuiApplication, Application>) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int appArgc = 1;
    // The running state a started program keeps, as App::run makes it.
    SessionScope running;
    Application app(appArgc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (atEnd)
        atEnd();
    benchmark::Shutdown();
    return 0;
}
