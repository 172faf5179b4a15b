#pragma once

#include "core/midi/HeldCloseNotice.h"
#include "core/midi/SingleShotTimer.h"

#include "support/ManualTimer.h"

// The session's notice of held closes, its time on a clock the test drives, for as long as this
// lives (it goes before the clock its timer runs on).
class HeldCloseNoticeOnClock
{
public:
    HeldCloseNoticeOnClock() : m_notice(HeldCloseNotice::install(clock.timers())) {}
    ~HeldCloseNoticeOnClock() { HeldCloseNotice::uninstall(); }
    HeldCloseNoticeOnClock(const HeldCloseNoticeOnClock &) = delete;
    HeldCloseNoticeOnClock &operator=(const HeldCloseNoticeOnClock &) = delete;

    HeldCloseNotice &notice() { return m_notice; }
    // Whether the time runs: a close went on alone, and the word of it has come.
    bool timing() { return m_notice.timer().isActive(); }

    ManualClock clock;

private:
    HeldCloseNotice &m_notice;
};
