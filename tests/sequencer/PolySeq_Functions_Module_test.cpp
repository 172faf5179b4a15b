/*
 * Tests the step-pattern helpers: MakeChord maps riff names to fixed offset lists, and
 * RandomizeSteps builds a leading 0 followed by random offsets.
 */
#include "sequencer/PolySeq_Functions_Module.h"

#include <gtest/gtest.h>

#include <set>

using namespace PolySeq_Functions_Module;

TEST(StepPatterns, RiffNamesGiveTheirPatterns)
{
    struct Case
    {
        const char *name;
        StepPattern pattern;
    };
    // Names must match exactly: an empty name, a lowercase name or a trailing space falls back to
    // the single offset 0.
    const Case cases[] = {
        {"Basic", {0, 4}},
        {"Major", {0, 4, 7}},
        {"Minor", {0, 3, 7}},
        {"Major(2)", {0, 7, 12, 16, 19}},
        {"Minor(2)", {0, 7, 12, 15, 19}},
        {"Major 7", {0, 4, 7, 10}},
        {"Minor 7", {0, 3, 7, 10}},
        {"Major 7 (2)", {0, 7, 10, 12, 16, 19}},
        {"Minor 7 (2)", {0, 7, 10, 12, 15, 19}},
        {"Roll Up", {0, 1, 2, 3, 4}},
        {"Roll Down", {0, -1, -2, -3, -4}},
        {"Transpose Up", {1}},
        {"Transpose Down", {-1}},
        {"", {0}},
        {"major", {0}},
        {"Major 7 ", {0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MakeChord(QString::fromLatin1(c.name)), c.pattern) << c.name;
}

TEST(StepPatterns, RandomPatternsHoldCountPlusTwoOffsetsWithinHalfTheRange)
{
    struct Case
    {
        qint64 count, range;
        size_t size;
        int half;
    };
    // Size is count + 2, or 1 for negative counts, and the bound is range / 2 rounded down, so 13
    // gives 6 and 1 gives 0.
    for (const Case c : {Case{0, 12, 2, 6}, Case{15, 12, 17, 6}, Case{63, 13, 65, 6}, Case{5, 1, 7, 0}, Case{-1, 12, 1, 6},
                         Case{-5, 12, 1, 6}}) {
        SCOPED_TRACE(testing::Message() << c.count << "/" << c.range);
        const StepPattern p = RandomizeSteps(c.count, c.range);
        ASSERT_EQ(p.size(), c.size);
        EXPECT_EQ(p.front(), 0);
        for (int v : p) {
            EXPECT_GE(v, -c.half);
            EXPECT_LE(v, c.half);
        }
    }
    // Over many calls every value from -6 to 6 occurs, and no other; calls differ.
    std::set<int> seen;
    std::set<StepPattern> patterns;
    for (int call = 0; call < 200; ++call) {
        const StepPattern p = RandomizeSteps(7, 12);
        ASSERT_EQ(p.size(), 9u);
        // The first element is always 0, so only the random tail is collected.
        seen.insert(p.begin() + 1, p.end());
        patterns.insert(p);
    }
    EXPECT_EQ(seen, (std::set<int>{-6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6}));
    // At most ten repeats among 200 calls shows that successive calls give different patterns.
    EXPECT_GT(patterns.size(), 190u);
}
