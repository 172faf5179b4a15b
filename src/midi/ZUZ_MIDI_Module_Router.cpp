/*
 * Routes each completed System Exclusive message. Identity replies go to DeviceInq. Dumps that
 * begin with the fixed three-byte prefix set the on-line flag and go to the handler installed for
 * their command. Anything else is ignored. routes() holds one table of optional handlers for the
 * whole process.
 */
#include "midi/ZUZ_MIDI_Module_Router.h"

#include "app/core/Bank_Module.h"
#include "app/core/Declarations.h"
#include "midi/N_o_t_e_s.h"
#include "midi/ZUZ_MIDI_Module_DeviceInq.h"

namespace MIDI_Module {
int Win_MIDI_IO = 0;
}

namespace ZUZ_MIDI_Module {

namespace {

constexpr int CommandByte = 3;
constexpr unsigned char UniversalNonRealTime = 0x7E;
constexpr unsigned char GeneralInformation = 0x06;

enum Command : unsigned char {
    ProgramDump = 0x02,
    EditBufferDump = 0x03,
    GlobalDump = 0x0F,
};

// Raises the applying flag for the life of the object; lowered whatever the handler did.
class ApplyingFlag
{
public:
    ApplyingFlag() { Declarations::GONOT = true; }
    ~ApplyingFlag() { Declarations::GONOT = false; }
    ApplyingFlag(const ApplyingFlag &) = delete;
    ApplyingFlag &operator=(const ApplyingFlag &) = delete;
};

unsigned char byteAt(const QByteArray &bytes, int index)
{
    return static_cast<unsigned char>(bytes.at(index));
}

bool isVer2Message(const QByteArray &message)
{
    return message.startsWith(QByteArrayLiteral("\xF0\x01\x2F"));
}

void handOver(const std::function<void(const QByteArray &)> &handler, const QByteArray &message)
{
    if (handler)
        handler(message);
}

} // namespace

SysexRoutes &routes()
{
    static SysexRoutes table;
    return table;
}

void MIDIExclRec(const QByteArray &message)
{
    // A raised EXCH_ENA swallows exactly one message and is lowered with it.
    if (Bank_Module::EXCH_ENA) {
        Bank_Module::EXCH_ENA = false;
        return;
    }
    // GONOT stays true through any handler call below and is lowered on every return.
    const ApplyingFlag applying;
    if (message.size() <= CommandByte)
        return;
    const unsigned char command = byteAt(message, CommandByte);
    // In a universal non-real-time message, byte 1 is 7E and byte 3 holds the general-information
    // sub-ID, so identity replies are caught before the prefix check.
    if (command == GeneralInformation && byteAt(message, 1) == UniversalNonRealTime) {
        DeviceInq(message);
        return;
    }
    if (!isVer2Message(message))
        return;
    const SysexRoutes &to = routes();
    switch (command) {
    case ProgramDump:
        N_o_t_e_s::ON_LINE = true;
        handOver(to.Sound_Dump, message);
        break;
    case EditBufferDump:
        N_o_t_e_s::ON_LINE = true;
        handOver(to.Panel_Dump, message);
        break;
    case GlobalDump:
        N_o_t_e_s::ON_LINE = true;
        // SetOnLine runs only when Win_MIDI_IO is 1, and always before Main_Dump gets the message.
        if (MIDI_Module::Win_MIDI_IO == 1 && to.SetOnLine)
            to.SetOnLine();
        handOver(to.Main_Dump, message);
        break;
    default:
        break;
    }
}

} // namespace ZUZ_MIDI_Module
