#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

// The real program in a process of its own (the build's "corvanel"), for measurements a user
// would make from outside: processor time and memory from /proc, the time a signal takes to
// end it. It runs with the offscreen platform and the environment it is given (the private
// JACK server and temporary folders of the test go with it). Killed on destruction if still
// running.
class ProgramProcess
{
public:
    ProgramProcess();
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess &) = delete;
    ProgramProcess &operator=(const ProgramProcess &) = delete;

    // The program built beside the tests.
    static QString programPath();

    // Extra environment settings for the next start (for instance ASAN_OPTIONS).
    void setEnvironment(const QString &name, const QString &value);
    // Each of these settings as well (for instance what a display server's clients run with).
    void setEnvironment(const QProcessEnvironment &settings);
    // The whole environment the next start runs in (for a start of the program by other means).
    QProcessEnvironment environment() const { return m_env; }
    // Starts the program through another one: the launcher runs with these arguments followed
    // by the program's path (for instance a shell that prepares a mount, then runs it).
    void setLauncher(const QString &launcher, const QStringList &arguments);
    // The next start writes its standard output and error into a pipe whose reading end is
    // already closed, with SIGPIPE's default action, as a program whose logger has gone. Set up
    // in the child between fork and exec: the process is the program from its first instruction,
    // with no launcher of its own in between that a signal could meet instead.
    void setOutputWithoutReader() { m_outputWithoutReader = true; }
    bool start(QString *error = nullptr);
    bool isRunning() const;
    qint64 pid() const;

    // Processor time so far (user and system), in clock ticks (clockTicksPerSecond()), of the
    // whole process and of its main thread; resident memory in KiB. -1 when unreadable.
    qint64 processTicks() const;
    qint64 mainThreadTicks() const;
    qint64 residentKiB() const;
    static qint64 clockTicksPerSecond();

    // Whether the program has a handler of its own for the signal (from /proc: SigCgt).
    bool catchesSignal(int signal) const;
    // Waits until the main thread has used no processor time for quietMs (a loaded machine with
    // a sanitized build may take seconds to get there); false when that did not come within
    // patienceMs.
    bool waitForMainThreadRest(int quietMs, int patienceMs) const;
    // The same for the program in any process.
    static bool waitForMainThreadRest(qint64 processId, int quietMs, int patienceMs);

    bool sendSignal(int signal);
    bool waitForExit(int timeoutMs);
    int exitCode() const;
    bool exitedNormally() const;
    // What it wrote so far (standard output and error; kept in a file so a chatty program
    // never stalls on a full pipe).
    QByteArray output() const;

private:
    QProcess m_process;
    QProcessEnvironment m_env;
    QString m_launcher;
    QStringList m_launcherArguments;
    bool m_outputWithoutReader = false;
    QTemporaryDir m_logFolder;
};
