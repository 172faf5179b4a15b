/*
 * Supplies the defaults a service keeps unless it overrides them: no delayed sends and no SysEx
 * spacing. Tickets come from the shared count or the client's own. The port poll is dropped before
 * leaveOwnThread().
 */
#include "core/midi/MidiBackend.h"

#include "core/midi/PortPoll.h"

#include <atomic>

MidiBackend::MidiBackend() = default;
MidiBackend::~MidiBackend() = default;

quint64 MidiBackend::sendLater(const QByteArray &, int)
{
    return 0;
}

bool MidiBackend::cancelLater(quint64)
{
    return false;
}

quint64 MidiBackend::nextLaterTicket()
{
    // Pre-increment makes the first ticket 1, so 0 stays free to mean a refused sendLater().
    return ++(m_laterTickets ? *m_laterTickets : m_ownLaterTickets);
}

void MidiBackend::setSysexSpacing(int)
{
}

void MidiBackend::setPortsChangedHandler(PortsChangedHandler handler)
{
    // The old poll goes first, so a null handler leaves none running.
    m_portPoll.reset();
    if (handler)
        m_portPoll = std::make_unique<PortPoll>(*this, std::move(handler));
}

void MidiBackend::prepareClose()
{
    // The look at the ports runs on a timer of this thread.
    m_portPoll.reset();
    leaveOwnThread();
}
