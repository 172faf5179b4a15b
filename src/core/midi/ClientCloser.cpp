#include "core/midi/ClientCloser.h"

#include "core/midi/MidiBackend.h"

#include <QtGlobal>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace ClientCloser {

namespace {

// Process-wide: a close that did not end in time outlives the session that began it, and the
// lock it waits for is the client library's, one for the whole process.
std::atomic<int> unfinished{0};

struct Ending
{
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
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

bool close(std::unique_ptr<MidiBackend> client, int waitMs)
{
    if (!client)
        return true;
    client->prepareClose();
    const auto ending = std::make_shared<Ending>();
    // The thread owns the client; it is handed over bare, so a thread that cannot be made
    // leaves it with this one.
    MidiBackend *const owned = client.release();
    ++unfinished;
    try {
        std::thread([owned, ending] {
            shutDown(*owned);
            delete owned;
            --unfinished;
            const std::lock_guard<std::mutex> lock(ending->lock);
            ending->done = true;
            ending->ended.notify_all();
        }).detach();
    } catch (const std::system_error &) {
        // No thread to be had: the close runs here.
        --unfinished;
        const std::unique_ptr<MidiBackend> here(owned);
        shutDown(*here);
        return true;
    }
    std::unique_lock<std::mutex> lock(ending->lock);
    if (ending->ended.wait_for(lock, std::chrono::milliseconds(waitMs), [&] { return ending->done; }))
        return true;
    qWarning("MIDI: the client did not close within %d ms; it is left to the MIDI service", waitMs);
    return false;
}

bool stillClosing()
{
    return unfinished.load() > 0;
}

} // namespace ClientCloser
