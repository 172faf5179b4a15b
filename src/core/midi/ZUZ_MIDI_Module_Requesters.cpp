#include "core/midi/ZUZ_MIDI_Module_Requesters.h"

#include "core/app/Session.h"
#include "core/midi/AfterMidiEvent.h"
#include "core/midi/MidiConnection.h"
#include "core/midi/SingleShotTimer.h"
#include "core/midi/ZUZ_MIDI_Module_Requests.h"

#include <QString>

#include <utility>

namespace ZUZ_MIDI_Module {

namespace {

MidiConnection &connection()
{
    return session().midiConnection;
}

// The program's own reply time-out when no window installed one; it lives as long as the
// session's connection.
SingleShotTimer &ownTimer()
{
    std::unique_ptr<SingleShotTimer> &timer = connection().ownEditReplyTimer;
    if (!timer) {
        timer = std::make_unique<QtSingleShotTimer>();
        timer->onTimeout = EditReplyTimedOut;
    }
    return *timer;
}

void request(bool &flag)
{
    flag = true;
    // A request that did not leave has been reported by the sender.
    (void)Dump_Request(RequestEditBuffer, 0, 0);
    editReplyTimer().start(EditReplyTimeoutMs);
}

const QString CheckConnection = QStringLiteral("Check connection.");

} // namespace

void req_DUMP_toWRITE() { request(session().requests.WRITE_ADD_toWRITE); }
void req_DUMP_toSAVE() { request(session().requests.WRITE_ADD_toSAVE); }
void req_DUMP_toLIB() { request(session().requests.WRITE_ADD_toLIB); }
void req_DUMP_toPHAN() { request(session().requests.WRITE_ADD_toPHAN); }

EditBufferTargets *EditBufferTargets::installed()
{
    return connection().wiring.editBufferTargets;
}

EditBufferTargets *EditBufferTargets::install(EditBufferTargets *targets)
{
    return std::exchange(connection().wiring.editBufferTargets, targets);
}

void setEditReplyTimer(SingleShotTimer *timer)
{
    connection().wiring.editReplyTimer = timer;
    if (timer)
        timer->onTimeout = EditReplyTimedOut;
}

SingleShotTimer &editReplyTimer()
{
    SingleShotTimer *installed = connection().wiring.editReplyTimer;
    return installed ? *installed : ownTimer();
}

void lowerRequestFlags()
{
    session().requests.WRITE_ADD_toLIB = false;
    session().requests.WRITE_ADD_toPHAN = false;
    session().requests.WRITE_ADD_toWRITE = false;
    session().requests.WRITE_ADD_toSAVE = false;
}

void EditReplyTimedOut()
{
    // Lowered before anything is shown: a dump that arrives while a box is open must not serve
    // the requests a second time.
    const bool toLib = session().requests.WRITE_ADD_toLIB;
    const bool toPhan = session().requests.WRITE_ADD_toPHAN;
    const bool toWrite = session().requests.WRITE_ADD_toWRITE;
    const bool toSave = session().requests.WRITE_ADD_toSAVE;
    lowerRequestFlags();
    if (!(toLib || toPhan || toWrite || toSave))
        return;
    runWhenNotApplying([=] {
        if (toLib || toPhan)
            tellUser(CheckConnection);
        if (toSave || toWrite)
            tellUser(CheckConnection);
        if (toWrite) {
            if (EditBufferTargets *targets = EditBufferTargets::installed())
                targets->showWriteDialog();
        }
    });
}

} // namespace ZUZ_MIDI_Module
