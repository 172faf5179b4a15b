// Test JACK servers that ended without cleaning up: finding their entries in JACK's registry, and
// a new test server handing them back before it starts.
#include "support/JackLeftovers.h"
#include "support/JackServer.h"
#include "support/Patience.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTest>

#include <jack/jack.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <unistd.h>

namespace {

struct Entry {
    qint32 pid;
    QByteArray name;
};

// A registry as JACK 2 writes it: magic, header length at 16, eight server entries from 24.
QByteArray registry(const std::vector<Entry> &servers, int entryLength = 264)
{
    // The header length covers the 24 leading bytes plus eight entries, so with the default 264 it
    // is 24 + 8 × 264 = 2136. The buffer adds 4096 zero bytes after it.
    const quint32 headerLength = 24 + 8 * entryLength;
    QByteArray bytes(int(headerLength) + 4096, '\0');
    const quint32 magic = 0x4A41434B;
    std::memcpy(bytes.data(), &magic, 4);
    std::memcpy(bytes.data() + 16, &headerLength, 4);
    // Slots past servers.size() stay all zero, so they read as free slots with pid 0.
    for (size_t slot = 0; slot < servers.size(); ++slot) {
        char *entry = bytes.data() + 24 + int(slot) * entryLength;
        std::memcpy(entry, &servers[slot].pid, 4);
        // The name is copied without a terminating zero, and the zeroed buffer ends it. In the
        // last-slot case, the 28 name bytes fill the whole 4 + 28 entry, so nothing inside the
        // entry ends it.
        std::memcpy(entry + 4, servers[slot].name.constData(), size_t(servers[slot].name.size()));
    }
    return bytes;
}

// Only LivePid is running. DeadPid, DeadPid + 1 and any other nonzero pid read as ended through
// alive().
constexpr uid_t Uid = 1000;
constexpr qint32 LivePid = 100;
constexpr qint32 DeadPid = 200;

// This is the liveness check handed to deadServers, so the test needs no real processes.
bool alive(pid_t pid)
{
    return pid == LivePid;
}

} // namespace

TEST(JackLeftovers, FindsOnlyTheDeadTestServersOfTheUser)
{
    struct Case {
        const char *what;
        QByteArray bytes;
        QStringList dead;
    };
    // A name is expected only when its slot has a nonzero dead pid, its user is 1000, it carries
    // the prefix and it ends in ':'. The last three cases show that a truncated registry or a
    // wrong magic yields no names, not partial ones.
    const std::vector<Case> cases{
        {"a dead test server", registry({{DeadPid, "jack-1000:corvanel-test-1-ab:"}}), {"corvanel-test-1-ab"}},
        {"a running test server", registry({{LivePid, "jack-1000:corvanel-test-1-ab:"}}), {}},
        {"another user's dead test server", registry({{DeadPid, "jack-1001:corvanel-test-1-ab:"}}), {}},
        {"another program's dead server", registry({{DeadPid, "jack-1000:default:"}}), {}},
        {"a free slot", registry({{0, "jack-1000:corvanel-test-1-ab:"}}), {}},
        {"a name that is not JACK's", registry({{DeadPid, "jack-1000:corvanel-test-1-ab"}}), {}},
        {"several, in slot order",
         registry({{DeadPid, "jack-1000:corvanel-test-1-ab:"},
                   {LivePid, "jack-1000:corvanel-test-2-cd:"},
                   {0, ""},
                   {DeadPid + 1, "jack-1000:corvanel-test-3-ef:"}}),
         {"corvanel-test-1-ab", "corvanel-test-3-ef"}},
        {"the last slot, with a name filling its entry",
         registry({{0, ""}, {0, ""}, {0, ""}, {0, ""}, {0, ""}, {0, ""}, {0, ""},
                   {DeadPid, "jack-1000:corvanel-test-xxx:"}},
                  4 + 28),
         {"corvanel-test-xxx"}},
        {"an empty registry", QByteArray(), {}},
        {"a short one", registry({{DeadPid, "jack-1000:corvanel-test-1-ab:"}}).left(20), {}},
        {"one cut inside its entries", registry({{DeadPid, "jack-1000:corvanel-test-1-ab:"}}).left(1000), {}},
        {"another kind of file", registry({{DeadPid, "jack-1000:corvanel-test-1-ab:"}}).replace(0, 4, "MAGI"), {}},
    };
    for (const Case &c : cases) {
        // The trace names the failing case in gtest's output.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(JackLeftovers::deadServers(c.bytes, Uid, QStringLiteral("corvanel-test-"), alive), c.dead);
    }
}

