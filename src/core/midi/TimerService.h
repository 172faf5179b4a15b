#pragma once

#include <memory>

class SingleShotTimer;

// Makes the one-shot timers of the windows and modules that arm them. Whoever makes such a
// window or module hands it the service: the program the real one (qt()), a test one whose
// timers a hand-advanced clock fires. Making a timer changes nothing in the service.
class TimerService
{
public:
    virtual ~TimerService() = default;

    virtual std::unique_ptr<SingleShotTimer> makeTimer() const = 0;

    // The timers on the Qt event loop (QtSingleShotTimer).
    static const TimerService &qt();
};
