#pragma once

#include "core/app/Installed.h"
#include "core/midi/ColClass.h"
#include "core/midi/SysexAssembler.h"

#include <QByteArray>

class SingleShotTimer;

// The receive path: every packet from the instrument's input and from the controller keyboard's
// input enters here, on the UI thread. Parameter changes are only queued and the parameter timer
// armed; the timer's action applies them.
namespace MIDI_Module {

// Work waiting for the parameter timer (PAR_ON).
enum ParameterWork : int {
    NoWork = 0,
    PairsQueued = 1,  // NRPN pairs wait in PRMC
    SlotChanged = 2,  // bank select or program change: show the stored program of the slot
};

// Interval of the parameter timer.
constexpr int ParameterTimerMs = 10;
// "No CC 99 / CC 98 received yet" for PAR_MSB and PAR_LSB.
constexpr int NoNumber = 255;

// The receive path's state while the program runs, held by the program's Session.
struct ReceiveState
{
    // NRPN assembly state: the latest CC 99, 98, 6 and 38 values.
    int PAR_MSB = NoNumber;
    int PAR_LSB = NoNumber;
    int VAL_MSB = 0;
    int VAL_LSB = 0;
    // One of ParameterWork; reset to NoWork by the parameter timer's action.
    int PAR_ON = NoWork;
    // Received NRPN pairs, oldest first, drained by the parameter timer's action.
    ColClass PRMC;
    // The SysEx message being assembled from the instrument's input.
    SysexAssembler sMIDIMes;
    // True between an F0 from the controller keyboard and its F7: its continuation packets are
    // SysEx too and are not passed on.
    bool keyboardInSysex = false;
    // The parameter timer (see setParameterTimer); not owned.
    SingleShotTimer *parameterTimer = nullptr;
};

// What the receive path drives outside the MIDI layer. The start-up installs the program's
// targets once; while none are installed the receive path drives nothing.
class ReceiveTargets
{
public:
    virtual ~ReceiveTargets() = default;

    virtual void Trigger_IN() = 0;  // flash the IN lamp
    virtual void Trigger_KBD() = 0; // flash the KBD lamp
    // The on-screen keyboard: notes from the instrument, and from the controller keyboard (_R).
    virtual void NoteON(int note) = 0;
    virtual void NoteOFF(int note) = 0;
    virtual void NoteON_R(int note) = 0;
    virtual void NoteOFF_R(int note) = 0;
    // Enters a note into the gated-sequencer step editor.
    virtual void ChangeByKey(int note) = 0;
    // Advance layer A's / B's poly-sequencer play position by one MIDI clock tick.
    virtual void Runner_RUN_A() = 0;
    virtual void Runner_RUN_B() = 0;
    // Poll: the MIDI setup window shows "Not Connected"; then the global parameter request is
    // sent (request type 14 for the current bank slot).
    virtual void SetOffLine() = 0;
    virtual void Dump_Request(int type, int bank, int program) = 0;
    // Every display of the connection (the header strip's indicator, the large display, the
    // MIDI setup window's status line) shows session().onLine.ON_LINE as it stands.
    virtual void ShowOnLine() = 0;

    // The installed targets (session().midiConnection.wiring.receiveTargets), or nullptr.
    static ReceiveTargets *installed();
    // Installs targets (nullptr: none) and returns the ones installed before.
    static ReceiveTargets *install(ReceiveTargets *targets);
};

// Receive targets installed for as long as it lives (the ones before are put back after).
using ReceiveTargetsInstallation = Installed<ReceiveTargets, &ReceiveTargets::install, &ReceiveTargets::installed>;

// The parameter timer (a single-shot timer of ParameterTimerMs) of the session's receive state.
// Its owner installs it and sets its onTimeout to the action that works off PAR_ON and drains
// PRMC; nullptr uninstalls it.
void setParameterTimer(SingleShotTimer *timer);
// Arms the parameter timer unless it is already armed: a steady stream of parameter changes
// never postpones the drain.
void armParameterTimer();

// One packet of the instrument's input.
void SysexFilter(const QByteArray &packet);
// A packet of several controller messages (more than 3 bytes, first byte B0-BF).
void SepMess(const QByteArray &packet);
// One packet of the controller keyboard's input: passed on to the output, shown on the
// on-screen keyboard.
void KeyboardFilter(const QByteArray &packet);

// Entry points for the port layer.
inline void receiveSynthPacket(const QByteArray &packet) { SysexFilter(packet); }
inline void receiveKeyboardPacket(const QByteArray &packet) { KeyboardFilter(packet); }

// Connection probe: with no client open, the client is opened first as at start
// (MIDI_OSX_Module::openClientIfNone); then "Not Connected", the on-line test (every display
// shows the editor off line until the instrument answers), then the global parameter request.
void Poll();

// Back to the start state: NRPN assembly, queue, SysEx buffers, work flag (the parameter timer
// stays installed).
void resetReceiveState();

} // namespace MIDI_Module
