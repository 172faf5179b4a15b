#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

// gdb attached to a running program in non-stop mode: a test stops single threads of the program
// at breakpoints and lets them go at the moments it chooses, while the others run on. For faults
// of a library the program uses that come only from one order of its threads.
class GdbSession
{
public:
    GdbSession() = default;
    ~GdbSession();
    GdbSession(const GdbSession &) = delete;
    GdbSession &operator=(const GdbSession &) = delete;

    // Whether gdb is installed.
    static bool available();

    // Starts gdb and attaches it to the process, every thread of which then runs on; signals to
    // end it (SIGTERM, SIGINT, SIGHUP) pass to it without a stop. False (with the reason) when
    // the attach failed.
    bool attach(qint64 pid, QString *error = nullptr);
    // A command, as typed at gdb's prompt.
    void command(const QByteArray &line);
    // Returns once gdb has carried out every command given so far; false when it did not answer
    // within patienceMs.
    bool sync(int patienceMs);

    // A breakpoint some thread of the program stopped at.
    struct Hit
    {
        int thread = -1; // gdb's thread number
        int breakpoint = -1;
    };
    // The next breakpoint hit not yet taken, waiting for it at most waitMs (0: only what came).
    Hit takeHit(int waitMs);
    // Lets a stopped thread go on.
    void resume(int thread);

    // Everything gdb wrote.
    QByteArray output() const { return m_output; }

private:
    void read(int waitMs);

    QProcess m_gdb;
    QByteArray m_output;
    qsizetype m_looked = 0; // where the next look for a hit begins
    int m_marks = 0;
};
