// The real program as a user meets it, each run in a fresh process: a private JACK server runs
// with the simulated instrument on it, the bank files exist and the instrument's ports were
// saved by an earlier session. The set-up makes that session: it starts the program once and
// ends it with SIGTERM, which saves the banks and settings, then names the instrument's ports
// in the MIDI settings file as choosing them in the MIDI set-up does, and checks that a start
// connects them.
//
//   BM_ColdStartToFirstPaint  launch to the first painted main window (target 300 ms, median
//                             of 10). The program reports its first paint when
//                             CORVANEL_REPORT_FIRST_PAINT is set; the time is taken here, from
//                             the launch to that line.
//   BM_QuitOnSignal           SIGTERM to the end of the process, with the instrument's ports
//                             open (target 300 ms). Fails when the program warns that something
//                             could not be saved.
//   BM_IdleCpu                the idle program's CPU use over 5 s, once the start-up is over:
//                             cpu_percent of one core for the whole process (target 1.5) and
//                             main_thread_percent for its UI thread (target 0).
#include "BenchMain.h"

#include <benchmark/benchmark.h>

#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h") && defined(CORVANEL_PROGRAM)

#include "support/JackServer.h"
#include "Ver2Simulator.h"

#include "midi/MidiPortNames.h"

#include <jack/jack.h>

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <memory>
#include <optional>

#include <unistd.h>

namespace {

constexpr int LaunchPatienceMs = 30000;
constexpr int ConnectPatienceMs = 10000;
// The intro's credits run about 4.6 s from the window's opening, then the edit buffer is asked
// for; idle starts after that.
constexpr int IdleSettleMs = 6000;
constexpr int IdleWindowMs = 5000;

// The JACK server, the instrument and the data folders of every run; made on first need.
class Session
{
public:
    Session()
    {
        if (!m_server.isRunning()) {
            m_error = QStringLiteral("no JACK server: ") + m_server.error();
            return;
        }
        QString error;
        if (!m_sim.start(&error)) {
            m_error = QStringLiteral("the simulated instrument did not start: ") + error;
            return;
        }
        if (!m_root.isValid()) {
            m_error = QStringLiteral("no temporary folder");
            return;
        }
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert(QStringLiteral("XDG_DATA_HOME"), m_root.filePath(QStringLiteral("data")));
        m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_root.filePath(QStringLiteral("config")));
        // Without a display the program draws offscreen; under X (Xvfb) it shows its window.
        if (!m_environment.contains(QStringLiteral("QT_QPA_PLATFORM")) && !m_environment.contains(QStringLiteral("DISPLAY")))
            m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_error = makeEarlierSession();
    }

    ~Session()
    {
        if (m_probe)
            jack_client_close(m_probe);
        m_sim.stop();
    }

    const QString &error() const { return m_error; }

