#pragma once

#include "core/midi/TimerService.h"

#include <QString>

#include <memory>

class SingleShotTimer;

// Tells the user when a close of the MIDI client that JACK's client library holds keeps MIDI
// away for good. A close waits a moment at most and then goes on alone (ClientCloser); while it
// waits no JACK client opens, and JACK's library may hold it for ever. Once such closes have kept
// MIDI away for StuckAfterMs (a client is wanted and none is open), MIDI Setup's status line says
// so (StatusText, where it said "Not Connected"; the other displays say OFF-LINE as before), and
// once a run a box says so (Message). A close that does end later brings MIDI back as it always
// does, and the status line says so no more.
//
// One object lives for the whole run, held by the session's connection.
class HeldCloseNotice
{
public:
    // From a close that went on alone to the word that MIDI is stuck: far longer than a loaded
    // JACK server holds a close, short enough that the user is not left wondering.
    static constexpr int StuckAfterMs = 30000;
    // What MIDI Setup's status line shows instead of "Not Connected" while MIDI is stuck.
    inline static const QString StatusText = QStringLiteral("MIDI can't come back until Corvanel is started again");
    // The box's text, once a run.
    inline static const QString Message =
        QStringLiteral("The MIDI connection is stuck in JACK's library: MIDI can't come back until Corvanel is "
                       "started again.");

    // Takes the timer (a QtSingleShotTimer in the program, a hand-driven one in tests).
    explicit HeldCloseNotice(std::unique_ptr<SingleShotTimer> timer);
    ~HeldCloseNotice();
    HeldCloseNotice(const HeldCloseNotice &) = delete;
    HeldCloseNotice &operator=(const HeldCloseNotice &) = delete;

    // A close of the connection's client went on alone: the time starts, unless it runs already.
    void closeWentOnAlone();
    // A close that went on alone has ended: with none left, the time stops, and a status line
    // that said MIDI was stuck says so no more.
    void closeEnded();
    // The time is up: MIDI is stuck when a close still waits, a client is wanted and none is open;
    // then the displays of the connection are shown again (MIDI Setup's status line says so) and,
    // the first time in the run, a box says so (none once the quit has saved everything).
    // Otherwise the time starts again while a close still waits.
    void timeUp();

    // Whether MIDI is stuck now (see above).
    bool stuck() const;

    SingleShotTimer &timer() { return *m_timer; }

    // Whether the session's object says MIDI is stuck; false while none is installed.
    static bool midiStuck();
    // The session's object; nullptr while none is installed.
    static HeldCloseNotice *instance();
    // Makes the session's object, its timer from timers (the program's start passes Qt's, tests
    // timers on a clock they drive).
    static HeldCloseNotice &install(const TimerService &timers);
    // Drops the session's object: nothing is told.
    static void uninstall();

private:
    std::unique_ptr<SingleShotTimer> m_timer;
    // The time ran out while a close still waited; until no close waits.
    bool m_timeRanOut = false;
    // The box has been shown in this run.
    bool m_toldInBox = false;
};
