/*
 * Bounded FIFO of NRPN pairs over a deque. Add evicts the oldest pair once MaxPairs is reached, A
 * and B read by position, and takeAll drains the queue in order.
 */
#include "core/midi/ColClass.h"

void ColClass::Add(int number, int value)
{
    // With 3001 pairs held, adding one more drops the pair at index 0, so the count stays 3001.
    if (m_pairs.size() >= static_cast<std::size_t>(MaxPairs))
        m_pairs.pop_front();
    m_pairs.push_back({number, value});
}

void ColClass::Remove()
{
    if (!m_pairs.empty())
        m_pairs.pop_front();
}

int ColClass::A(int index) const
{
    if (index < 0 || index >= Count())
        return 0;
    return m_pairs[static_cast<std::size_t>(index)].number;
}

int ColClass::B(int index) const
{
    if (index < 0 || index >= Count())
        return 0;
    return m_pairs[static_cast<std::size_t>(index)].value;
}

std::vector<ColClass::Pair> ColClass::takeAll()
{
    std::vector<Pair> all(m_pairs.begin(), m_pairs.end());
    m_pairs.clear();
    return all;
}
