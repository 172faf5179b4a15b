/*
 * Builds requests for a program slot, the edit buffer or the global parameters and sends them
 * through ZZZZZ::Send_Built. A program request records its slot in the session, so that a bank
 * receive can match the reply. A delayed variant hands a program request to the output under a
 * ticket, and cancelling that ticket clears the recorded slot.
 */
#include "core/midi/ZUZ_MIDI_Module_Requests.h"

#include "core/app/Declaration_Module.h"
#include "core/app/Session.h"
#include "core/midi/AfterMidiEvent.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/N_o_t_e_s.h"
#include "core/midi/Ver2Sysex.h"
#include "core/midi/ZZZZZ_ProgramSend.h"

#include <QtGlobal>

namespace ZUZ_MIDI_Module {

bool Dump_Request(int type, int bank, int program)
{
    // Any other type builds nothing and sends the message last built again.
    QByteArray request = Declaration_Module::MIDIOutXBuffer();
    switch (type) {
    case RequestProgram:
        if (bank < 0 || bank > 127 || program < 0 || program > 127) {
            qWarning("Program request for bank %d, program %d not sent: both must lie in 0-127", bank, program);
            return false;
        }
        request = Ver2Sysex::programRequest(bank, program);
        // Recorded before sending and reset below if the send fails, so no slot waits for a reply
        // that cannot come.
        session().requests.outstanding = RequestedSlot{bank & 0xFF, program & 0xFF};
        break;
    case RequestEditBuffer:
        // The edit-buffer and global requests run the on-line test first; the program request does
        // not.
        N_o_t_e_s::OnLine_test();
        request = Ver2Sysex::editBufferRequest();
        break;
    case RequestGlobals:
        N_o_t_e_s::OnLine_test();
        request = Ver2Sysex::globalRequest();
        break;
    default:
        break;
    }
    if (!ZZZZZ::Send_Built(request)) {
        // No answer can come to a request that did not leave: nothing waits for it.
        session().requests.outstanding.reset();
        tellUser(MIDI_Module::failedSendText(QStringLiteral("The request")));
        return false;
    }
    return true;
}

quint64 Dump_Request_Later(int type, int bank, int program, int delayMs)
{
    if (type != RequestProgram || bank < 0 || bank > 127 || program < 0 || program > 127)
        return 0;
    const QByteArray request = Ver2Sysex::programRequest(bank, program);
    const quint64 ticket = MIDI_Module::Send_sysex_later(request, delayMs);
    // A zero ticket leaves the buffer and the outstanding slot untouched, so the caller can still
    // send the request with Dump_Request.
    if (ticket == 0)
        return 0;
    Declaration_Module::MIDIOutXBuffer() = request;
    session().requests.outstanding = RequestedSlot{bank, program};
    return ticket;
}

bool Cancel_Request_Later(quint64 ticket)
{
    if (!MIDI_Module::Cancel_sysex_later(ticket))
        return false;
    // Only a request that was actually withdrawn clears the slot; one that has already left may
    // still be answered.
    session().requests.outstanding.reset();
    return true;
}

std::optional<RequestedSlot> outstandingProgramRequest() { return session().requests.outstanding; }
void clearOutstandingProgramRequest() { session().requests.outstanding.reset(); }

} // namespace ZUZ_MIDI_Module
