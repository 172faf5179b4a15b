// Feeds random packets to the receive path of both inputs and random messages to the SysEx
// router, with the program's own dump handlers installed and the received NRPN pairs drained
// after every packet, as the parameter timer does. A bank receive is switched on now and then,
// with a request outstanding, so the receive's answers are parsed too.

#include "core/app/Bank_Module.h"
#include "core/app/Declarations.h"
#include "core/app/Gate_Module.h"
#include "core/app/Key_Piano_Module.h"
#include "core/app/Session.h"
#include "core/app/UserMessage.h"
#include "core/midi/MIDI_Module_Options.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/Program_Module.h"
#include "core/midi/Program_Module_Dumps.h"
#include "core/midi/ReceivedParameters.h"
#include "core/midi/RecordingMidiOutput.h"
#include "core/midi/SingleShotTimer.h"
#include "core/midi/ZUZ_MIDI_Module_Requests.h"
#include "core/midi/ZUZ_MIDI_Module_Router.h"
#include "core/model/Ver_2_Module.h"

#include <QByteArray>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

volatile unsigned sink = 0;

void touch(const QByteArray &bytes)
{
    unsigned sum = 0;
    for (const char c : bytes)
        sum += static_cast<unsigned char>(c);
    sink = sink + sum;
}

// The parameter timer, fired by hand after every packet.
class FuzzTimer : public SingleShotTimer
{
public:
    void start(int) override { m_active = true; }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

    void fireIfArmed()
    {
        if (!m_active)
            return;
        m_active = false;
        if (onTimeout)
            onTimeout();
    }

private:
    bool m_active = false;
};

FuzzTimer *parameterTimer = nullptr;

// The windows' routes of global dumps and identity replies: each only reads what it is given.
class SinkRoutes final : public ZUZ_MIDI_Module::SysexRoutes
{
public:
    void Main_Dump(const QByteArray &message) override { touch(message); }
    void SetOnLine() override { sink = sink + 1; }
    void ShowDeviceText(const QString &text) override { sink = sink + static_cast<unsigned>(text.size()); }
};

// What the receive path tells the user: only its length is read.
class SinkMessages final : public UserMessage::Presenter
{
public:
    void show(const QString &text) override { sink = sink + static_cast<unsigned>(text.size()); }
};

// What the receive path drives: every note it hands on must be a data byte; the rest is dropped.
class FuzzTargets final : public MIDI_Module::ReceiveTargets
{
public:
    void Trigger_IN() override {}
    void Trigger_KBD() override {}
    void NoteON(int note) override { take(note); }
    void NoteOFF(int note) override { take(note); }
    void NoteON_R(int note) override { take(note); }
    void NoteOFF_R(int note) override { take(note); }
    void ChangeByKey(int note) override { take(note); }
    void Runner_RUN_A() override {}
    void Runner_RUN_B() override {}
    void SetOffLine() override {}
    void Dump_Request(int, int, int) override {}
    void ShowOnLine() override {}

private:
    static void take(int note)
    {
        if (note < 0 || note > 127)
            std::abort();
        sink = sink + static_cast<unsigned>(note);
    }
};

void install(RecordingMidiOutput &output)
{
    // The parameter table, so drained pairs reach the parameters as in the program.
    Ver_2_Module::Load_X6_Parameters();
    static SinkRoutes routes;
    ZUZ_MIDI_Module::SysexRoutes::install(&routes);
    static SinkMessages messages;
    UserMessage::Presenter::install(&messages);
    auto timer = std::make_unique<FuzzTimer>();
    parameterTimer = timer.get();
    static ReceivedParameters parameters(std::move(timer));
    static FuzzTargets targets;
    MIDI_Module::ReceiveTargets::install(&targets);
    Key_Piano_Module::VPiano_Win() = true;
    Gate_Module::SeqEdit_Win() = true;
    session().layers[Layer::A].running = true;
    session().setupWindow.Win_MIDI_IO = true;
    MIDI_Module::setOutput(&output);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The running state the program keeps for the whole run, made before anything is installed.
    static SessionScope running;
    static RecordingMidiOutput output;
    static const bool installed = (install(output), true);
    (void)installed;

    // Each packet: one control byte (input and length), then up to 63 bytes.
    size_t at = 0;
    while (at < size) {
        const uint8_t control = data[at++];
        const size_t length = std::min<size_t>(control & 0x3F, size - at);
        const QByteArray packet(reinterpret_cast<const char *>(data + at), static_cast<qsizetype>(length));
        at += length;
        switch (control >> 6) {
        case 0:
        case 1:
            MIDI_Module::receiveSynthPacket(packet);
            break;
        case 2:
            session().midiOptions.ClockOn = (control & 1) != 0;
            MIDI_Module::receiveKeyboardPacket(packet);
            break;
        default:
            session().exchange.EXCH_ENA = (control & 1) != 0 && (control & 2) != 0;
            // Now and then a bank receive waits for the slot the packet's first bytes name.
            session().bankReceive.Receive_ON = (control & 4) != 0;
            if (session().bankReceive.Receive_ON && packet.size() >= 2) {
                session().bankReceive.Receive_TYPE = (control & 8) != 0 ? 1 + (packet.at(0) & 7) : MIDI_Module::ReceiveAllFactory;
                (void)ZUZ_MIDI_Module::Dump_Request(ZUZ_MIDI_Module::RequestProgram, packet.at(0) & 7, packet.at(1) & 0x7F);
            }
            ZUZ_MIDI_Module::MIDIExclRec(packet);
            break;
        }
        parameterTimer->fireIfArmed();
        if (Declarations::GONOT())
            std::abort(); // the applying flag must be lowered after every routed message
        if (session().slot.Cur_SBn < 0 || session().slot.Cur_SBn > 7 || session().slot.Cur_SPr < 0
            || session().slot.Cur_SPr > 127)
            std::abort();
        const int last = session().receive.PRMC.Count() - 1;
        if (session().receive.PRMC.A(last) > 16383 || session().receive.PRMC.B(last) > 16383)
            std::abort();
    }
    output.clear();
    MIDI_Module::resetReceiveState();
    session().bankReceive.Receive_ON = false;
    session().bankReceive.Receive_TYPE = 0;
    ZUZ_MIDI_Module::clearOutstandingProgramRequest();
    return 0;
}
