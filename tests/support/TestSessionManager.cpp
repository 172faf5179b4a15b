/*
 * Runs the manager side of an X session for one client at a time. start has libSM take its
 * process-wide initialisation and opens ICE listeners, each watched by a socket notifier that
 * calls State::accept. accept points the new ICE connection's context at the State, so onNewClient
 * can tie libSM's callbacks to it, and then watches the client's socket so that process hands each
 * message to those callbacks. The callbacks set State's flags, answer the client or close it, and
 * the public waits turn the test's event loop until a flag shows. Every path that ends a
 * connection goes through closeClient, which marks the client gone.
 */
#include "TestSessionManager.h"

#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QTest>

#include <X11/ICE/ICEconn.h>
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <cstdlib>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

// Shared by the libSM callbacks, the socket notifiers and the public methods; ice and client hold
// the one client being served.
struct TestSessionManager::State
{
    // Allocated by libICE in start; freed with IceFreeListenObjs by breakOff or the destructor.
    IceListenObj *listeners = nullptr;
    int listenerCount = 0;
    // One notifier per listener, each calling accept for its own listener.
    std::vector<std::unique_ptr<QSocketNotifier>> listenNotifiers;
    IceConn ice = nullptr;
    SmsConn client = nullptr;
    std::unique_ptr<QSocketNotifier> clientNotifier;
    bool registered = false;
    // The protocol's first save is kept apart from the test's: the first SaveYourselfDone sets
    // firstSaveDone, and every later one sets saveDone.
    bool firstSaveDone = false;
    // Empty until the client answers; saveYourself and accept empty it again.
    std::optional<bool> saveDone;
    bool interactionAsked = false;
    std::optional<bool> cancelledShutdown;
    // Set only by closeClient, so it also turns true when the manager itself ends the connection.
    bool gone = false;
    // Restored by the destructor so that later code sees libICE's handler as it was before this
    // manager.
    IceIOErrorHandler oldIoErrorHandler = nullptr;

    void accept(IceListenObj listener);
    void process();
    void closeClient();
};

namespace {

// A connection's end: what the manager does with it is up to processing, not libICE's default
// (which would end the test's process).
extern "C" void onTestIceIoError(IceConn) {}

// Every local client may connect.
extern "C" Bool acceptEveryHost(char *)
{
    return True;
}

// Valid only for connections whose context accept has set to a State.
TestSessionManager::State *stateOf(SmsConn connection)
{
    return static_cast<TestSessionManager::State *>(IceGetConnectionContext(SmsGetIceConnection(connection)));
}

extern "C" Status onRegisterClient(SmsConn connection, SmPointer data, char *previousId)
{
    // The client's earlier id is not used: each registration gets a freshly generated one.
    std::free(previousId);
    auto *state = static_cast<TestSessionManager::State *>(data);
    char *id = SmsGenerateClientID(connection);
    // Returning 0 refuses the registration, and registered stays false.
    if (!id)
        return 0;
    SmsRegisterClientReply(connection, id);
    std::free(id);
    state->registered = true;
    // The protocol's first "save yourself" of a new client.
    SmsSaveYourself(connection, SmSaveLocal, False, SmInteractStyleNone, False);
    return 1;
}

extern "C" void onInteractRequest(SmsConn connection, SmPointer data, int)
{
    static_cast<TestSessionManager::State *>(data)->interactionAsked = true;
    // Every interaction request is granted at once, with no queue of other clients.
    SmsInteract(connection);
}

extern "C" void onInteractDone(SmsConn, SmPointer data, Bool cancelShutdown)
{
    static_cast<TestSessionManager::State *>(data)->cancelledShutdown = cancelShutdown != False;
}

// Requests from the client to start a save are ignored.
extern "C" void onSaveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}

extern "C" void onSaveYourselfPhase2Request(SmsConn connection, SmPointer)
{
    // Phase 2 is granted at once.
    SmsSaveYourselfPhase2(connection);
}

extern "C" void onSaveYourselfDone(SmsConn, SmPointer data, Bool success)
{
    auto *state = static_cast<TestSessionManager::State *>(data);
    // After registering, the first answer only sets firstSaveDone. A later saveYourself answered
    // with success False sets saveDone to false.
    if (!state->firstSaveDone)
        state->firstSaveDone = true;
    else
        state->saveDone = success != False;
}

