#pragma once

// The real program as a user meets it, each run in a fresh process: a private JACK server runs
// with the simulated instrument on it, the bank files exist, the instrument's ports were saved
// by an earlier session, and the program library holds as many programs as a benchmark asks.
// The set-up makes that session: it starts the program once and ends it with SIGTERM, which
// saves the banks and settings, then names the instrument's ports in the MIDI settings file as
// choosing them in the MIDI set-up does, and checks that a start connects them.
//
// Under X (DISPLAY set, Xvfb for the benchmarks) the program shows its window, and a start is
// timed to the X server's map of that window, seen from outside; without X the program draws
// offscreen and reports its first paint (CORVANEL_REPORT_FIRST_PAINT), which is timed instead.
//
// The JACK server runs the dummy driver at 48 kHz with 1024 frames a cycle by default, as a
// desktop's sound server does (JackServer::DesktopPeriod: 47 cycles a second), in JACK's
// synchronous mode, without real-time scheduling.
#include "support/JackServer.h"
#include "Ver2Simulator.h"
#include "WindowMapWatch.h"

#include "core/files/ZUZ_FileL_Module_Library.h"
#include "core/midi/MidiPortNames.h"
#include "core/model/ProgramLayout.h"

#include <jack/jack.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <array>
#include <csignal>
#include <memory>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace ProgramSessionTimes {
inline constexpr int LaunchPatienceMs = 30000;
inline constexpr int ConnectPatienceMs = 10000;
inline constexpr int LibraryPatienceMs = 60000;
} // namespace ProgramSessionTimes

// User plus system CPU ticks of a process, or of one of its threads.
inline std::optional<qint64> cpuTicks(const QString &statPath)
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

// The processor time each thread of a process has used, by thread id: its name, nanoseconds on
// a processor and the times it was put on one (the scheduler's own counts, finer than the
// ticks of `stat`).
struct ThreadTime
{
    QString name;
    qint64 ns = 0;
    qint64 runs = 0;
};
inline QHash<qint64, ThreadTime> threadTimes(qint64 pid)
{
    QHash<qint64, ThreadTime> times;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
        QFile schedstat(tasks.filePath(tid + QStringLiteral("/schedstat")));
        if (!comm.open(QIODevice::ReadOnly) || !schedstat.open(QIODevice::ReadOnly))
            continue; // ended meanwhile
        const QList<QByteArray> counts = schedstat.readAll().trimmed().split(' ');
        times.insert(tid.toLongLong(),
                     {QString::fromUtf8(comm.readAll().trimmed()), counts.value(0).toLongLong(), counts.value(2).toLongLong()});
    }
    return times;
}

// The resident bytes of a process, or -1.
inline qint64 residentBytes(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/statm").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = file.readAll().split(' ');
    return fields.size() < 2 ? -1 : fields.at(1).toLongLong() * ::sysconf(_SC_PAGESIZE);
}

