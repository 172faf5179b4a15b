#include "core/midi/ClientCloser.h"

#include "core/midi/MidiBackend.h"

#include <QMetaObject>
#include <QObject>
#include <QtGlobal>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace ClientCloser {

struct Line
{
    std::mutex lock;
    // The listener's receiver on its thread; null once the listener went.
    QObject *receiver = nullptr;
    std::function<void()> closeEnded;
    std::function<void()> closeWentOnAlone;

    // On the closing thread, or on the one that stopped waiting: the call is queued to the
    // listener's thread while the listener cannot go (it takes the lock to go, and its receiver
    // takes the queued call with it). Calls queued to one receiver come in the order queued.
    void tell(const std::function<void()> &call)
    {
        const std::lock_guard<std::mutex> held(lock);
        if (receiver && call)
            QMetaObject::invokeMethod(receiver, call, Qt::QueuedConnection);
    }
};

Listener::Listener(std::function<void()> closeEnded, std::function<void()> closeWentOnAlone)
    : m_receiver(std::make_unique<QObject>()), m_line(std::make_shared<Line>())
{
    m_line->receiver = m_receiver.get();
    m_line->closeEnded = std::move(closeEnded);
    m_line->closeWentOnAlone = std::move(closeWentOnAlone);
}

Listener::~Listener()
{
    {
        const std::lock_guard<std::mutex> held(m_line->lock);
        m_line->receiver = nullptr;
    }
    // A call queued before is dropped with the receiver.
    m_receiver.reset();
}

namespace {

// Process-wide: a close that did not end in time outlives the session that began it, and the
// lock it waits for is the client library's, one for the whole process.
std::atomic<int> unfinished{0};

struct Ending
{
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
    bool goesOnAlone = false; // the caller stopped waiting
};

void shutDown(MidiBackend &client)
{
    // The ports are disconnected while their client still exists, then the client closes.
    client.disconnectOutput();
    client.disconnectInput(MidiBackend::SynthInput);
    client.disconnectInput(MidiBackend::KeyboardInput);
    client.close();
}

} // namespace

bool run(std::function<void()> work, std::shared_ptr<Line> listener, int waitMs)
{
    const auto ending = std::make_shared<Ending>();
    // Shared with the thread, so a thread that cannot be made leaves the work with this one.
    const auto job = std::make_shared<std::function<void()>>(std::move(work));
    ++unfinished;
    try {
        std::thread([job, ending, listener] {
            (*job)();
            *job = nullptr; // what the work held (the client) goes now
            --unfinished;
            bool tell = false;
            {
                const std::lock_guard<std::mutex> lock(ending->lock);
                ending->done = true;
                tell = ending->goesOnAlone;
                ending->ended.notify_all();
            }
            if (tell && listener)
                listener->tell(listener->closeEnded);
        }).detach();
    } catch (const std::system_error &) {
        // No thread to be had: the close runs here.
        --unfinished;
        (*job)();
        *job = nullptr;
        return true;
    }
    std::unique_lock<std::mutex> lock(ending->lock);
    if (ending->ended.wait_for(lock, std::chrono::milliseconds(waitMs), [&] { return ending->done; }))
        return true;
    ending->goesOnAlone = true;
    // Told while the close cannot end (it takes the lock held here to end), so before its end.
    if (listener)
        listener->tell(listener->closeWentOnAlone);
    qWarning("MIDI: the client did not close within %d ms; it is left to the MIDI service", waitMs);
    return false;
}

bool close(std::unique_ptr<MidiBackend> client, int waitMs)
{
    if (!client)
        return true;
    client->prepareClose();
    std::shared_ptr<Line> listener = client->closeListener();
    // The work owns the client; it is handed over bare, as a std::function is copied.
    MidiBackend *const owned = client.release();
    return run(
        [owned] {
            const std::unique_ptr<MidiBackend> closing(owned);
            shutDown(*closing);
        },
        std::move(listener), waitMs);
}

bool stillClosing()
{
    return unfinished.load() > 0;
}

} // namespace ClientCloser
