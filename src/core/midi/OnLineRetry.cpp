#include "core/midi/OnLineRetry.h"

#include "core/app/Session.h"
#include "core/midi/MIDI_Module_Ports.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/MIDI_OSX_Module.h"
#include "core/midi/MidiConnection.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/N_o_t_e_s.h"
#include "core/midi/SingleShotTimer.h"

namespace {

std::unique_ptr<OnLineRetry> &installedRetry()
{
    return session().midiConnection.onLineRetry;
}

// From a request to the next of the series: its on-line window, then the pause.
int waitBeforeAsking(int request)
{
    return N_o_t_e_s::OnLineWindowMs + OnLineRetry::PausesMs[std::size_t(request)];
}

} // namespace

OnLineRetry::OnLineRetry(std::unique_ptr<SingleShotTimer> timer) : m_timer(std::move(timer))
{
    m_timer->onTimeout = [this] { askAgain(); };
}

OnLineRetry::~OnLineRetry() = default;

void OnLineRetry::requestSent()
{
    m_asked = 0;
    m_timer->start(waitBeforeAsking(0));
}

void OnLineRetry::askAgain()
{
    if (session().onLine.ON_LINE || !instrumentConnected() || m_asked >= int(PausesMs.size())) {
        // Answered, or nothing could answer: the series ends here.
        m_timer->stop();
        return;
    }
    const int asked = m_asked + 1;
    // The request as MIDI_Module::Poll sends it; being watched by the on-line test, it starts
    // the series afresh (requestSent), which is then set to go on from here.
    MIDI_Module::Poll();
    m_asked = asked;
    if (m_asked < int(PausesMs.size()))
        m_timer->start(waitBeforeAsking(m_asked));
    else
        m_timer->stop();
}

void OnLineRetry::answered()
{
    m_timer->stop();
}

bool OnLineRetry::instrumentConnected()
{
    const MIDI_OSX_Module::Connections &ports = MIDI_OSX_Module::connections();
    const MidiOutput *out = MIDI_Module::output();
    return !ports.outAway && !ports.inAway && session().ports.MIDI_IN_NUMBER >= 0 && out && out->isConnected();
}

OnLineRetry *OnLineRetry::instance()
{
    return installedRetry().get();
}

OnLineRetry &OnLineRetry::install(const TimerService &timers)
{
    installedRetry().reset();
    installedRetry() = std::make_unique<OnLineRetry>(timers.makeTimer());
    return *installedRetry();
}

void OnLineRetry::uninstall()
{
    installedRetry().reset();
}
