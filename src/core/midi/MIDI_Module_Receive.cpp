#include "core/midi/MIDI_Module_Receive.h"

#include "core/app/Gate_Module.h"
#include "core/app/Key_Piano_Module.h"
#include "core/app/Session.h"
#include "core/midi/MIDI_Module_Options.h"
#include "core/midi/MIDI_OSX_Module.h"
#include "core/midi/MidiConnection.h"
#include "core/midi/MidiCc.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/N_o_t_e_s.h"
#include "core/midi/Program_Module.h"
#include "core/midi/SingleShotTimer.h"
#include "core/midi/WireClock.h"
#include "core/midi/ZUZ_MIDI_Module_Router.h"
#include "core/model/ProgramLayout.h"

#include <utility>

namespace MIDI_Module {

namespace {

constexpr int MaxDataByte = 0x7F;
constexpr int HighestBank = ProgramLayout::Banks - 1;
constexpr int GlobalParameterRequest = 14;

int byteAt(const QByteArray &packet, int index)
{
    return static_cast<unsigned char>(packet.at(index));
}

bool isDataByte(int byte) { return byte <= MaxDataByte; }

// Runs an entry of the installed receive targets; nothing while none are installed.
template <typename Entry, typename... Args>
void call(Entry entry, Args... args)
{
    if (ReceiveTargets *targets = ReceiveTargets::installed())
        (targets->*entry)(args...);
}

void flashIn() { call(&ReceiveTargets::Trigger_IN); }

// One controller message, on any channel. Malformed data bytes (80 and above) are ignored.
void controller(ReceiveState &state, int number, int value)
{
    if (!isDataByte(number) || !isDataByte(value))
        return;
    switch (number) {
    case MidiCc::NrpnNumberMsb:
        state.PAR_MSB = value;
        break;
    case MidiCc::NrpnNumberLsb:
        state.PAR_LSB = value;
        break;
    case MidiCc::DataEntryMsb:
        state.VAL_MSB = value;
        break;
    case MidiCc::DataEntryLsb:
        state.VAL_LSB = value;
        // Until both halves of a parameter number have arrived there is no parameter to change.
        if (state.PAR_MSB > MaxDataByte || state.PAR_LSB > MaxDataByte)
            break;
        state.PAR_ON = PairsQueued;
        state.PRMC.Add(state.PAR_MSB * 128 + state.PAR_LSB, state.VAL_MSB * 128 + state.VAL_LSB);
        armParameterTimer();
        break;
    case MidiCc::BankSelectLsb:
        if (value > HighestBank)
            break;
        session().slot.Cur_SBn = value;
        state.PAR_ON = SlotChanged;
        armParameterTimer();
        break;
    default:
        break;
    }
}

void programChange(ReceiveState &state, const QByteArray &packet)
{
    if (packet.size() < 2 || !isDataByte(byteAt(packet, 1)))
        return;
    session().slot.Cur_SPr = byteAt(packet, 1);
    state.PAR_ON = SlotChanged;
    armParameterTimer();
}

// Note on or off from the instrument: the on-screen keyboard shows the notes of our channel, the
// step editor takes note-ons of every channel.
void note(const QByteArray &packet, bool on)
{
    if (packet.size() < 2 || !isDataByte(byteAt(packet, 1)))
        return;
    const int channel = byteAt(packet, 0) & MidiCc::ChannelMask;
    const int key = byteAt(packet, 1);
    // A note-on of velocity 0 is a release, and one without its velocity byte is no press:
    // neither enters a step.
    const bool pressed = on && packet.size() >= 3 && isDataByte(byteAt(packet, 2)) && byteAt(packet, 2) > 0;
    // The on-screen keyboard shows a press as a lit key and a release (a note-on of velocity 0
    // too) as a cleared one.
    if (Key_Piano_Module::VPiano_Win() && channel == Key_Piano_Module::MIDI_CH())
        call(pressed ? &ReceiveTargets::NoteON : &ReceiveTargets::NoteOFF, key);
    if (pressed && Gate_Module::SeqEdit_Win())
        call(&ReceiveTargets::ChangeByKey, key);
}

void handOver(const QByteArray &message) { ZUZ_MIDI_Module::MIDIExclRec(message); }

// A real-time byte taken out of a SysEx message is handled as if it had come by itself.
void realTime(const QByteArray &byte) { SysexFilter(byte); }

void clockTick(const LayerStates &layers)
{
    if (layers[Layer::A].running)
        call(&ReceiveTargets::Runner_RUN_A);
    if (layers[Layer::B].running)
        call(&ReceiveTargets::Runner_RUN_B);
}

void passOn(const QByteArray &packet)
{
    // Played notes passed on are dropped when the output fails: the next note tries again.
    if (MidiOutput *out = output()) {
        if (out->send(packet))
            wireClock().noteSent(packet.size());
    }
}

// Follows F0 and F7 through a keyboard packet that belongs to SysEx.
void trackKeyboardSysex(ReceiveState &state, const QByteArray &packet)
{
    for (const char c : packet) {
        const int byte = static_cast<unsigned char>(c);
        if (byte == MidiCc::SysexStart)
            state.keyboardInSysex = true;
        else if (byte == MidiCc::SysexEnd)
            state.keyboardInSysex = false;
    }
}

} // namespace

ReceiveTargets *ReceiveTargets::installed() { return session().midiConnection.wiring.receiveTargets; }

ReceiveTargets *ReceiveTargets::install(ReceiveTargets *targets)
{
    return std::exchange(session().midiConnection.wiring.receiveTargets, targets);
}

void setParameterTimer(SingleShotTimer *timer) { session().receive.parameterTimer = timer; }

void armParameterTimer()
{
    SingleShotTimer *timer = session().receive.parameterTimer;
    if (timer && !timer->isActive())
        timer->start(ParameterTimerMs);
}

void SysexFilter(const QByteArray &packet)
{
    if (packet.isEmpty())
        return;
    Session &running = session();
    ReceiveState &state = running.receive;
    const int status = byteAt(packet, 0);
    if ((status & MidiCc::KindMask) == MidiCc::ControlChange) {
        if (packet.size() > 3) {
            SepMess(packet);
            return;
        }
        if (packet.size() == 3)
            controller(state, byteAt(packet, 1), byteAt(packet, 2));
        flashIn();
        return;
    }
    if (isDataByte(status) || status == MidiCc::SysexEnd) {
        state.sMIDIMes.feed(packet, handOver, realTime);
        return;
    }
    switch (status & MidiCc::KindMask) {
    case MidiCc::ProgramChange:
        programChange(state, packet);
        flashIn();
        return;
    case MidiCc::NoteOff:
        note(packet, false);
        flashIn();
        return;
    case MidiCc::NoteOn:
        note(packet, true);
        flashIn();
        return;
    case MidiCc::PolyPressure:
    case MidiCc::ChannelPressure:
    case MidiCc::PitchBend:
        flashIn();
        return;
    default:
        break;
    }
    if (status == MidiCc::SysexStart) {
        state.sMIDIMes.feed(packet, handOver, realTime);
        flashIn();
    } else if (status == MidiCc::ClockTick) {
        clockTick(running.layers);
    }
}

void SepMess(const QByteArray &packet)
{
    ReceiveState &state = session().receive;
    // Whole groups of three bytes; a trailing group of one or two bytes is not read. Only groups
    // that are controller messages are taken: a note or other message in the packet must not be
    // read as a parameter change.
    for (qsizetype offset = 0; offset + 3 <= packet.size(); offset += 3) {
        const int status = byteAt(packet, offset);
        if ((status & MidiCc::KindMask) != MidiCc::ControlChange)
            continue;
        controller(state, byteAt(packet, offset + 1), byteAt(packet, offset + 2));
    }
}

void KeyboardFilter(const QByteArray &packet)
{
    if (packet.isEmpty())
        return;
    ReceiveState &state = session().receive;
    const int status = byteAt(packet, 0);
    if (status == MidiCc::SysexStart || status == MidiCc::SysexEnd || (isDataByte(status) && state.keyboardInSysex)) {
        // SysEx from the controller keyboard is never passed on, continuation packets included.
        trackKeyboardSysex(state, packet);
        return;
    }
    if (status < MidiCc::SysexStart) {
        passOn(packet);
        const int kind = status & MidiCc::KindMask;
        if ((kind == MidiCc::NoteOff || kind == MidiCc::NoteOn) && packet.size() >= 2 && isDataByte(byteAt(packet, 1))
            && Key_Piano_Module::VPiano_Win() && (status & MidiCc::ChannelMask) == Key_Piano_Module::MIDI_CH()) {
            // A note-on of velocity 0 (or without its velocity) is a release here too.
            const bool pressed =
                kind == MidiCc::NoteOn && packet.size() >= 3 && isDataByte(byteAt(packet, 2)) && byteAt(packet, 2) > 0;
            call(pressed ? &ReceiveTargets::NoteON_R : &ReceiveTargets::NoteOFF_R, byteAt(packet, 1));
        }
        call(&ReceiveTargets::Trigger_KBD);
        return;
    }
    if (session().midiOptions.ClockOn)
        passOn(packet);
}

void Poll()
{
    // With no client open (no MIDI service answered at start, or a close of it still waited then),
    // the client is opened first as at start.
    static_cast<void>(MIDI_OSX_Module::openClientIfNone());
    call(&ReceiveTargets::SetOffLine);
    N_o_t_e_s::OnLine_test();
    N_o_t_e_s::showOnLine();
    call(&ReceiveTargets::Dump_Request, GlobalParameterRequest, session().slot.Cur_SBn, session().slot.Cur_SPr);
}

void resetReceiveState()
{
    ReceiveState &state = session().receive;
    state.PAR_MSB = NoNumber;
    state.PAR_LSB = NoNumber;
    state.VAL_MSB = 0;
    state.VAL_LSB = 0;
    state.PAR_ON = NoWork;
    state.PRMC.clear();
    state.sMIDIMes.clear();
    state.keyboardInSysex = false;
}

} // namespace MIDI_Module
