/*
 * Routes each complete SysEx message. An expected echo is dropped, identity replies go to
 * DeviceInq, and messages starting with QHEAD go by command to Program_Module or to the installed
 * routes. A guard object keeps GONOT raised for the whole routing. The routes are installed and
 * swapped in the session connection's wiring.
 */
#include "core/midi/ZUZ_MIDI_Module_Router.h"

#include "core/app/Session.h"
#include "core/app/Declarations.h"
#include "core/midi/MidiConnection.h"
#include "core/midi/N_o_t_e_s.h"
#include "core/midi/Program_Module_Dumps.h"
#include "core/midi/Ver2Sysex.h"
#include "core/midi/ZUZ_MIDI_Module_DeviceInq.h"

#include <utility>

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

} // namespace

SysexRoutes *SysexRoutes::installed()
{
    return session().midiConnection.wiring.routes;
}

SysexRoutes *SysexRoutes::install(SysexRoutes *routes)
{
    return std::exchange(session().midiConnection.wiring.routes, routes);
}

void MIDIExclRec(const QByteArray &message)
{
    bool &echoExpected = session().exchange.EXCH_ENA;
    // Each raise of the flag consumes exactly one message: the flag is lowered and that message is
    // not handled.
    if (echoExpected) {
        echoExpected = false;
        return;
    }
    const ApplyingFlag applying;
    const int command = Ver2Sysex::command(message);
    // A negative command, as for a message too short to carry one, ends routing before the
    // identity test.
    if (command < 0)
        return;
    if (Ver2Sysex::isIdentityReply(message)) {
        DeviceInq(message);
        return;
    }
    if (!isVer2Message(message))
        return;
    switch (command) {
    case Ver2Sysex::ProgramDump:
        N_o_t_e_s::setOnLine(true);
        Program_Module::Sound_Dump(message);
        break;
    case Ver2Sysex::EditBufferDump:
        N_o_t_e_s::setOnLine(true);
        Program_Module::Panel_Dump(message);
        break;
    case Ver2Sysex::GlobalDump:
        N_o_t_e_s::setOnLine(true);
        if (SysexRoutes *to = SysexRoutes::installed()) {
            // SetOnLine is called only while the setup window is open, but Main_Dump runs either
            // way.
            if (session().setupWindow.Win_MIDI_IO)
                to->SetOnLine();
            to->Main_Dump(message);
        }
        break;
    default:
        break;
    }
}

} // namespace ZUZ_MIDI_Module
