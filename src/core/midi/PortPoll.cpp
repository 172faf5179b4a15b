#include "core/midi/PortPoll.h"

PortPoll::PortPoll(MidiBackend &backend, MidiBackend::PortsChangedHandler handler)
    : m_backend(backend), m_handler(std::move(handler))
{
    if (m_backend.isOpen()) {
        m_sources = m_backend.sources();
        m_destinations = m_backend.destinations();
    }
    // A late look is no harm: the coarse timer lets the system bunch its wake-ups.
    m_timer.setTimerType(Qt::CoarseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
    m_timer.start(IntervalMs);
}

void PortPoll::look()
{
    if (!m_backend.isOpen())
        return;
    QList<MidiBackend::Endpoint> sources = m_backend.sources();
    QList<MidiBackend::Endpoint> destinations = m_backend.destinations();
    if (sources == m_sources && destinations == m_destinations)
        return;
    m_sources = std::move(sources);
    m_destinations = std::move(destinations);
    // The handler may close the client and end this watch with it: nothing of this is used after.
    const MidiBackend::PortsChangedHandler handler = m_handler;
    handler();
}
