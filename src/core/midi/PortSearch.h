#pragma once

#include "core/midi/TimerService.h"

#include <QString>

#include <functional>
#include <memory>

class SingleShotTimer;

// Finds the instrument by the name of its ports, once per run: about a second after the first
// MIDI start-up of the ports that had a client open has reconnected the saved ports (at start, or
// once a MIDI service that did not answer then is joined), every source whose name begins with
// "ver2" (any letter case; ALSA and JACK add to the port's name) is connected as the
// instrument's input, the last one staying, and the first such destination becomes the output
// and is probed (MIDI_Module::Poll), so the instrument's answer puts the editor on line. Without
// such a destination the output chosen before stays and nothing is probed.
//
// One object lives for the whole run; the MIDI setup window shows the connection status.
class PortSearch
{
public:
    static constexpr int DelayMs = 1000;

    // Takes the timer (a QtSingleShotTimer in the program, a hand-driven one in tests).
    explicit PortSearch(std::unique_ptr<SingleShotTimer> timer);
    ~PortSearch();
    PortSearch(const PortSearch &) = delete;
    PortSearch &operator=(const PortSearch &) = delete;

    // Arms the search the first time the MIDI start-up asks (it asks with a client open); a
    // later start-up of the ports (after a cancelled quit) does not search again.
    void arm();
    // The search itself.
    void SearchForIF_Action();

    SingleShotTimer &SearchForIF() { return *m_timer; }

    // Whether a port's display name is the instrument's own.
    static bool isInstrumentPortName(const QString &displayName);

    // The object the start-up made; nullptr before that.
    static PortSearch *instance();
    // Makes the run's object, its timer from timers (the program's start passes Qt's, tests
    // timers on a clock they drive), which the MIDI start-up (MIDI_OSX_Module::Initialize_MIDI_OSX)
    // then arms (the start-up calls it once; a further call starts over with a new object).
    static PortSearch &install(const TimerService &timers);
    // Drops the run's object: the MIDI start-up then arms no search.
    static void uninstall();

private:
    std::unique_ptr<SingleShotTimer> m_timer;
    bool m_armed = false;
};
