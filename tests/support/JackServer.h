#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

#include <string_view>

// A private JACK server with the dummy driver for the lifetime of the object. Its name is
// unique to the server (the process id and a random number), and JACK_DEFAULT_SERVER points at
// it meanwhile, so every JACK client this process opens meets only this server. It is stopped
// with SIGTERM and waited for, so that it gives its entry in JACK's registry back; before it
// starts, the entries that earlier test servers left behind are reclaimed (JackLeftovers).
//
// JACK keeps one metadata database per user, which each server creates at start and deletes
// at exit; servers that start and stop at the same time break it (clients crash or lose
// their connections). So only one test process at a time holds a server: the others wait
// for a lock file, which the system also releases when a test process dies. The server dies
// with the process that started it.
// Holds the lock of the JACK tests for its lifetime (see JackServer); a test that opens JACK
// clients on a server it did not start holds it too. One whose clients look for a server by a
// name no server has (the program's runs with no MIDI system) meets no server and needs no lock.
// Only tests whose names tests/CMakeLists.txt
// lists as JACK tests may take it: ctest runs those one at a time and no other test beside them
// takes the lock, so no test waits for it in one of ctest's slots. Another test taking it fails.
class JackTestLock
{
public:
    // True when a test "Suite.Name" (TEST_P: "Prefix/Suite.Name/Index") is a JACK test by name.
    static bool isJackTestName(std::string_view name);
    // The lock file. JACK keeps one set of shared state for the machine (its registry of servers,
    // their sockets and the metadata database, in /dev/shm) whatever TMPDIR says, so test runs
    // with temporary folders of their own must exclude each other too: the file lies at a fixed
    // place, not in the temporary folder.
    static const char *path();

    JackTestLock();
    ~JackTestLock();
    JackTestLock(const JackTestLock &) = delete;
    JackTestLock &operator=(const JackTestLock &) = delete;

private:
    int m_fd = -1;
};

class JackServer
{
public:
    // The server's sample rate, the tests' frames per cycle, and so their period in
    // microseconds. Short cycles keep the tests' waits for the next cycle short.
    static constexpr int Rate = 48000;
    static constexpr int Period = 256;
    static constexpr qint64 CycleUs = Period * 1000000LL / Rate;
    // The frames per cycle of a desktop's sound server: what the program meets at a user's,
    // for the measurements of its idle cost (48 kHz, 1024 frames: 47 cycles a second).
    static constexpr int DesktopPeriod = 1024;

    // Synchronous (the tests' usual mode, see startJackd): each cycle waits for every client,
    // so a client late under load still reads the MIDI of its cycle, but a client whose process
    // was killed in the middle of a cycle holds the server (and every notice of the client's
    // end) for up to ten client time-outs. Asynchronous, as a desktop's server runs: a client
    // that died is dropped at once.
    enum class Cycles { Synchronous, Asynchronous };

    explicit JackServer(int period = Period, Cycles cycles = Cycles::Synchronous);
    ~JackServer();
    JackServer(const JackServer &) = delete;
    JackServer &operator=(const JackServer &) = delete;

    // True once the server accepts clients.
    bool isRunning() const;
    // Stops the server (its clients are shut down), or starts it again under the same name, as
    // a user stops and starts the sound server; start() is true once it accepts clients.
    void stop();
    bool start();
    QString name() const;
    // Why the server did not start (empty when it runs).
    QString error() const;

private:
    JackTestLock m_lock; // first member: taken before the server starts, released after it ended
    QProcess m_process;
    QString m_name;
    QString m_error;
    QByteArray m_oldServer;
    bool m_hadOldServer = false;
    bool m_running = false;
    int m_period = Period;
    Cycles m_cycles = Cycles::Synchronous;
};
