#pragma once

#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/MIDI_OSX_Module.h"
#include "core/midi/Program_Module_Dumps.h"
#include "core/midi/WireClock.h"
#include "core/midi/ZUZ_MIDI_Module_Requesters.h"
#include "core/midi/ZUZ_MIDI_Module_Router.h"

#include <atomic>
#include <functional>
#include <memory>

namespace ClientCloser {
class Listener;
}
class HeldCloseNotice;
class MIDIInPortInClass;
class MIDIInPortKbdClass;
class MidiBackend;
class MidiOutput;
class OnLineRetry;
class PacedSendQueue;
class PortSearch;
class QTimer;
class ReceivedParameters;
class SingleShotTimer;

// The program's connection to the MIDI service, held by the session: the output every sender
// writes to, the queue in front of it and the wire time of what it was given, the service's
// client with its output port and two input ports (MIDI_OSX_Module), the endpoints found and
// connected, the search for the instrument's ports, asking again after a request went
// unanswered, and what the windows installed to be
// reached from the MIDI layer. Going away, it closes the client before the port objects the
// client's threads hand their bytes to.
struct MidiConnection
{
    MidiConnection();
    ~MidiConnection();
    MidiConnection(const MidiConnection &) = delete;
    MidiConnection &operator=(const MidiConnection &) = delete;

    // What the windows and the start-up install so the connection can reach them; a test's
    // fresh session takes it over from the one before, as the program keeps it for its run.
    struct Wiring
    {
        // The header strip's OUT lamp (MIDI_OSX_Module::OutLamp::install); not owned.
        MIDI_OSX_Module::OutLamp *outLamp = nullptr;
        // Makes the service backend (MIDI_OSX_Module::setBackendFactory): a factory that tests and
        // benches pass in; empty in the program, which opens the computer's MIDI service.
        std::function<std::unique_ptr<MidiBackend>()> backendFactory;
        // What the receive path drives (MIDI_Module::ReceiveTargets::installed); not owned.
        MIDI_Module::ReceiveTargets *receiveTargets = nullptr;
        // Where received global dumps and identity replies go (ZUZ_MIDI_Module::SysexRoutes::install);
        // not owned.
        ZUZ_MIDI_Module::SysexRoutes *routes = nullptr;
        // What serves a requested edit buffer (ZUZ_MIDI_Module::EditBufferTargets::install); not
        // owned.
        ZUZ_MIDI_Module::EditBufferTargets *editBufferTargets = nullptr;
        // The header strip's on-line timer (N_o_t_e_s::setOnLineTimer); not owned.
        SingleShotTimer *onLineTimer = nullptr;
        // The main window's reply time-out (ZUZ_MIDI_Module::setEditReplyTimer); not owned.
        SingleShotTimer *editReplyTimer = nullptr;
        // The Receive window as the bank receive drives it (Program_Module::bankReceiveWindow).
        Program_Module::BankReceiveWindow bankReceiveWindow;
        // The run's applier of received parameters, whose timer the receive path arms
        // (ReceivedParameters::install).
        std::shared_ptr<ReceivedParameters> receivedParameters;
    };

    // The installed output (MIDI_Module::setOutput); not owned.
    MidiOutput *output = nullptr;
    // The wire time of the bytes handed to that output.
    WireClock wireClock;

    // The output port as the senders see it, made by the start-up.
    std::unique_ptr<MidiOutput> portOutput;
    std::unique_ptr<MIDIInPortInClass> portIn;
    std::unique_ptr<MIDIInPortKbdClass> portKbd;
    // Declared after the port objects, so it is closed before they go.
    std::unique_ptr<MidiBackend> client;
    // The tickets of messages handed to the client to leave later, counted over every client
    // of the connection (MidiBackend::setLaterTickets).
    std::atomic<quint64> laterTickets{0};
    MIDI_OSX_Module::Connections connections;
    // Whether the start-up asked for a client that no shut-down closed since: a start-up that could
    // open none because a close of the service still waited (ClientCloser) opens it once that close
    // has ended, told by closeListener, which the start-up makes.
    bool wantsClient = false;
    std::unique_ptr<ClientCloser::Listener> closeListener;
    // Tells the user when closes that went on alone keep MIDI away for long, once the start-up
    // made it; closeListener tells it of each.
    std::unique_ptr<HeldCloseNotice> heldCloseNotice;
    // While a client is wanted and none is open: the look for the MIDI service now and then
    // (MIDI_OSX_Module::ServiceSearchMs), made when it is first needed.
    std::unique_ptr<QTimer> serviceSearch;
    // The search for the instrument's ports, once the start-up made it.
    std::unique_ptr<PortSearch> portSearch;
    // Asking the instrument again after an unanswered request, once the start-up made it.
    std::unique_ptr<OnLineRetry> onLineRetry;
    // The queue every send goes through (MIDI_Module::pacedQueue), made on first use.
    std::unique_ptr<PacedSendQueue> pacedQueue;
    // The reply time-out used while no window installed its own, made on first use.
    std::unique_ptr<SingleShotTimer> ownEditReplyTimer;
    Wiring wiring;
};
