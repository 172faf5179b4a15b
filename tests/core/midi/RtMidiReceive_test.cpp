// What RtMidi hands on from its own thread once the client begins to close: nothing reaches the
// receive handler after prepareClose() has returned, since the start-up that follows replaces the
// port objects the handler posts to. Without an ALSA sequencer here, the sequencer's opening is
// stood in for and RtMidi's thread by a thread of the test, which hands messages on as RtMidi's
// callback does.
#include "core/midi/RtMidiBackend.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

class WithoutSequencer : public RtMidiBackend
{
public:
    using RtMidiBackend::handOn;

protected:
    bool openSequencer() override { return true; }
};

TEST(RtMidiReceive, NothingReachesTheHandlerOncePrepareCloseHasReturned)
{
    std::atomic<int> handled{0};
    std::atomic<bool> inHandler{false};
    WithoutSequencer backend;
    ASSERT_TRUE(backend.open(QStringLiteral("gate"), [&](MidiBackend::InputPort, const QByteArray &) {
        inHandler = true;
        ++handled;
        // A handler that takes a moment, so the close begins while one runs.
        for (int i = 0; i < 50; ++i)
            std::this_thread::yield();
        inHandler = false;
    }));

    std::atomic<bool> stop{false};
    std::atomic<int> offered{0};
    std::thread receiving([&] {
        const unsigned char message[3] = {0xB0, 0x07, 0x40};
        while (!stop) {
            backend.handOn(MidiBackend::SynthInput, message, sizeof message);
            ++offered;
        }
    });
    QElapsedTimer clock;
    clock.start();
    while (handled < 100 && !clock.hasExpired(10000))
        std::this_thread::yield();
    ASSERT_GE(handled, 100);

    backend.prepareClose();
    const bool stillInHandler = inHandler;
    const int handledAtClose = handled;
    // RtMidi's thread goes on receiving until the client is closed.
    const int offeredAtClose = offered;
    while (offered < offeredAtClose + 1000 && !clock.hasExpired(10000))
        std::this_thread::yield();
    stop = true;
    receiving.join();

    EXPECT_FALSE(stillInHandler) << "prepareClose() returned while a message was being handed on";
    EXPECT_GE(offered, offeredAtClose + 1000);
    EXPECT_EQ(handled, handledAtClose) << "messages reached the handler after prepareClose()";
    backend.close();
}

} // namespace
