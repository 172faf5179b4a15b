#pragma once

#include "core/midi/MidiBackend.h"

#include <QList>
#include <QTimer>

// Watches the ports of a MIDI service that does not tell when they come, go or are renamed
// (the ALSA sequencer as RtMidi gives it): every IntervalMs it reads the service's lists of
// sources and destinations, and when they differ from the last look (a port came or went,
// another took its place, one was renamed, one came back as another client) the handler runs,
// as JACK's notices run it.
class PortPoll
{
public:
    // Slow enough to cost nothing while the program waits; quick enough that an instrument
    // switched on again is connected within two seconds (the look, then the answer to the
    // request for its global settings).
    static constexpr int IntervalMs = 1000;

    // Starts watching on the calling thread's event loop; the first look is IntervalMs away,
    // against the lists as they are now.
    PortPoll(MidiBackend &backend, MidiBackend::PortsChangedHandler handler);
    PortPoll(const PortPoll &) = delete;
    PortPoll &operator=(const PortPoll &) = delete;

private:
    void look();

    MidiBackend &m_backend;
    MidiBackend::PortsChangedHandler m_handler;
    QList<MidiBackend::Endpoint> m_sources;
    QList<MidiBackend::Endpoint> m_destinations;
    QTimer m_timer;
};
