#pragma once

#include <QTimer>

#include <deque>
#include <utility>

// Sends the program dumps of bank slots one at a time, paced by the program write spooler's
// interval (WinPrgSend_supportModule::spoolPeriod): the first at once, each next one an interval
// after the one before, and a slot added within an interval of the last send waits for its
// end, so the instrument keeps up. Each dump carries the slot as the store holds it when it
// leaves: a write that reaches a waiting slot meanwhile is what the instrument ends with.
class ProgramSpool
{
public:
    ProgramSpool();
    ProgramSpool(const ProgramSpool &) = delete;
    ProgramSpool &operator=(const ProgramSpool &) = delete;

    // Queues the dump of the slot (bank 0-7, program 0-127).
    void add(int bank, int slot);
    // True while a dump waits or the interval after the last one runs.
    bool busy() const { return !m_dumps.empty() || m_timer.isActive(); }
    // The dumps still waiting for their turn.
    int waiting() const { return int(m_dumps.size()); }

private:
    void next();

    std::deque<std::pair<int, int>> m_dumps;
    QTimer m_timer;
};