TEST(JackLeftovers, ProcessExistsUntilItEnds)
{
    // The test's own process exists for as long as the check runs.
    EXPECT_TRUE(JackLeftovers::processExists(::getpid()));
    QProcess child; // cat runs until its input ends
    child.start(QStringLiteral("cat"));
    ASSERT_TRUE(child.waitForStarted(PatienceMs));
    const auto pid = pid_t(child.processId());
    EXPECT_TRUE(JackLeftovers::processExists(pid));
    // Closing cat's input makes it end, and waitForFinished then collects it.
    child.closeWriteChannel();
    ASSERT_TRUE(child.waitForFinished(PatienceMs));
    EXPECT_FALSE(JackLeftovers::processExists(pid)) << "the ended process was reaped";
}

// A test server killed with SIGKILL keeps its registry entry; the next test server's start gives
// it back, so that killed servers cannot fill the registry.
TEST(JackLeftovers, ATestServersStartReclaimsAKilledServersEntry)
{
    const QString jackd = QStandardPaths::findExecutable(QStringLiteral("jackd"));
    ASSERT_FALSE(jackd.isEmpty()) << "scripts/setup.sh installs jackd2";
    // A random eight-hex-digit suffix keeps this name from matching an entry left by an earlier
    // run.
    const QString name = QStringLiteral("corvanel-test-leftover-%1").arg(QRandomGenerator::system()->generate(), 8, 16,
                                                                         QLatin1Char('0'));
    const auto deadNow = [] {
        return JackLeftovers::deadServers(JackLeftovers::readRegistry(), ::getuid(), QStringLiteral("corvanel-test-"),
                                          JackLeftovers::processExists);
    };
    {
        JackTestLock lock;
        QProcess killed;
        killed.setStandardOutputFile(QProcess::nullDevice());
        killed.setStandardErrorFile(QProcess::nullDevice());
        // jackd's dummy driver needs no audio hardware, and --no-realtime asks for no realtime
        // scheduling.
        killed.start(jackd, {QStringLiteral("--no-realtime"), QStringLiteral("-n"), name, QStringLiteral("-d"),
                             QStringLiteral("dummy")});
        ASSERT_TRUE(killed.waitForStarted(PatienceMs));
        const QByteArray server = name.toUtf8();
        // The poll ends once a probe client opens on the named server, or once jackd has exited.
        // The probe is closed at once, so no client of ours is attached when the server is killed.
        const bool ready = QTest::qWaitFor(
            [&] {
                jack_status_t status;
                jack_client_t *probe = jack_client_open("probe", jack_options_t(JackNoStartServer | JackServerName),
                                                        &status, server.constData());
                if (probe)
                    jack_client_close(probe);
                return probe != nullptr || killed.state() == QProcess::NotRunning;
            },
            PatienceMs);
        // kill() sends SIGKILL, so jackd gets no chance to remove its registry entry. CrashExit
        // below confirms that the signal ended it.
        killed.kill();
        ASSERT_TRUE(killed.waitForFinished(PatienceMs));
        ASSERT_TRUE(ready && killed.exitStatus() == QProcess::CrashExit) << "the server to kill did not start";
        // processExists now reports the killed pid as gone, which puts the name among the dead
        // servers.
        ASSERT_TRUE(deadNow().contains(name)) << "a killed server keeps its entry";
    }

    // Starting another test server is what must give back the killed server's entry. After it,
    // deadNow() no longer lists the name.
    JackServer next;
    ASSERT_TRUE(next.isRunning()) << qPrintable(next.error());
    EXPECT_FALSE(deadNow().contains(name));
}
