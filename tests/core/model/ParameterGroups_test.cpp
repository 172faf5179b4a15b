/*
 * Checks the panel group tables that Ver_2_Par_Module builds. ConstructGroups fixes the names,
 * short names, tops, widths and heights. The lefts are read through the GrpLeft() call rather than
 * an array, and ConstructGroupLefts rewrites them for a chosen page. The fixture runs
 * ConstructGroups before every test, so each test reads the start layout first. The last test
 * shows that the lefts belong to a session: a SessionScope sees the start layout, and the outer
 * session's page returns when the scope ends.
 */
#include <gtest/gtest.h>

#include "core/app/Session.h"
#include "core/model/Ver_2_Module.h"
#include "core/model/Ver_2_Par_Module.h"

using namespace Ver_2_Module;

namespace {

class ParameterGroupsTest : public ::testing::Test
{
protected:
    // Runs before every test, so a page chosen by one test cannot leak into the layout that the
    // next test reads.
    void SetUp() override { Ver_2_Par_Module::ConstructGroups(); }
};

} // namespace

TEST_F(ParameterGroupsTest, NamesAndGeometryAfterConstruction)
{
    struct Case
    {
        int group;
        const char *name, *shortName;
        qint64 left, top, width, height;
    };
    // Groups that have no column on the strip (0, 9, 16 to 19 and 22) are parked at left -1000
    // with a 1 by 1 size, which keeps them off the visible area.
    const Case cases[] = {
        {0, "", "", -1000, 0, 1, 1},
        {1, "OSCILLATORS", "OSC", 280, 166, 726, 166},
        {2, "AMPLIFIER", "AMP", 1006, 166, 726, 166},
        {3, "AUXILIARY ENV.", "AUX.", 1732, 166, 624, 166},
        {4, "LOWPASS FILTER", "LPF", 1006, 0, 726, 166},
        {5, "EFFECT", "EX", 1732, 0, 310, 166},
        {6, "LFO", "LFO", 2356, 0, 530, 332},
        {7, "MODULATION", "MOD", 2886, 0, 490, 332},
        {8, "GLIDE", "GLIDE", 2042, 0, 314, 166},
        {9, "UNISON", "UNIS", -1000, 0, 1, 1},
        {10, "MISCELLANEOUS", "MISC", 0, 166, 280, 166},
        {11, "CLOCK", "CLK", 280, 0, 224, 166},
        {12, "SEQUENCER", "SEQ", 690, 0, 316, 166},
        {13, "ARPEGGIATOR", "ARP", 504, 0, 186, 166},
        {14, "CONTROLS", "CNTR", 3376, 0, 380, 332},
        {15, "LCD", "LCD", 0, 0, 280, 166},
        {16, "GATED SEQUENCER", "G SEQ", -1000, 0, 1, 1},
        {17, "POLY SEQUENCER", "P SEQ", -1000, 0, 1, 1},
        {18, "AB MODE", "AB", -1000, 0, 1, 1},
        {19, "", "", -1000, 0, 1, 1},
        {22, "", "", -1000, 0, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.group);
        EXPECT_EQ(GrpName[c.group], QString::fromLatin1(c.name));
        EXPECT_EQ(GrpNameS[c.group], QString::fromLatin1(c.shortName));
        // Lefts come from a call, unlike the other arrays, because they depend on the running
        // session and the page chosen in it.
        EXPECT_EQ(GrpLeft()[c.group], c.left);
        EXPECT_EQ(GrpTop[c.group], c.top);
        EXPECT_EQ(GrpWidth[c.group], c.width);
        EXPECT_EQ(GrpHeight[c.group], c.height);
    }
    // The strip ends at the right edge of the controls.
    EXPECT_EQ(GrpLeft()[14] + GrpWidth[14], 3756);
    // Group numbers the table uses without a panel have no name and no size.
    for (int g : {23, 60, 99})
        EXPECT_TRUE(GrpName[g].isEmpty()) << g;
    for (int g : {23, 60, 100})
        EXPECT_EQ(GrpWidth[g], 0) << g;
}

