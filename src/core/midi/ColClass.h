#pragma once

#include <cstddef>
#include <deque>
#include <vector>

// First-in, first-out queue of received NRPN pairs (parameter number, value), filled by the
// receive path and drained by the parameter timer's action.
//
// The queue holds at most MaxPairs pairs. Adding to a full queue drops the oldest pair, so the
// latest value of every parameter survives when the consumer falls behind.
class ColClass
{
public:
    static constexpr int MaxPairs = 3001;

    struct Pair
    {
        int number = 0;
        int value = 0;
        bool operator==(const Pair &) const = default;
    };

    // Appends a pair; when the queue is full the oldest pair is dropped first.
    void Add(int number, int value);
    // Drops the oldest pair; does nothing on an empty queue.
    void Remove();
    int Count() const { return static_cast<int>(m_pairs.size()); }
    bool isEmpty() const { return m_pairs.empty(); }

    // Number and value of the pair at index (0 = oldest); 0 outside the queue.
    int A(int index) const;
    int B(int index) const;

    // Removes and returns every pair, oldest first.
    std::vector<Pair> takeAll();
    void clear() { m_pairs.clear(); }

private:
    std::deque<Pair> m_pairs;
};
