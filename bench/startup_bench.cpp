// The start of the real program as a user meets it (ProgramSession.h): each run in a fresh
// process, a private JACK server with the simulated instrument, the bank files and the
// instrument's saved ports, and a program library of 10,000 or 100,000 programs.
//
//   BM_ColdStartToWindow/N   launch to the main window on screen (target 300 ms, median of 10):
//                            the X server's map of the window seen from outside under X (Xvfb),
//                            else the first paint the program reports. program_ms is that first
//                            paint as the program measured it from main(). The run ends right
//                            after the first paint, saving nothing.
//   BM_IdleCpu               the idle program's CPU use over 10 s with the instrument connected,
//                            once the start-up is over: cpu_percent of one core for the whole
//                            process, JACK thread included (target 1), main_thread_percent for
//                            its UI thread (target 0), jack_thread_percent and jack_wakes_per_s
//                            for JACK's process thread. Each thread's share goes to standard
//                            error. The JACK server runs as a desktop's does: 48 kHz, 1024
//                            frames a cycle (ProgramSession.h).
#include "BenchMain.h"

#include <benchmark/benchmark.h>

#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h") && defined(CORVANEL_PROGRAM)

#include "ProgramSession.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

// The intro's credits run about 4.6 s from the window's opening, then the edit buffer is asked
// for; idle starts after that.
constexpr int IdleSettleMs = 6000;
constexpr int IdleWindowMs = 10000;

std::unique_ptr<ProgramSession> &programSession()
{
    static std::unique_ptr<ProgramSession> s;
    return s;
}

ProgramSession *readySession(benchmark::State &state)
{
    if (!programSession())
        programSession() = std::make_unique<ProgramSession>();
    if (!programSession()->error().isEmpty()) {
        state.SkipWithError(qPrintable(programSession()->error()));
        return nullptr;
    }
    return programSession().get();
}

void BM_ColdStartToWindow(benchmark::State &state)
{
    ProgramSession *s = readySession(state);
    if (!s)
        return;
    QString why;
    if (!s->writeLibrary(state.range(0), &why)) {
        state.SkipWithError(qPrintable(QStringLiteral("the library file could not be written: ") + why));
        return;
    }
    double programMs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        std::unique_ptr<QProcess> process = s->launch("quit", &why);
        const double ms = process ? s->waitForWindow(*process, clock, &why, &programMs) : -1;
        if (ms < 0) {
            state.SkipWithError(qPrintable(why));
            break;
        }
        state.SetIterationTime(ms / 1e3);
        process->waitForFinished(ProgramSessionTimes::LaunchPatienceMs);
    }
    state.counters["program_ms"] = programMs;
    state.counters["programs"] = double(state.range(0));
    state.counters["timed_to_map"] = s->timesTheMap() ? 1 : 0;
}
BENCHMARK(BM_ColdStartToWindow)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void BM_IdleCpu(benchmark::State &state)
{
    ProgramSession *s = readySession(state);
    if (!s)
        return;
    double process = 0;
    double mainThread = 0;
    double jackThread = 0;
    double jackWakes = 0;
    for (auto _ : state) {
        QString why;
        std::unique_ptr<QProcess> program = s->launch("1", &why);
        if (!program || !ProgramSession::waitForFirstPaint(*program, &why) || !s->waitUntilConnected(*program, &why)) {
            state.SkipWithError(qPrintable(why));
            break;
        }
        // The intro's credits and the first request are over.
        QThread::msleep(IdleSettleMs);
        const qint64 pid = program->processId();
        const QString all = QStringLiteral("/proc/%1/stat").arg(pid);
        const auto allBefore = cpuTicks(all);
        const QHash<qint64, ThreadTime> before = threadTimes(pid);
        QElapsedTimer clock;
        clock.start();
        QThread::msleep(IdleWindowMs);
        const auto allAfter = cpuTicks(all);
        const QHash<qint64, ThreadTime> after = threadTimes(pid);
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        ProgramSession::terminate(*program, &why);
        if (!allBefore || !allAfter || !after.contains(pid)) {
            state.SkipWithError("the program's CPU times could not be read");
            break;
        }
        const double tick = double(::sysconf(_SC_CLK_TCK));
        process = double(*allAfter - *allBefore) / tick / seconds * 100.0;
        // Each thread's share, written out; JACK's process thread is the other thread that
        // wakes most (once a cycle).
        jackThread = jackWakes = 0;
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            const ThreadTime start = before.value(it.key());
            const double percent = double(it->ns - start.ns) / 1e9 / seconds * 100.0;
            const double wakes = double(it->runs - start.runs) / seconds;
            std::fprintf(stderr, "thread %lld %-16s %6.3f %% %7.1f runs/s\n", it.key(), qPrintable(it->name), percent, wakes);
            if (it.key() == pid)
                mainThread = percent;
            else if (wakes > jackWakes) {
                jackWakes = wakes;
                jackThread = percent;
            }
        }
    }
    state.counters["cpu_percent"] = process;
    state.counters["main_thread_percent"] = mainThread;
    state.counters["jack_thread_percent"] = jackThread;
    state.counters["jack_wakes_per_s"] = jackWakes;
}
BENCHMARK(BM_IdleCpu)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv, [] { programSession().reset(); });
}

#else

// Built without the simulated instrument or the program: nothing to measure.
static void BM_ColdStartToWindow(benchmark::State &state)
{
    state.SkipWithError("built without the simulated instrument");
}
BENCHMARK(BM_ColdStartToWindow);

BENCHMARK_MAIN();

#endif