TEST_F(ParameterGroupsTest, ColumnLayoutForEveryPage)
{
    // Left edge of a group that the page does not show.
    constexpr qint64 X = -1000;
    // LCD and MISC (15, 10) stay at 0 on every page, and each later page hides a longer run from
    // the front of the remaining list. For example, page 1 hides 11, 13, 12 and 1, so group 4
    // slides from 1006 to 280, a shift of 726.
    const int groups[] = {15, 10, 11, 13, 12, 1, 4, 2, 5, 8, 3, 6, 7, 14};
    struct Case
    {
        qint64 page;
        qint64 lefts[14];
    };
    // Page -1 gives the same lefts as page 0, and page 9 gives the same lefts as page 6: only the
    // LCD and MISC stack stays in view.
    const Case cases[] = {
        {-1, {0, 0, 280, 504, 690, 280, 1006, 1006, 1732, 2042, 1732, 2356, 2886, 3376}},
        {0, {0, 0, 280, 504, 690, 280, 1006, 1006, 1732, 2042, 1732, 2356, 2886, 3376}},
        {1, {0, 0, X, X, X, X, 280, 280, 1006, 1316, 1006, 1630, 2160, 2650}},
        {2, {0, 0, X, X, X, X, X, X, 280, 590, 280, 904, 1434, 1924}},
        {3, {0, 0, X, X, X, X, X, X, X, X, X, 280, 810, 1300}},
        {4, {0, 0, X, X, X, X, X, X, X, X, X, X, 280, 770}},
        {5, {0, 0, X, X, X, X, X, X, X, X, X, X, X, 280}},
        {6, {0, 0, X, X, X, X, X, X, X, X, X, X, X, X}},
        {9, {0, 0, X, X, X, X, X, X, X, X, X, X, X, X}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        // Start from another page so that every left is really rewritten.
        Ver_2_Par_Module::ConstructGroupLefts(c.page == 3 ? 1 : 3);
        Ver_2_Par_Module::ConstructGroupLefts(c.page);
        for (int k = 0; k < 14; ++k)
            EXPECT_EQ(GrpLeft()[groups[k]], c.lefts[k]) << "group " << groups[k];
        // Groups with no column stay parked whatever page is chosen.
        for (int g : {0, 9, 16, 17, 18, 19, 20, 21, 22})
            EXPECT_EQ(GrpLeft()[g], X) << "group " << g;
        // Only lefts move.
        EXPECT_EQ(GrpTop[1], 166);
        EXPECT_EQ(GrpWidth[1], 726);
        EXPECT_EQ(GrpHeight[14], 332);
        EXPECT_EQ(GrpName[5], QStringLiteral("EFFECT"));
    }
}

TEST_F(ParameterGroupsTest, PageZeroReproducesTheStartLayout)
{
    // Snapshot taken straight after SetUp, so it holds the page-zero layout.
    const auto startLefts = GrpLeft();
    Ver_2_Par_Module::ConstructGroupLefts(4);
    Ver_2_Par_Module::ConstructGroupLefts(0);
    EXPECT_EQ(GrpLeft(), startLefts);
}

// The page shown is the running session's: a session made meanwhile starts from the start
// layout and leaves the page of the one before it as it was.
TEST_F(ParameterGroupsTest, ThePageChosenBelongsToItsSession)
{
    const auto startLefts = GrpLeft();
    Ver_2_Par_Module::ConstructGroupLefts(3);
    const auto pageThree = GrpLeft();
    ASSERT_NE(pageThree, startLefts);
    {
        // For the life of this scope, GrpLeft() reads the new session's lefts: they start at the
        // start layout, and the page 5 chosen here does not reach the outer session.
        SessionScope other;
        EXPECT_EQ(GrpLeft(), startLefts);
        Ver_2_Par_Module::ConstructGroupLefts(5);
    }
    EXPECT_EQ(GrpLeft(), pageThree);
}
