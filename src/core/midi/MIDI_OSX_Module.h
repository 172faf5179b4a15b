#pragma once

#include "core/app/Installed.h"
#include "core/midi/MidiBackend.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class MIDIInPortInClass;
class MIDIInPortKbdClass;
class MidiOutput;

// The program's one connection to the computer's MIDI service: one client with an output
// port, the instrument's input port and a controller keyboard's input port; the lists of
// sources and destinations; reconnecting the ports saved in the MIDI settings file.
namespace MIDI_OSX_Module {

// The client and its ports, held by the session's connection (MidiConnection). The client is
// empty before the start-up and after the shut-down; the port objects are made by the start-up.
std::unique_ptr<MidiBackend> &client();
MIDIInPortInClass *MIDIOSXPortIN();
MIDIInPortKbdClass *MIDIOSXPortKbd();
// The output every sender writes to (installed with MIDI_Module::setOutput at start-up).
MidiOutput *outport();

// Endpoints found by the last refresh (position n = port n) and the current connections.
struct Connections
{
    QStringList realDestinations;
    QStringList realSources;
    QString currentDest;
    QString currentSource;
    QString currentSourceKBD;
    // A chosen port (by its display name) that the last look at the ports did not find: its
    // device went away, and it is connected again when a port of that name comes back.
    bool outAway = false;
    bool inAway = false;
    bool kbdAway = false;
};
// The connections of the run; `connections() = {}` puts them back to their start values.
Connections &connections();

// Our own client's name, the program's name.
inline const QString ClientName = QStringLiteral("Corvanel");
inline const QString NoClientMessage = QStringLiteral("Couldn't create a MIDI Client...");

// While a client is wanted and none is open, how often the MIDI service is looked for. A look
// that finds none costs the user-interface thread a few milliseconds (more in a build with
// sanitizers): between two looks the idle editor rests for more than a second.
constexpr int ServiceSearchMs = 2000;

// Start-up: reads the MIDI settings file, opens the client, lists the ports, reconnects the
// saved ports by name and arms the session's port search (PortSearch::arm) when one was made and
// the client opened. Without a MIDI service it goes on without ports (a saved port is noted
// away), then shows NoClientMessage once (UserMessage). From then on, while no client is open,
// the service is looked for every ServiceSearchMs without a word (a JACK server that starts
// later), and opened at once when a close of the service that still waited (JACK opens no client
// meanwhile, see ClientCloser) has ended, also while that box waits for its answer: the saved
// ports are then connected, the port search is armed when it was not yet, and the instrument is
// asked for its global settings when its ports are connected (MIDI_Module::Poll), so the editor
// is on line once it answers. A close that goes on alone, and its end, are told to the session's
// HeldCloseNotice, when one was made.
void Initialize_MIDI_OSX();
// With no client open after the start-up (no MIDI service answered, or a close still waited
// then), and no close of the service waiting now: opens the client and connects the chosen ports
// by their names as the start-up does (arming the port search when it was not yet), without a
// box or JACK's complaints should it fail. True when it opened one. A Poll (MIDI_Module::Poll)
// calls it first.
bool openClientIfNone();
// Refreshes both port lists (destinations, then sources). Chosen numbers, names and
// connections stay as they are.
void GetDeviceNamesOSX();
// Follows the chosen ports by their names when the service's ports came, went or were renamed
// (JACK tells; the ALSA sequencer's ports are looked at every second instead, see
// MidiBackend::setPortsChangedHandler): a chosen port whose name is gone leaves the editor off
// line, and every display of the connection says so at once, painted on screen before the
// service is asked anything (a loaded JACK server may hold a connect or a disconnect for seconds,
// the user-interface thread waiting with it); one that comes back (the same name, perhaps a new
// client, or the same port that lost its connection between two looks) is connected again, and
// when it is the instrument's, the instrument is asked for its global settings as at start
// (MIDI_Module::Poll), so the editor is on line once it answers. A listed port that cannot be
// connected yet is tried again a moment later (MidiBackend::lookAgainSoon). A JACK server that
// went away takes every port with it; the client joins the next one itself.
void FollowChosenPorts();
void MSBSetupDestinations();
void MSBSetupSources();

// Connect the port chosen by MIDI_OUT_NUMBER / MIDI_IN_NUMBER / MIDI_KBD_NUMBER (-1: none).
void MIDI_OUT_OSX_ACTIVATE();
void MIDI_IN_OSX_ACTIVATE();
void MIDI_KBD_OSX_ACTIVATE();
// Disconnects the controller keyboard's port.
void MIDI_KBD_OSX_DEACTIVATE();

// The shut-down (a save step of the quit, once every file is written; the MIDI settings file is
// another): every display says OFF-LINE, then the three ports are disconnected and the client
// closed, waited for a moment at most (ClientCloser): a service that holds the close never holds
// the program. Nothing is sent after, and the client is not opened again until the next start-up.
void CloseMIDI_OSX();

// Send primitives: each hands its bytes to the chosen destination as one packet and, when the
// destination took them, flashes the OUT lamp. Without a chosen destination the bytes reach no
// device (no failure, no lamp).
bool MSBMIDIActionOutSYX(const QByteArray &bytes);
void MSBMIDIActionOutCC(int status, int data1, int data2);
void MSBMIDIActionOutPR(int status, int data);
// Passes a packet from the controller keyboard on to the output unchanged.
bool MSBMIDIActionTHRU(const QByteArray &packet);

// The service's present counts (at most MIDI_Module::MaxListedPorts; 0 without a client),
// for the MIDI setup window's device watch.
qint64 NumberOfSources();
qint64 NumberOfDestinations();

// The instrument's own ports: lower-cased display name beginning with "ver2".
bool IsInstrumentPort(const QString &displayName);

// The OUT lamp the send primitives flash when a destination took their bytes: the header
// strip's. While none is installed nothing is flashed.
class OutLamp
{
public:
    virtual ~OutLamp() = default;

    // Lights the lamp; it goes out by itself a moment later.
    virtual void Trigger_OUT() = 0;

    // The installed lamp (session().midiConnection.wiring.outLamp), or nullptr.
    static OutLamp *installed();
    // Installs a lamp (nullptr: none) and returns the one installed before.
    static OutLamp *install(OutLamp *lamp);
};

// A lamp installed for as long as it lives (the one before is put back after). The header strip
// does not use it: it installs itself and, going, takes only itself away and puts nothing back,
// since the strip it replaced may be gone by then.
using OutLampInstallation = Installed<OutLamp, &OutLamp::install, &OutLamp::installed>;

// Hands on what the MIDI service has received and the program has not yet taken in, for at most
// budgetMs: what the service's threads queued to the port objects, and what waits in the
// service's own ring. A quit calls it before it saves, so a dump that came just before is kept.
void deliverAllReceived(int budgetMs);

// Makes the client's service backend, which the start-up then opens; without a factory (as in
// the program, which never sets one) the start-up opens the computer's MIDI service
// (MidiService::open). Tests and benches pass one in to run over a service in memory or of
// their choice; nullptr takes it away.
void setBackendFactory(std::function<std::unique_ptr<MidiBackend>()> factory);

} // namespace MIDI_OSX_Module
