#pragma once

#include "core/midi/TimerService.h"

#include <array>
#include <memory>

class SingleShotTimer;

// Asks the instrument again when a request went unanswered while its ports are connected: a
// message can be lost on its way (a JACK server that runs a late client's part of a cycle after
// the next one has overwritten what it was to read), and without this the editor would say
// OFF-LINE until the user asks. Each request the on-line test watches (N_o_t_e_s::OnLine_test)
// starts the series afresh: when its on-line window is over and the editor is still off line
// with the instrument's ports connected, the global settings are asked for again
// (MIDI_Module::Poll) after PausesMs[0], and after each further request left unanswered after
// the next pause; after the last one nothing more is asked until the next request or a return
// of the instrument's ports (which asks too). An answer ends the series. With the ports away,
// or no output or input connected, nothing is asked.
//
// One object lives for the whole run, held by the session's connection.
class OnLineRetry
{
public:
    // The pauses from the end of an unanswered request's on-line window to the next request.
    static constexpr std::array<int, 3> PausesMs = {1000, 3000, 9000};

    explicit OnLineRetry(std::unique_ptr<SingleShotTimer> timer);
    ~OnLineRetry();
    OnLineRetry(const OnLineRetry &) = delete;
    OnLineRetry &operator=(const OnLineRetry &) = delete;

    // A request the on-line test watches has gone: the series starts afresh from it.
    void requestSent();
    // The series' time has come: asks again when the request before went unanswered.
    void askAgain();
    // The instrument answered: the series ends.
    void answered();

    SingleShotTimer &timer() { return *m_timer; }

    // Whether the instrument's ports are connected both ways, so that an answer could come.
    static bool instrumentConnected();

    // The session's object; nullptr while none is installed.
    static OnLineRetry *instance();
    // Makes the session's object, its timer from timers (the program's start passes Qt's, tests
    // timers on a clock they drive).
    static OnLineRetry &install(const TimerService &timers);
    // Drops the session's object: nothing is asked again.
    static void uninstall();

private:
    std::unique_ptr<SingleShotTimer> m_timer;
    int m_asked = 0;
};
