#pragma once

#include <QtGlobal>

#include <memory>

class SingleShotTimer;

// Applies what the instrument reported: the NRPN pairs the receive path queued, or the bank
// slot selected on the instrument. The receive path only queues and arms the 10 ms parameter
// timer; its action drains everything that accumulated, in order of arrival, while
// Declarations::GONOT keeps the moved controls from sending anything back.
//
// One object lives for the whole run; the MIDI setup window only shows its state.
class ReceivedParameters
{
public:
    // Takes the timer (a QtSingleShotTimer in the program, a hand-driven one in tests) and
    // installs it as the receive path's parameter timer.
    explicit ReceivedParameters(std::unique_ptr<SingleShotTimer> timer);
    ~ReceivedParameters();
    ReceivedParameters(const ReceivedParameters &) = delete;
    ReceivedParameters &operator=(const ReceivedParameters &) = delete;

    // The parameter timer's action: works off the session's PAR_ON and drains its PRMC.
    void PArMIDITimer_Action();
    // Applies one received pair.
    static void FirePar(qint64 number, qint64 value);

    SingleShotTimer &PArMIDITimer() { return *m_timer; }

    // The object the start-up made; nullptr before that.
    static ReceivedParameters *instance();
    // Makes the run's object with a real timer (start-up), held with the session's MIDI
    // connection; later calls keep the first.
    static ReceivedParameters &install();

private:
    std::unique_ptr<SingleShotTimer> m_timer;
};
