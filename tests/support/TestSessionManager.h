#pragma once

#include <QString>

#include <memory>
#include <optional>

// A small X session manager on libSM's manager side, in the test's own process, for the real
// program run as one of its clients (its address goes into the program's SESSION_MANAGER). It
// works on the test's event loop: every wait below turns it. It gives each new client an id and
// its first "save yourself" (local, no shutdown, no interaction), as the protocol wants, grants
// every interaction at once, and can end the session ("save yourself" with shutdown, then
// "die") or break its connections as a killed manager's end.
class TestSessionManager
{
public:
    TestSessionManager();
    ~TestSessionManager();
    TestSessionManager(const TestSessionManager &) = delete;
    TestSessionManager &operator=(const TestSessionManager &) = delete;

    // Listens; false (with the reason in *error) when it cannot.
    bool start(QString *error = nullptr);
    // What SESSION_MANAGER holds for a client.
    QString address() const;

    // Waits until a client has registered and answered its first "save yourself".
    bool waitForClient(int patienceMs);
    // Sends "save yourself" to the client: saveType SmSaveLocal, SmSaveGlobal or SmSaveBoth,
    // interactStyle SmInteractStyleNone, SmInteractStyleErrors or SmInteractStyleAny.
    void saveYourself(int saveType, bool shutdown, int interactStyle);
    // The success flag of the client's answer to the last "save yourself"; none when it did not
    // come within the patience.
    std::optional<bool> waitForSaveDone(int patienceMs);
    // Whether the client asked to interact, and, once done, whether it cancelled the shutdown.
    bool interactionAsked() const;
    std::optional<bool> interactionCancelledShutdown() const;
    // Sends "die".
    void die();
    // Waits until the client's connection has closed (its process ended, say).
    bool waitForClientGone(int patienceMs);
    // Every connection and listener breaks at once, as when the manager's process is killed.
    void breakOff();

    struct State;

private:
    std::unique_ptr<State> m_state;
};
