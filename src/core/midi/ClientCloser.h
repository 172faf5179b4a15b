#pragma once

#include <memory>

class MidiBackend;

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

// Runs the client's prepareClose() here, then disconnects its ports and closes it on a thread
// of its own, and waits for that at most waitMs. True when it ended in time (nothing of it is
// left running); false when it goes on alone (a line on standard error says so).
bool close(std::unique_ptr<MidiBackend> client, int waitMs = WaitMs);

// Whether a close that did not end in time is still going on in this process. While one is, no
// JACK client is opened (the open would wait for the same lock for ever), and the process ends
// without waiting for it.
bool stillClosing();

} // namespace ClientCloser
