#pragma once

#include <functional>
#include <memory>

class MidiBackend;
class QObject;

// Ends a MIDI client without letting the service hold the program: JACK's client library can
// wait for ever in a close (its notification thread cancelled while it holds the library's lock,
// when another client comes or goes at that moment), and a loaded JACK server holds a client's
// requests for seconds. The client's ports are disconnected and the client closed on a thread
// of its own; the caller waits for that a moment at most. A close that takes longer goes on
// alone and deletes the client when it ends; until then the client stays whole, since the
// service's threads may still call into it.
namespace ClientCloser {

// How long the caller waits for the close: a moment a user does not wait for, far more than a
// close takes.
constexpr int WaitMs = 1000;

// What a close holds to tell its listener that it went on alone, and that it ended
// (Listener::line()).
struct Line;

// Hears, on the thread that made it (one that runs an event loop), of each close that was given
// its line as it goes on alone (closeWentOnAlone: how long MIDI stays away is told the user) and
// as it ends, in that order (closeEnded: a start-up that could open no client while such a close
// waited opens it then). Once it is gone no close reaches it, though a close may still hold its
// line.
class Listener
{
public:
    explicit Listener(std::function<void()> closeEnded, std::function<void()> closeWentOnAlone = {});
    ~Listener();
    Listener(const Listener &) = delete;
    Listener &operator=(const Listener &) = delete;

    std::shared_ptr<Line> line() const { return m_line; }

private:
    std::unique_ptr<QObject> m_receiver;
    std::shared_ptr<Line> m_line;
};

// Runs the client's prepareClose() here, then disconnects its ports and closes it on a thread
// of its own, and waits for that at most waitMs. True when it ended in time (nothing of it is
// left running); false when it goes on alone (a line on standard error says so); that, and then
// its end, are told to the client's close listener (MidiBackend::closeListener), if any.
bool close(std::unique_ptr<MidiBackend> client, int waitMs = WaitMs);

// The same for a close of the service's own that is no MidiBackend (JACK's deactivate and close of
// a client the backend gave up, with what the client's threads reach): runs the work on a thread
// of its own and waits for it at most waitMs; counted in stillClosing() until it ends. One that
// goes on alone is told to the line's listener then and as it ends.
bool run(std::function<void()> work, std::shared_ptr<Line> listener = {}, int waitMs = WaitMs);

// Whether a close that did not end in time is still going on in this process. While one is, no
// JACK client is opened (the open would wait for the same lock for ever), and the process ends
// without waiting for it.
bool stillClosing();

} // namespace ClientCloser
