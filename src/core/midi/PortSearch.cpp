#include "core/midi/PortSearch.h"

#include "core/app/Session.h"
#include "core/midi/MIDI_Module_Ports.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/MIDI_OSX_Module.h"
#include "core/midi/MidiConnection.h"
#include "core/midi/SingleShotTimer.h"
#include "core/midi/TimerService.h"

namespace {

// The run's object is held by the session's connection.
std::unique_ptr<PortSearch> &installed()
{
    return session().midiConnection.portSearch;
}

// Entry k of a port list names port k - 1; the list may be shorter than its count says.
QString portName(const QStringList &names, qint64 entry)
{
    return entry >= 0 && entry < names.size() ? names.at(entry) : QString();
}

// Makes entry k the chosen port. A port that is already connected there (reconnected from the
// settings file at start) is left alone, so nothing on its way is lost to a reconnection.
void choose(qint64 &number, const QString &connectedName, qint64 entry, const QStringList &names, void (*activate)())
{
    if (number == entry - 1 && !connectedName.isEmpty() && connectedName == portName(names, entry))
        return;
    number = entry - 1;
    activate();
}

} // namespace

PortSearch::PortSearch(std::unique_ptr<SingleShotTimer> timer) : m_timer(std::move(timer))
{
    m_timer->onTimeout = [this] { SearchForIF_Action(); };
}

PortSearch::~PortSearch() = default;

void PortSearch::arm()
{
    if (m_armed)
        return;
    m_armed = true;
    m_timer->start(DelayMs);
}

bool PortSearch::isInstrumentPortName(const QString &displayName)
{
    return MIDI_OSX_Module::IsInstrumentPort(displayName);
}

void PortSearch::SearchForIF_Action()
{
    using namespace MIDI_Module;
    PortState &ports = session().ports;
    for (qint64 k = 1; k <= ports.MIDIPORT_IN_COUNT; ++k) {
        if (isInstrumentPortName(portName(ports.MIDIPORT_IN_NAME, k)))
            choose(ports.MIDI_IN_NUMBER, ports.MIDI_IN_STRING, k, ports.MIDIPORT_IN_NAME, &MIDI_OSX_Module::MIDI_IN_OSX_ACTIVATE);
    }
    for (qint64 k = 1; k <= ports.MIDIPORT_OUT_COUNT; ++k) {
        if (isInstrumentPortName(portName(ports.MIDIPORT_OUT_NAME, k))) {
            choose(ports.MIDI_OUT_NUMBER, ports.MIDI_OUT_STRING, k, ports.MIDIPORT_OUT_NAME, &MIDI_OSX_Module::MIDI_OUT_OSX_ACTIVATE);
            Poll();
            return;
        }
    }
}

PortSearch *PortSearch::instance()
{
    return installed().get();
}

PortSearch &PortSearch::install(const TimerService &timers)
{
    installed().reset();
    installed() = std::make_unique<PortSearch>(timers.makeTimer());
    return *installed();
}

void PortSearch::uninstall()
{
    installed().reset();
}
