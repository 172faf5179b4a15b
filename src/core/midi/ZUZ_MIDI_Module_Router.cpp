#include "core/midi/ZUZ_MIDI_Module_Router.h"

#include "core/app/Session.h"
#include "core/app/Declarations.h"
#include "core/midi/MidiConnection.h"
#include "core/midi/N_o_t_e_s.h"
#include "core/midi/Ver2Sysex.h"
#include "core/midi/ZUZ_MIDI_Module_DeviceInq.h"

namespace ZUZ_MIDI_Module {

namespace {

// Raises the applying flag for the life of the object; lowered whatever the handler did.
class ApplyingFlag
{
public:
    ApplyingFlag() { Declarations::GONOT() = true; }
    ~ApplyingFlag() { Declarations::GONOT() = false; }
    ApplyingFlag(const ApplyingFlag &) = delete;
    ApplyingFlag &operator=(const ApplyingFlag &) = delete;
};

bool isVer2Message(const QByteArray &message)
{
    return message.startsWith(Declarations::QHEAD);
}

void handOver(const std::function<void(const QByteArray &)> &handler, const QByteArray &message)
{
    if (handler)
        handler(message);
}

} // namespace

SysexRoutes &routes()
{
    return session().midiConnection.wiring.routes;
}

void MIDIExclRec(const QByteArray &message)
{
    bool &echoExpected = session().exchange.EXCH_ENA;
    if (echoExpected) {
        echoExpected = false;
        return;
    }
    const ApplyingFlag applying;
    const int command = Ver2Sysex::command(message);
    if (command < 0)
        return;
    if (Ver2Sysex::isIdentityReply(message)) {
        DeviceInq(message);
        return;
    }
    if (!isVer2Message(message))
        return;
    const SysexRoutes &to = routes();
    switch (command) {
    case Ver2Sysex::ProgramDump:
        N_o_t_e_s::setOnLine(true);
        handOver(to.Sound_Dump, message);
        break;
    case Ver2Sysex::EditBufferDump:
        N_o_t_e_s::setOnLine(true);
        handOver(to.Panel_Dump, message);
        break;
    case Ver2Sysex::GlobalDump:
        N_o_t_e_s::setOnLine(true);
        if (session().setupWindow.Win_MIDI_IO && to.SetOnLine)
            to.SetOnLine();
        handOver(to.Main_Dump, message);
        break;
    default:
        break;
    }
}

} // namespace ZUZ_MIDI_Module
