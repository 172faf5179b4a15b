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
// program that no longer runs is taken over.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    SingleInstance();
    ~SingleInstance() override;

    // Takes the lock and starts listening; false when another copy runs (it has then been asked
    // to come to the front).
    bool claim();

    // What the first copy does when a second start asks for it: brings its window to the front.
    void setRaiseHandler(std::function<void()> raise) { m_raise = std::move(raise); }

    // The lock file and the socket's name, both from the data folder.
    static QString lockFilePath();
    static QString serverName();
    // What a second start tells the user.
    static QString alreadyRunningText();

private:
    void raiseRequested();

    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    std::function<void()> m_raise;
};
