/*
 * Tests a bounded queue of int pairs. Add appends at the back, Remove drops the front and does
 * nothing when the queue is empty, and takeAll drains the queue oldest first. Reading A or B past
 * the end, or at a negative index, yields 0 rather than failing. Once MaxPairs pairs are held,
 * each further Add evicts the oldest.
 */
#include "core/midi/ColClass.h"

#include <gtest/gtest.h>

TEST(ColClass, RemoveOnEmptyQueueChangesNothing)
{
    ColClass queue;
    queue.Remove();
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_EQ(queue.A(0), 0);
    EXPECT_EQ(queue.B(-1), 0);
}

TEST(ColClass, RemoveDropsTheOldestPair)
{
    ColClass queue;
    queue.Add(1, 10);
    queue.Add(2, 20);
    queue.Remove();
    ASSERT_EQ(queue.Count(), 1);
    EXPECT_EQ(queue.A(0), 2);
    EXPECT_EQ(queue.B(0), 20);
    EXPECT_EQ(queue.A(1), 0) << "past the end reads 0";
}

TEST(ColClass, TakeAllEmptiesTheQueueOldestFirst)
{
    ColClass queue;
    queue.Add(5, 50);
    queue.Add(6, 60);
    queue.Add(7, 70);
    const auto pairs = queue.takeAll();
    const std::vector<ColClass::Pair> expected{{5, 50}, {6, 60}, {7, 70}};
    EXPECT_EQ(pairs, expected);
    EXPECT_TRUE(queue.isEmpty());
}

TEST(ColClass, FullQueueDropsTheOldestPairs)
{
    ColClass queue;
    const int extra = 5;
    for (int i = 0; i < ColClass::MaxPairs + extra; ++i)
        queue.Add(i, i * 2);
    ASSERT_EQ(queue.Count(), ColClass::MaxPairs);
    // With extra = 5, the adds for i = 0..4 are evicted, so the front pair is (5, 10) and the back
    // holds the last i, MaxPairs + 4.
    EXPECT_EQ(queue.A(0), extra);
    EXPECT_EQ(queue.B(0), extra * 2);
    EXPECT_EQ(queue.A(ColClass::MaxPairs - 1), ColClass::MaxPairs + extra - 1);
}
