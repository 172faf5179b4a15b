#pragma once

// Holds the installed output's SysEx spacing (MIDI_Module::setSysexSpacing) for a run of
// program dumps that a window paces with a one-shot timer. A timer that fires late would hand
// two dumps over back to back, and an instrument still storing the first loses the second;
// while the spacing is held, each dump leaves at least the interval after the one before
// ended, as the bytes really leave, however late the timer fired.
//
// The window that runs the dumps owns one: hold() at the start of a run, follow() when the
// user sets another interval, release() when the run ends (the destructor releases too).
// Dumps handed over before the release keep the spacing they were handed over with.
class SysexSpacing
{
public:
    SysexSpacing() = default;
    ~SysexSpacing();
    SysexSpacing(const SysexSpacing &) = delete;
    SysexSpacing &operator=(const SysexSpacing &) = delete;

    // Spaces the SysEx messages sent from now on by ms.
    void hold(int ms);
    // The new interval while held; nothing otherwise.
    void follow(int ms);
    // Ends the spacing, if held.
    void release();

private:
    bool m_held = false;
};
