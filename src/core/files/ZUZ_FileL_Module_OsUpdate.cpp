/*
 * Decides whether chosen bytes can go to the instrument raw as an OS update, and opens the OS
 * update window through the command targets when a window layer has installed it.
 */
#include "core/files/ZUZ_FileL_Module_OsUpdate.h"

#include "core/app/CommandDispatch.h"
#include "core/midi/MidiCc.h"
#include "core/midi/Ver2Sysex.h"

namespace ZUZ_FileL_Module {

namespace {

// F0 01 2F and a program (02), edit-buffer (03) or global (0F) dump.
bool isInstrumentDump(const QByteArray &bytes, qsizetype start)
{
    // All four bytes F0, manufacturer, model and kind must be present; a shorter tail is left for
    // the caller's end check.
    if (start + 3 >= bytes.size())
        return false;
    if (quint8(bytes.at(start + 1)) != Ver2Sysex::Manufacturer || quint8(bytes.at(start + 2)) != Ver2Sysex::Model)
        return false;
    const quint8 kind = quint8(bytes.at(start + 3));
    return kind == Ver2Sysex::ProgramDump || kind == Ver2Sysex::EditBufferDump || kind == Ver2Sysex::GlobalDump;
}

} // namespace

bool isOsUpdateFile(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return false;
    qsizetype i = 0;
    while (i < bytes.size()) {
        if (quint8(bytes.at(i)) != MidiCc::SysexStart)
            return false; // a byte between messages
        if (isInstrumentDump(bytes, i))
            return false;
        qsizetype j = i + 1;
        // Data bytes stay below 0x80, so the first byte at 0x80 or above ends the message.
        while (j < bytes.size() && quint8(bytes.at(j)) < 0x80)
            ++j;
        // Only F7 may be that byte; any other status byte, or running off the end, refuses the
        // whole file.
        if (j >= bytes.size() || quint8(bytes.at(j)) != MidiCc::SysexEnd)
            return false; // a status byte inside a message, or no end
        i = j + 1;
    }
    return true;
}

void OSUPDATER()
{
    if (CommandTargets::Windows *targets = CommandTargets::windows())
        targets->ShowOSUpdater();
}

} // namespace ZUZ_FileL_Module
