#include "midi/MIDI_Module_Receive.h"

#include "app/core/Gate_Module.h"
#include "app/core/Key_Piano_Module.h"
#include "midi/MIDI_Module_Options.h"
#include "midi/MidiCc.h"
#include "midi/MidiOutput.h"
#include "midi/N_o_t_e_s.h"
#include "midi/Program_Module.h"
#include "midi/SingleShotTimer.h"
#include "midi/WireClock.h"
#include "midi/ZUZ_MIDI_Module_Router.h"
#include "model/ProgramLayout.h"

namespace MIDI_Module {

int PAR_MSB = NoNumber;
int PAR_LSB = NoNumber;
int VAL_MSB = 0;
int VAL_LSB = 0;
int PAR_ON = NoWork;
ColClass PRMC;
SysexAssembler sMIDIMes;
bool running_A = false;
bool running_B = false;

namespace {

constexpr int MaxDataByte = 0x7F;
constexpr int HighestBank = ProgramLayout::Banks - 1;
constexpr int GlobalParameterRequest = 14;

SingleShotTimer *s_parameterTimer = nullptr;
// True between an F0 from the controller keyboard and its F7: its continuation packets are
// SysEx too and are not passed on.
bool s_keyboardInSysex = false;

int byteAt(const QByteArray &packet, int index)
{
    return static_cast<unsigned char>(packet.at(index));
}

bool isDataByte(int byte) { return byte <= MaxDataByte; }

template <typename... Args, typename Slot>
void call(const Slot &slot, Args... args)
{
    if (slot)
        slot(args...);
}

void flashIn() { call(receiveHooks().Trigger_IN); }

// One controller message, on any channel. Malformed data bytes (80 and above) are ignored.
void controller(int number, int value)
{
    if (!isDataByte(number) || !isDataByte(value))
        return;
    switch (number) {
    case MidiCc::NrpnNumberMsb:
        PAR_MSB = value;
        break;
    case MidiCc::NrpnNumberLsb:
        PAR_LSB = value;
        break;
    case MidiCc::DataEntryMsb:
        VAL_MSB = value;
        break;
    case MidiCc::DataEntryLsb:
        VAL_LSB = value;
        // Until both halves of a parameter number have arrived there is no parameter to change.
        if (PAR_MSB > MaxDataByte || PAR_LSB > MaxDataByte)
            break;
        PAR_ON = PairsQueued;
        PRMC.Add(PAR_MSB * 128 + PAR_LSB, VAL_MSB * 128 + VAL_LSB);
        armParameterTimer();
        break;
    case MidiCc::BankSelectLsb:
        if (value > HighestBank)
            break;
        Program_Module::Cur_SBn = value;
        PAR_ON = SlotChanged;
        armParameterTimer();
        break;
    default:
        break;
    }
}

void programChange(const QByteArray &packet)
{
    if (packet.size() < 2 || !isDataByte(byteAt(packet, 1)))
        return;
    Program_Module::Cur_SPr = byteAt(packet, 1);
    PAR_ON = SlotChanged;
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
    const auto &hooks = receiveHooks();
    // A note-on of velocity 0 is a release, and one without its velocity byte is no press:
    // neither enters a step.
    const bool pressed = on && packet.size() >= 3 && isDataByte(byteAt(packet, 2)) && byteAt(packet, 2) > 0;
    // The on-screen keyboard shows a press as a lit key and a release (a note-on of velocity 0
    // too) as a cleared one.
    if (Key_Piano_Module::VPiano_Win && channel == Key_Piano_Module::MIDI_CH)
        call(pressed ? hooks.NoteON : hooks.NoteOFF, key);
    if (pressed && Gate_Module::SeqEdit_Win)
        call(hooks.ChangeByKey, key);
}

void handOver(const QByteArray &message) { ZUZ_MIDI_Module::MIDIExclRec(message); }

// A real-time byte taken out of a SysEx message is handled as if it had come by itself.
void realTime(const QByteArray &byte) { SysexFilter(byte); }

void clockTick()
{
    if (running_A)
        call(receiveHooks().Runner_RUN_A);
    if (running_B)
        call(receiveHooks().Runner_RUN_B);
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
void trackKeyboardSysex(const QByteArray &packet)
{
    for (const char c : packet) {
        const int byte = static_cast<unsigned char>(c);
        if (byte == MidiCc::SysexStart)
            s_keyboardInSysex = true;
        else if (byte == MidiCc::SysexEnd)
            s_keyboardInSysex = false;
    }
}

} // namespace

ReceiveHooks &receiveHooks()
{
    static ReceiveHooks hooks;
    return hooks;
}

void setParameterTimer(SingleShotTimer *timer) { s_parameterTimer = timer; }

void armParameterTimer()
{
    if (s_parameterTimer && !s_parameterTimer->isActive())
        s_parameterTimer->start(ParameterTimerMs);
}

void SysexFilter(const QByteArray &packet)
{
    if (packet.isEmpty())
        return;
    const int status = byteAt(packet, 0);
    if ((status & MidiCc::KindMask) == MidiCc::ControlChange) {
        if (packet.size() > 3) {
            SepMess(packet);
            return;
        }
        if (packet.size() == 3)
            controller(byteAt(packet, 1), byteAt(packet, 2));
        flashIn();
        return;
    }
    if (isDataByte(status) || status == MidiCc::SysexEnd) {
        sMIDIMes.feed(packet, handOver, realTime);
        return;
    }
    switch (status & MidiCc::KindMask) {
    case MidiCc::ProgramChange:
        programChange(packet);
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
        sMIDIMes.feed(packet, handOver, realTime);
        flashIn();
    } else if (status == MidiCc::ClockTick) {
        clockTick();
    }
}

void SepMess(const QByteArray &packet)
{
    // Whole groups of three bytes; a trailing group of one or two bytes is not read. Only groups
    // that are controller messages are taken: a note or other message in the packet must not be
    // read as a parameter change.
    for (qsizetype offset = 0; offset + 3 <= packet.size(); offset += 3) {
        const int status = byteAt(packet, offset);
        if ((status & MidiCc::KindMask) != MidiCc::ControlChange)
            continue;
        controller(byteAt(packet, offset + 1), byteAt(packet, offset + 2));
    }
}

void KeyboardFilter(const QByteArray &packet)
{
    if (packet.isEmpty())
        return;
    const int status = byteAt(packet, 0);
    if (status == MidiCc::SysexStart || status == MidiCc::SysexEnd || (isDataByte(status) && s_keyboardInSysex)) {
        // SysEx from the controller keyboard is never passed on, continuation packets included.
        trackKeyboardSysex(packet);
        return;
    }
    if (status < MidiCc::SysexStart) {
        passOn(packet);
        const int kind = status & MidiCc::KindMask;
        if ((kind == MidiCc::NoteOff || kind == MidiCc::NoteOn) && packet.size() >= 2 && isDataByte(byteAt(packet, 1))
            && Key_Piano_Module::VPiano_Win && (status & MidiCc::ChannelMask) == Key_Piano_Module::MIDI_CH) {
            const auto &hooks = receiveHooks();
            // A note-on of velocity 0 (or without its velocity) is a release here too.
            const bool pressed =
                kind == MidiCc::NoteOn && packet.size() >= 3 && isDataByte(byteAt(packet, 2)) && byteAt(packet, 2) > 0;
            call(pressed ? hooks.NoteON_R : hooks.NoteOFF_R, byteAt(packet, 1));
        }
        call(receiveHooks().Trigger_KBD);
        return;
    }
    if (options.ClockOn)
        passOn(packet);
}

void Poll()
{
    const auto &hooks = receiveHooks();
    call(hooks.SetOffLine);
    N_o_t_e_s::OnLine_test();
    N_o_t_e_s::showOnLine();
    call(hooks.Dump_Request, GlobalParameterRequest, Program_Module::Cur_SBn, Program_Module::Cur_SPr);
}

void resetReceiveState()
{
    PAR_MSB = NoNumber;
    PAR_LSB = NoNumber;
    VAL_MSB = 0;
    VAL_LSB = 0;
    PAR_ON = NoWork;
    PRMC.clear();
    sMIDIMes.clear();
    s_keyboardInSysex = false;
}

} // namespace MIDI_Module
