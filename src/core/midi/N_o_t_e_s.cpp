#include "core/midi/N_o_t_e_s.h"

#include "core/app/Session.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/MidiConnection.h"
#include "core/midi/OnLineRetry.h"
#include "core/midi/SingleShotTimer.h"

#include <QCoreApplication>
#include <QEvent>

namespace N_o_t_e_s {

void OnLine_test()
{
    session().onLine.ON_LINE = false;
    if (SingleShotTimer *timer = onLineTimer())
        timer->start(OnLineWindowMs);
    // Left unanswered while the instrument's ports are connected, it is followed by a few more.
    if (OnLineRetry *retry = OnLineRetry::instance())
        retry->requestSent();
}

void setOnLineTimer(SingleShotTimer *timer) { session().midiConnection.wiring.onLineTimer = timer; }
SingleShotTimer *onLineTimer() { return session().midiConnection.wiring.onLineTimer; }

QString OnLineText()
{
    return session().onLine.ON_LINE ? QStringLiteral("ON-LINE") : QStringLiteral("OFF-LINE");
}

void showOnLine()
{
    if (MIDI_Module::ReceiveTargets *targets = MIDI_Module::ReceiveTargets::installed())
        targets->ShowOnLine();
}

void showOnLineNow()
{
    showOnLine();
    // A widget's update() posts its window an UpdateRequest, which paints every dirty widget of
    // the window and puts the result on screen.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

void setOnLine(bool onLine)
{
    // An answer handed on after the instrument's ports went (it was on its way, or waited in a
    // queue) puts nothing on line: only the returned instrument's answer does.
    const MIDI_OSX_Module::Connections &ports = session().midiConnection.connections;
    if (onLine && (ports.outAway || ports.inAway))
        return;
    // An answer ends the asking again, and leaves no timer to wake the idle program.
    if (onLine) {
        if (OnLineRetry *retry = OnLineRetry::instance())
            retry->answered();
    }
    if (session().onLine.ON_LINE == onLine)
        return;
    session().onLine.ON_LINE = onLine;
    showOnLine();
}

} // namespace N_o_t_e_s