    // A started program, or none with the reason in *why.
    std::unique_ptr<QProcess> launch(const QByteArray &report, QString *why) const
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = m_environment;
        env.insert(QStringLiteral("CORVANEL_REPORT_FIRST_PAINT"), QString::fromLatin1(report));
        process->setProcessEnvironment(env);
        process->setProgram(QStringLiteral(CORVANEL_PROGRAM));
        process->start();
        if (!process->waitForStarted(LaunchPatienceMs)) {
            *why = QStringLiteral("the program did not start: ") + process->errorString();
            return {};
        }
        return process;
    }

    // Reads the program's output until its first-paint line; false when it ended or took too long.
    static bool waitForFirstPaint(QProcess &process, QString *why, double *programMs = nullptr)
    {
        QByteArray out;
        QElapsedTimer patience;
        patience.start();
        while (!out.contains('\n') || !out.contains("first-paint ")) {
            if (patience.elapsed() > LaunchPatienceMs || process.state() == QProcess::NotRunning) {
                *why = QStringLiteral("no first paint reported: ") + QString::fromLocal8Bit(out + process.readAllStandardError());
                return false;
            }
            process.waitForReadyRead(50);
            out += process.readAllStandardOutput();
        }
        if (programMs) {
            const qsizetype at = out.indexOf("first-paint ") + 12;
            *programMs = out.mid(at, out.indexOf('\n', at) - at).toDouble();
        }
        return true;
    }

    // Waits until the program's ports are connected to both of the instrument's.
    bool waitUntilConnected(QProcess &process, QString *why) const
    {
        QElapsedTimer patience;
        patience.start();
        while (patience.elapsed() < ConnectPatienceMs && process.state() == QProcess::Running) {
            if (connected(m_sim.outputPortName()) && connected(m_sim.inputPortName()))
                return true;
            QThread::msleep(10);
        }
        *why = QStringLiteral("the program did not open the instrument's saved ports");
        return false;
    }

    // Ends the program with SIGTERM; the time to its end, or -1 with the reason in *why.
    static double terminate(QProcess &process, QString *why)
    {
        process.readAllStandardError();
        QElapsedTimer clock;
        clock.start();
        ::kill(pid_t(process.processId()), SIGTERM);
        if (!process.waitForFinished(LaunchPatienceMs)) {
            process.kill();
            process.waitForFinished();
            *why = QStringLiteral("the program did not end on SIGTERM");
            return -1;
        }
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            *why = QStringLiteral("the program ended with code %1: %2").arg(process.exitCode()).arg(errors);
            return -1;
        }
        // The save's failures go to the warning log: "Could not save ...", "Saving ... failed".
        if (errors.contains(QStringLiteral("Could not")) || errors.contains(QStringLiteral("Saving "))) {
            *why = QStringLiteral("the save reported a failure: ") + errors;
            return -1;
        }
        return ms;
    }

private:
    // Runs the program once and ends it as the user's session would end, names the
    // instrument's ports in its MIDI settings, and checks that the next start connects them.
    // Empty when all is there.
    QString makeEarlierSession()
    {
        QString why;
        std::unique_ptr<QProcess> process = launch("1", &why);
        if (!process || !waitForFirstPaint(*process, &why) || terminate(*process, &why) < 0)
            return why;
        const QString ports = savedFile(QStringLiteral("qlbzuzv2.ini"));
        if (ports.isEmpty() || savedFile(QStringLiteral("ver2_user.dat")).isEmpty())
            return QStringLiteral("the settings and bank files were not saved");
        // Input from the instrument's output and output to its input, by the names the port
        // lists show; no keyboard port.
        const QByteArray text = "-1\n-1\n-1\n" + MidiPortNames::displayName(m_sim.outputPortName(), false).toUtf8()
                                + "\n\n" + MidiPortNames::displayName(m_sim.inputPortName(), false).toUtf8()
                                + "\noff\non\noff\noff\n";
        QFile file(ports);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
            return QStringLiteral("the MIDI settings could not be written");
        file.close();
        jack_status_t status;
        m_probe = jack_client_open("startup-bench-probe", JackNoStartServer, &status);
        if (!m_probe)
            return QStringLiteral("no JACK client for the connection check");
        process = launch("1", &why);
        if (!process || !waitForFirstPaint(*process, &why) || !waitUntilConnected(*process, &why)
            || terminate(*process, &why) < 0)
            return why;
        return {};
    }

    bool connected(const QString &portName) const
    {
        jack_port_t *port = jack_port_by_name(m_probe, portName.toUtf8().constData());
        return port && jack_port_connected(port) > 0;
    }

    QString savedFile(const QString &name) const
    {
        QDirIterator it(m_root.path(), {name}, QDir::Files, QDirIterator::Subdirectories);
        return it.hasNext() ? it.next() : QString();
    }

    JackServer m_server;
    Ver2Simulator m_sim;
    QTemporaryDir m_root;
    QProcessEnvironment m_environment;
    jack_client_t *m_probe = nullptr;
    QString m_error;
};

std::unique_ptr<Session> &session()
{
    static std::unique_ptr<Session> s;
    return s;
}

Session *readySession(benchmark::State &state)
{
    if (!session())
        session() = std::make_unique<Session>();
    if (!session()->error().isEmpty()) {
        state.SkipWithError(qPrintable(session()->error()));
        return nullptr;
    }
    return session().get();
}

