#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

// The simulated instrument as a program of its own (the build's "ver2sim"), on the JACK server
// JACK_DEFAULT_SERVER names, for what only another process shows: its client closed the normal
// way (SIGTERM), its process killed (SIGKILL), its ports unregistered and registered again while
// its clients stay (SIGUSR1). It reports every message it receives. Killed when this goes, and
// when the test process dies.
class SimulatorProcess
{
public:
    // The program's arguments (see ver2sim --help); --report is always given.
    explicit SimulatorProcess(QStringList arguments);
    ~SimulatorProcess();
    SimulatorProcess(const SimulatorProcess &) = delete;
    SimulatorProcess &operator=(const SimulatorProcess &) = delete;

    static QString programPath();
    // More arguments for the next start.
    void addArguments(const QStringList &more) { m_arguments << more; }

    // Starts it and waits until its ports are there; false (with the reason) when they are not
    // within patienceMs.
    bool start(int patienceMs, QString *error = nullptr);
    bool isRunning() const;
    // Full JACK names of its ports, as it last told them.
    QString outputPortName() const { return m_outputPort; }
    QString inputPortName() const { return m_inputPort; }

    // SIGTERM: it closes its clients the normal way and ends.
    void beginClose();
    // True once it ended (at once when it is not running). Each JACK request of its close may
    // wait for the server, which holds a deactivation up to ten client time-outs.
    bool waitForEnd(int patienceMs);
    // True once it said its clients are closed (it ends after that).
    bool closedItsClients();
    // SIGKILL, and waits for the end.
    void kill();
    // SIGUSR1 with the ports there: they are unregistered; true once it said so. With them gone:
    // they are registered again under the same names; true once it told their names.
    bool unregisterPorts(int patienceMs);
    bool registerPortsAgain(int patienceMs);
    // Both in a row without running the caller's event loop, as a busy user-interface thread
    // sees it: the ports went and came back before it could look. True once it told their names.
    bool portsGoAndComeBackUnseen(int patienceMs);

    // Every message it received so far (its report read up to now).
    QList<QByteArray> received();
    // Forgets what it received up to now: received() then lists only what comes after.
    void forgetReceived();

private:
    // Reads what it wrote; the lines are taken in.
    void readReport();
    // Takes the first line with the prefix that came so far; true when there was one.
    bool takeLine(const QByteArray &prefix);
    bool waitForLine(const QByteArray &prefix, int patienceMs);
    // The same without running the event loop.
    bool waitForLineBlocking(const QByteArray &prefix, int patienceMs);

    QProcess m_process;
    QStringList m_arguments;
    QByteArray m_partial; // the start of a line not yet ended
    QList<QByteArray> m_lines; // lines not yet looked for
    QList<QByteArray> m_received;
    QString m_outputPort;
    QString m_inputPort;
    bool m_closed = false;
};