extern "C" void onCloseConnection(SmsConn, SmPointer data, int count, char **reasons)
{
    // The reasons are freed before the connection closes, and no reason is kept.
    SmFreeReasons(count, reasons);
    static_cast<TestSessionManager::State *>(data)->closeClient();
}

extern "C" void onSetProperties(SmsConn, SmPointer, int count, SmProp **properties)
{
    // The properties are freed, not stored, so onGetProperties has nothing to return.
    for (int i = 0; i < count; ++i)
        SmFreeProperty(properties[i]);
    std::free(properties);
}

extern "C" void onDeleteProperties(SmsConn, SmPointer, int count, char **names)
{
    for (int i = 0; i < count; ++i)
        std::free(names[i]);
    std::free(names);
}

extern "C" void onGetProperties(SmsConn connection, SmPointer)
{
    // Always an empty property list.
    SmsReturnProperties(connection, 0, nullptr);
}

// libSM calls this for every new client of every manager in the process (it keeps the first
// initialisation's arguments): the connection's context tells whose client it is.
extern "C" Status onNewClient(SmsConn connection, SmPointer, unsigned long *mask, SmsCallbacks *callbacks, char **)
{
    // accept sets the context before it processes the set-up messages that lead here.
    TestSessionManager::State *state = stateOf(connection);
    state->client = connection;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask
            | SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask
            | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask
            | SmsGetPropertiesProcMask;
    // Each callback gets the State as its data, so none of them has to look up the context again.
    callbacks->register_client = {onRegisterClient, state};
    callbacks->interact_request = {onInteractRequest, state};
    callbacks->interact_done = {onInteractDone, state};
    callbacks->save_yourself_request = {onSaveYourselfRequest, state};
    callbacks->save_yourself_phase2_request = {onSaveYourselfPhase2Request, state};
    callbacks->save_yourself_done = {onSaveYourselfDone, state};
    callbacks->close_connection = {onCloseConnection, state};
    callbacks->set_properties = {onSetProperties, state};
    callbacks->delete_properties = {onDeleteProperties, state};
    callbacks->get_properties = {onGetProperties, state};
    return 1;
}

} // namespace

void TestSessionManager::State::accept(IceListenObj listener)
{
    IceAcceptStatus status = IceAcceptFailure;
    IceConn connection = IceAcceptConnection(listener, &status);
    // While a client is held, a further connection is left unrecorded: the State serves one client
    // at a time.
    if (!connection || status != IceAcceptSuccess || ice)
        return;
    ice = connection;
    // A new client: what the last one did counts for nothing.
    registered = false;
    firstSaveDone = false;
    saveDone.reset();
    interactionAsked = false;
    cancelledShutdown.reset();
    gone = false;
    // The connection's context tells libSM's callbacks which manager's client it is.
    connection->context = this;
    clientNotifier = std::make_unique<QSocketNotifier>(IceConnectionNumber(connection), QSocketNotifier::Read);
    QObject::connect(clientNotifier.get(), &QSocketNotifier::activated, [this] { process(); });
    // The connection's set-up goes on in its messages.
    while (IceConnectionStatus(connection) == IceConnectPending) {
        // A set-up that fails on I/O ends here, and gone is set at once.
        if (IceProcessMessages(connection, nullptr, nullptr) == IceProcessMessagesIOError) {
            closeClient();
            return;
        }
    }
}

void TestSessionManager::State::process()
{
    if (!ice)
        return;
    // Any result but success, whether an I/O error or the connection closing, ends the client.
    if (IceProcessMessages(ice, nullptr, nullptr) != IceProcessMessagesSuccess)
        closeClient();
}

void TestSessionManager::State::closeClient()
{
    if (!ice)
        return;
    // The notifier goes first so that no activation reaches process on a closed socket.
    clientNotifier.reset();
    // SmsCleanUp only when libSM reached onNewClient for this connection.
    if (client)
        SmsCleanUp(client);
    client = nullptr;
    // No shutdown negotiation: the connection closes at once, even with a client that is still
    // talking.
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
    ice = nullptr;
    gone = true;
}

TestSessionManager::TestSessionManager()
    : m_state(std::make_unique<State>())
{
    // The handler stays set for the manager's whole life; the previous one is restored last in the
    // destructor.
    m_state->oldIoErrorHandler = IceSetIOErrorHandler(onTestIceIoError);
}

