#include "core/midi/HeldCloseNotice.h"

#include "core/app/Additions_Module.h"
#include "core/app/Session.h"
#include "core/app/UserMessage.h"
#include "core/midi/ClientCloser.h"
#include "core/midi/MidiBackend.h"
#include "core/midi/MidiConnection.h"
#include "core/midi/N_o_t_e_s.h"
#include "core/midi/SingleShotTimer.h"

#include <utility>

namespace {

// The run's object is held by the session's connection.
std::unique_ptr<HeldCloseNotice> &installed()
{
    return session().midiConnection.heldCloseNotice;
}

// Whether the connection wants a client and has none open: a JACK client whose server went is
// no open one, and it cannot open again while a close waits.
bool clientWantedAndNoneOpen()
{
    const MidiConnection &c = session().midiConnection;
    return c.wantsClient && !(c.client && c.client->isOpen());
}

} // namespace

HeldCloseNotice::HeldCloseNotice(std::unique_ptr<SingleShotTimer> timer) : m_timer(std::move(timer))
{
    m_timer->onTimeout = [this] { timeUp(); };
}

HeldCloseNotice::~HeldCloseNotice() = default;

void HeldCloseNotice::closeWentOnAlone()
{
    if (!m_timeRanOut && !m_timer->isActive())
        m_timer->start(StuckAfterMs);
}

void HeldCloseNotice::closeEnded()
{
    if (ClientCloser::stillClosing())
        return;
    m_timer->stop();
    if (!std::exchange(m_timeRanOut, false))
        return;
    // The status line says "Not Connected" again, until the instrument answers.
    N_o_t_e_s::showOnLine();
}

void HeldCloseNotice::timeUp()
{
    if (!ClientCloser::stillClosing())
        return;
    if (!clientWantedAndNoneOpen()) {
        // A client is open, or none is wanted (a quit closes it): looked at again later, as the
        // close still waits.
        m_timer->start(StuckAfterMs);
        return;
    }
    m_timeRanOut = true;
    N_o_t_e_s::showOnLine();
    if (std::exchange(m_toldInBox, true) || Additions_Module::QUITED())
        return;
    UserMessage::show(Message);
}

bool HeldCloseNotice::stuck() const
{
    return m_timeRanOut && ClientCloser::stillClosing() && clientWantedAndNoneOpen();
}

bool HeldCloseNotice::midiStuck()
{
    const HeldCloseNotice *notice = instance();
    return notice && notice->stuck();
}

HeldCloseNotice *HeldCloseNotice::instance()
{
    return installed().get();
}

HeldCloseNotice &HeldCloseNotice::install(const TimerService &timers)
{
    installed().reset();
    installed() = std::make_unique<HeldCloseNotice>(timers.makeTimer());
    return *installed();
}

void HeldCloseNotice::uninstall()
{
    installed().reset();
}
