#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>

#include <memory>

class QSocketNotifier;

// An interactive bash in a terminal of its own, as in a terminal window: the slave side of a
// pseudo-terminal is the controlling terminal of the shell, which leads a session of its own
// (so it runs each command line as a job with job control), and the test holds the master side
// as the window does. A test types command lines and closes the window: the kernel then hangs
// the terminal up, as when a user closes a terminal window. Whatever still runs in the shell's
// session is killed on destruction.
class TerminalShell
{
public:
    TerminalShell();
    ~TerminalShell();
    TerminalShell(const TerminalShell &) = delete;
    TerminalShell &operator=(const TerminalShell &) = delete;

    // Starts the shell (without start-up files) in this environment; false (with the reason) when
    // it could not be.
    bool start(const QProcessEnvironment &env, QString *error = nullptr);
    // Waits until the shell shows its prompt, so that it reads what is typed next; false when it
    // did not within patienceMs.
    bool waitForPrompt(int patienceMs);
    // Types the text into the terminal, as at its keyboard.
    void type(const QByteArray &text);
    // Closes the window: the master side of the terminal goes.
    void close();

    // What the terminal has shown so far.
    QByteArray screen() const { return m_screen; }
    // The terminal's foreground process group, -1 once the window is closed.
    qint64 foregroundGroup() const;
    // The process of the shell's session that runs the program at this path; -1 when none does.
    qint64 processRunning(const QString &program) const;

    static constexpr const char *Prompt = "corvanel-terminal$ ";

private:
    void readScreen();

    int m_master = -1;
    qint64 m_shell = -1;
    QByteArray m_screen;
    std::unique_ptr<QSocketNotifier> m_reader;
};