void BM_ColdStartToFirstPaint(benchmark::State &state)
{
    Session *s = readySession(state);
    if (!s)
        return;
    double programMs = 0;
    for (auto _ : state) {
        QString why;
        QElapsedTimer clock;
        clock.start();
        std::unique_ptr<QProcess> process = s->launch("quit", &why);
        if (!process || !Session::waitForFirstPaint(*process, &why, &programMs)) {
            state.SkipWithError(qPrintable(why));
            break;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        process->waitForFinished(LaunchPatienceMs);
    }
    // From main() to the first paint, as the program measured it.
    state.counters["program_ms"] = programMs;
}
BENCHMARK(BM_ColdStartToFirstPaint)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void BM_QuitOnSignal(benchmark::State &state)
{
    Session *s = readySession(state);
    if (!s)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        QString why;
        std::unique_ptr<QProcess> process = s->launch("1", &why);
        if (!process || !Session::waitForFirstPaint(*process, &why)) {
            state.SkipWithError(qPrintable(why));
            break;
        }
        // The saved ports are open.
        if (!s->waitUntilConnected(*process, &why)) {
            state.SkipWithError(qPrintable(why));
            break;
        }
        state.ResumeTiming();
        const double ms = Session::terminate(*process, &why);
        if (ms < 0) {
            state.SkipWithError(qPrintable(why));
            break;
        }
        state.SetIterationTime(ms / 1e3);
    }
}
BENCHMARK(BM_QuitOnSignal)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// User plus system CPU ticks of a process, or of one of its threads.
std::optional<qint64> cpuTicks(const QString &statPath)
{
    QFile file(statPath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = file.readAll();
    // The fields after the command name, which is in parentheses and may hold spaces.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // utime and stime are fields 14 and 15 of the line, 12 and 13 after the name.
    if (fields.size() < 13)
        return std::nullopt;
    return fields.at(11).toLongLong() + fields.at(12).toLongLong();
}

void BM_IdleCpu(benchmark::State &state)
{
    Session *s = readySession(state);
    if (!s)
        return;
    double process = 0;
    double mainThread = 0;
    for (auto _ : state) {
        QString why;
        std::unique_ptr<QProcess> program = s->launch("1", &why);
        if (!program || !Session::waitForFirstPaint(*program, &why) || !s->waitUntilConnected(*program, &why)) {
            state.SkipWithError(qPrintable(why));
            break;
        }
        // The intro's credits and the first request are over.
        QThread::msleep(IdleSettleMs);
        const QString pid = QString::number(program->processId());
        const QString all = QStringLiteral("/proc/%1/stat").arg(pid);
        const QString ui = QStringLiteral("/proc/%1/task/%1/stat").arg(pid);
        const auto allBefore = cpuTicks(all);
        const auto uiBefore = cpuTicks(ui);
        QElapsedTimer clock;
        clock.start();
        QThread::msleep(IdleWindowMs);
        const auto allAfter = cpuTicks(all);
        const auto uiAfter = cpuTicks(ui);
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        Session::terminate(*program, &why);
        if (!allBefore || !uiBefore || !allAfter || !uiAfter) {
            state.SkipWithError("the program's CPU times could not be read");
            break;
        }
        const double tick = double(::sysconf(_SC_CLK_TCK));
        process = double(*allAfter - *allBefore) / tick / seconds * 100.0;
        mainThread = double(*uiAfter - *uiBefore) / tick / seconds * 100.0;
    }
    state.counters["cpu_percent"] = process;
    state.counters["main_thread_percent"] = mainThread;
}
BENCHMARK(BM_IdleCpu)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv, [] { session().reset(); });
}

#else

// Built without the simulated instrument or the program: nothing to measure.
static void BM_ColdStartToFirstPaint(benchmark::State &state)
{
    state.SkipWithError("built without the simulated instrument");
}
BENCHMARK(BM_ColdStartToFirstPaint);

BENCHMARK_MAIN();

#endif