TestSessionManager::~TestSessionManager()
{
    m_state->closeClient();
    m_state->listenNotifiers.clear();
    if (m_state->listeners)
        IceFreeListenObjs(m_state->listenerCount, m_state->listeners);
    IceSetIOErrorHandler(m_state->oldIoErrorHandler);
}

bool TestSessionManager::start(QString *error)
{
    char reason[256] = {};
    // The data argument is null: onNewClient finds its State through the connection's context
    // instead.
    if (!SmsInitialize("corvanel-tests", "1", onNewClient, nullptr, acceptEveryHost, sizeof reason, reason)) {
        if (error)
            *error = QString::fromLocal8Bit(reason);
        return false;
    }
    // A name of its own (the local socket's, /tmp/.ICE-unix/<name>): managers of several tests
    // in one process, or of several test processes, never meet.
    QByteArray name = QStringLiteral("corvanel-test-%1-%2")
                          .arg(::getpid())
                          .arg(QRandomGenerator::global()->generate())
                          .toLatin1();
    if (!IceListenForWellKnownConnections(name.data(), &m_state->listenerCount, &m_state->listeners, sizeof reason, reason)) {
        if (error)
            *error = QString::fromLocal8Bit(reason);
        return false;
    }
    for (int i = 0; i < m_state->listenerCount; ++i) {
        IceListenObj listener = m_state->listeners[i];
        // Host-based authentication lets every host connect on each listener.
        IceSetHostBasedAuthProc(listener, acceptEveryHost);
        auto notifier = std::make_unique<QSocketNotifier>(IceGetListenConnectionNumber(listener), QSocketNotifier::Read);
        // The notifier captures the State's raw pointer; the State owns the notifiers, so they are
        // gone before it is.
        QObject::connect(notifier.get(), &QSocketNotifier::activated, [state = m_state.get(), listener] { state->accept(listener); });
        m_state->listenNotifiers.push_back(std::move(notifier));
    }
    return true;
}

QString TestSessionManager::address() const
{
    char *list = IceComposeNetworkIdList(m_state->listenerCount, m_state->listeners);
    const QString text = QString::fromLatin1(list);
    // The list from libICE is copied into the QString, then freed with free.
    std::free(list);
    return text;
}

bool TestSessionManager::waitForClient(int patienceMs)
{
    // Both flags are needed: a client that has registered but not yet answered its first save is
    // not ready.
    return QTest::qWaitFor([&] { return m_state->registered && m_state->firstSaveDone; }, patienceMs);
}

void TestSessionManager::saveYourself(int saveType, bool shutdown, int interactStyle)
{
    // Cleared before sending, so waitForSaveDone sees only the answer to this save.
    m_state->saveDone.reset();
    m_state->cancelledShutdown.reset();
    m_state->interactionAsked = false;
    // With no client nothing is sent, and waitForSaveDone then returns empty once its patience
    // runs out, or at once if the client is gone.
    if (m_state->client)
        SmsSaveYourself(m_state->client, saveType, shutdown ? True : False, interactStyle, False);
}

std::optional<bool> TestSessionManager::waitForSaveDone(int patienceMs)
{
    (void)QTest::qWaitFor([&] { return m_state->saveDone.has_value() || m_state->gone; }, patienceMs);
    // Empty when the client went away before answering, even if the patience had not run out.
    return m_state->saveDone;
}

bool TestSessionManager::interactionAsked() const
{
    return m_state->interactionAsked;
}

std::optional<bool> TestSessionManager::interactionCancelledShutdown() const
{
    return m_state->cancelledShutdown;
}

void TestSessionManager::die()
{
    // With no client, nothing is sent.
    if (m_state->client)
        SmsDie(m_state->client);
}

bool TestSessionManager::waitForClientGone(int patienceMs)
{
    return QTest::qWaitFor([&] { return m_state->gone; }, patienceMs);
}

void TestSessionManager::breakOff()
{
    // The sockets end as a killed process's do: the client reads their end, and nothing more
    // is said on them.
    if (m_state->ice)
        ::shutdown(IceConnectionNumber(m_state->ice), SHUT_RDWR);
    // After the shutdown, closeClient still releases libSM's and libICE's hold on the connection.
    m_state->closeClient();
    m_state->listenNotifiers.clear();
    if (m_state->listeners)
        IceFreeListenObjs(m_state->listenerCount, m_state->listeners);
    // Reset so that the destructor does not free the listeners a second time, and address then
    // composes from no listeners.
    m_state->listeners = nullptr;
    m_state->listenerCount = 0;
}