// The file's identity: a file written anew takes the old one's place as another file.
inline ino_t fileIdentity(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

class ProgramSession
{
public:
    explicit ProgramSession(int jackPeriod = JackServer::DesktopPeriod) : m_server(jackPeriod)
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
        // Under X the program shows its window (the benchmark's own offscreen platform is not
        // passed on); without a display it draws offscreen.
        if (m_environment.contains(QStringLiteral("DISPLAY")))
            m_environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        else
            m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_error = makeEarlierSession();
    }

    ~ProgramSession()
    {
        if (m_probe)
            jack_client_close(m_probe);
        m_sim.stop();
    }

    ProgramSession(const ProgramSession &) = delete;
    ProgramSession &operator=(const ProgramSession &) = delete;

    const QString &error() const { return m_error; }
    bool timesTheMap() const { return m_map.isValid(); }
    QString libraryPath() const { return m_dataFolder + ZUZ_FileL_Module::Library_File_Name(); }

    // A started program, or none with the reason in *why. `report` is the first-paint report's
    // mode: "quit" ends the program right after its first paint without saving.
    std::unique_ptr<QProcess> launch(const QByteArray &report, QString *why)
    {
        m_map.discard();
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = m_environment;
        env.insert(QStringLiteral("CORVANEL_REPORT_FIRST_PAINT"), QString::fromLatin1(report));
        process->setProcessEnvironment(env);
        process->setProgram(QStringLiteral(CORVANEL_PROGRAM));
        process->start();
        if (!process->waitForStarted(ProgramSessionTimes::LaunchPatienceMs)) {
            *why = QStringLiteral("the program did not start: ") + process->errorString();
            return {};
        }
        return process;
    }

    // The time from the clock's start to the main window's map (under X) or the first paint;
    // -1 with the reason in *why. `programMs` is the first paint as the program measured it.
    double waitForWindow(QProcess &process, const QElapsedTimer &clock, QString *why, double *programMs = nullptr)
    {
        double ms = -1;
        if (m_map.isValid()) {
            ms = m_map.waitForMap(process.processId(), clock, ProgramSessionTimes::LaunchPatienceMs,
                                  [&process] { return process.state() == QProcess::Running; });
            if (ms < 0) {
                *why = QStringLiteral("the program's window was not mapped: ")
                       + QString::fromLocal8Bit(process.readAllStandardError());
                return -1;
            }
        }
        double painted = -1;
        if (!waitForFirstPaint(process, why, &painted))
            return -1;
        if (programMs)
            *programMs = painted;
        return m_map.isValid() ? ms : double(clock.nsecsElapsed()) / 1e6;
    }

    // Reads the program's output until its first-paint line; false when it ended or took too long.
    static bool waitForFirstPaint(QProcess &process, QString *why, double *programMs = nullptr)
    {
        QByteArray out;
        const auto reported = [&out] {
            const qsizetype at = out.indexOf("first-paint ");
            return at >= 0 && out.indexOf('\n', at) > at;
        };
        QElapsedTimer patience;
        patience.start();
        while (!reported()) {
            // A program that reported and ended meanwhile has left its line to be read.
            const bool over = patience.elapsed() > ProgramSessionTimes::LaunchPatienceMs
                              || process.state() == QProcess::NotRunning;
            process.waitForReadyRead(over ? 0 : 50);
            out += process.readAllStandardOutput();
            if (over && !reported()) {
                *why = QStringLiteral("no first paint reported: ") + QString::fromLocal8Bit(out + process.readAllStandardError());
                return false;
            }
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
        while (patience.elapsed() < ProgramSessionTimes::ConnectPatienceMs && process.state() == QProcess::Running) {
            if (connected(m_sim.outputPortName()) && connected(m_sim.inputPortName()))
                return true;
            QThread::msleep(10);
        }
        *why = QStringLiteral("the program did not open the instrument's saved ports");
        return false;
    }

    // Waits until the program holds the library in memory: its resident size has reached the
    // file's and then grows no more (by less than a megabyte over 300 ms).
    bool waitForLibrary(QProcess &process, QString *why) const
    {
        constexpr qint64 Slack = 1024 * 1024;
        const qint64 pid = process.processId();
        const qint64 size = QFileInfo(libraryPath()).size();
        QElapsedTimer patience;
        patience.start();
        qint64 base = -1;
        QElapsedTimer steady;
        while (patience.elapsed() < ProgramSessionTimes::LibraryPatienceMs && process.state() == QProcess::Running) {
            const qint64 now = residentBytes(pid);
            if (now >= size) {
                if (base < 0 || now > base + Slack) {
                    base = now;
                    steady.start();
                } else if (steady.elapsed() >= 300) {
                    return true;
                }
            }
            QThread::msleep(20);
        }
        *why = QStringLiteral("the program did not read its library");
        return false;
    }

    // Ends the program with SIGTERM; the time to its end, or -1 with the reason in *why.
    static double terminate(QProcess &process, QString *why)
    {
        process.readAllStandardError();
        QElapsedTimer clock;
        clock.start();
        ::kill(pid_t(process.processId()), SIGTERM);
        if (!process.waitForFinished(ProgramSessionTimes::LaunchPatienceMs)) {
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

    // The library file of `programs` different programs spread over the 26 categories, written
    // as the program writes it; nothing when it already holds that many.
    bool writeLibrary(qint64 programs, QString *why)
    {
        if (m_libraryPrograms == programs && QFileInfo::exists(libraryPath()))
            return true;
        std::array<QByteArray, ZUZ_FileL_Module::LibraryCategories> blocks;
        for (int c = 0; c < 26; ++c)
            blocks[size_t(c)].reserve((programs / 26 + 1) * ProgramLayout::ImageSize);
        QByteArray image(ProgramLayout::ImageSize, '\0');
        for (qint64 k = 0; k < programs; ++k) {
            const int category = int(k % 26);
            for (int i = 0; i < 64; ++i)
                image[i * 32] = char((k + i) & 0x7F);
            const QByteArray name = QByteArray("Bench ") + QByteArray::number(k);
            image.replace(ProgramLayout::NameA, ProgramLayout::NameLength, name.leftJustified(ProgramLayout::NameLength, ' '));
            image[ProgramLayout::CategoryByte] = char(category);
            blocks[size_t(category)].append(image);
        }
        QByteArray section;
        for (int c = 0; c < ZUZ_FileL_Module::LibraryCategories; ++c)
            section += ZUZ_FileL_Module::CategoryHeader(c) + (c < 26 ? QByteArray("Category ") + QByteArray::number(c) : QByteArray());
        if (!ZUZ_FileL_Module::LibraryWrite(libraryPath(), blocks, section, why))
            return false;
        m_libraryPrograms = programs;
        return true;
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
        // The library lives beside the MIDI settings.
        m_dataFolder = QFileInfo(ports).absolutePath() + QLatin1Char('/');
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
        m_probe = jack_client_open("program-session-probe", JackNoStartServer, &status);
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
    WindowMapWatch m_map;
    jack_client_t *m_probe = nullptr;
    QString m_dataFolder;
    qint64 m_libraryPrograms = -1;
    QString m_error;
};
