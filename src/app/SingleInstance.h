#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;
class QLockFile;

// One program per user: the first start holds a lock file in the data folder for its whole run
// and listens on a local socket named after that folder. A second start finds the lock held,
// asks the first (over the socket) to bring its window to the front, and ends. A lock left by a
// program that no longer runs is taken over, and anything else in the lock's place that is not
// the lock of a running copy is moved aside (StaleLock). When no lock can be made at all, the
// program does not start: it could not tell a second copy from the first.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    SingleInstance();
    ~SingleInstance() override;

    enum class Claim {
        Held,    // the lock is ours, and later starts are listened for
        Running, // another copy runs: it has been asked to come to the front
        NoLock,  // no lock could be made (the folder cannot be written to, the disk is full)
    };
    // Takes the lock and starts listening.
    Claim claim();
    // Lets go of the lock (its file goes) and stops listening, as the object's end does; for an
    // end of the process that skips destructors (a termination signal's).
    void release();

    // What the first copy does when a second start asks for it: brings its window to the front.
    void setRaiseHandler(std::function<void()> raise) { m_raise = std::move(raise); }

    // The lock file and the socket's name, both from the data folder.
    static QString lockFilePath();
    static QString serverName();
    // What a second start tells the user.
    static QString alreadyRunningText();
    // What a start that could make no lock tells the user.
    static QString noLockText();

private:
    void raiseRequested();

    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    std::function<void()> m_raise;
};
