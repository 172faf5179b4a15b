/*
 * Tests the value menus built from the parameter tables. DestinationMenuTree and SourcesMenuTree
 * group their values under untagged headings, and ParameterMenuTree picks one of them, or a flat
 * list, by value-text type. Each choosable entry carries its value as its tag and takes its text
 * from the matching text function. The Menu_ functions hand a tree and an x offset to the
 * installed MenuPresenter and return its choice, or -1. The fixture loads the parameter records
 * once per suite and restores the one maximum a test changes.
 */
#include "core/app/Declaration_Module.h"
#include "core/app/MenuPresenter.h"
#include "core/app/MenuTree.h"
#include "core/model/Ver_2_Module.h"
#include "core/model/Ver_2_Module_ValueMenus.h"
#include "core/model/Ver_2_Module_ValueTexts.h"
#include "support/FakeMenuPresenter.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <functional>
#include <vector>

using namespace Ver_2_Module;

namespace {

// Texts of the direct children only, headings included.
QStringList texts(const MenuNode &menu)
{
    QStringList out;
    for (const MenuNode &child : menu.children)
        out << child.text;
    return out;
}

// Tags of the direct children, with -1 for a heading, which has none.
std::vector<qint64> tags(const MenuNode &menu)
{
    std::vector<qint64> out;
    for (const MenuNode &child : menu.children)
        out.push_back(child.tag.value_or(-1));
    return out;
}

// Inclusive at both ends: range(1, 9) yields nine values.
std::vector<qint64> range(qint64 first, qint64 last)
{
    std::vector<qint64> out;
    for (qint64 v = first; v <= last; ++v)
        out.push_back(v);
    return out;
}

// The choosable entry with this tag anywhere in the tree; nullptr when there is none.
const MenuNode *findTag(const MenuNode &menu, qint64 tag)
{
    for (const MenuNode &child : menu.children) {
        // Comparing an empty optional with a value is false, so headings never match and the
        // search goes on into their children.
        if (child.tag == tag)
            return &child;
        if (const MenuNode *found = findTag(child, tag))
            return found;
    }
    return nullptr;
}

// Every choosable item of the tree, depth first.
void collectTags(const MenuNode &menu, std::vector<qint64> &out)
{
    for (const MenuNode &child : menu.children) {
        if (child.tag)
            out.push_back(*child.tag);
        collectTags(child, out);
    }
}

class ValueMenuTest : public ::testing::Test {
protected:
    // The records in ParV are static, so loading them once serves every test.
    static void SetUpTestSuite() { Load_X6_Parameters(); }
    // UnisonMenuFollowsTheRecordMaximum changes record 124's Max; setting it back to 16 keeps
    // later tests on the same table.
    void TearDown() override { ParV[124]->Max = 16; }
};

TEST_F(ValueMenuTest, DestinationMenuGroupsTheDestinations)
{
    const MenuNode menu = DestinationMenuTree(false);
    EXPECT_EQ(texts(menu), QStringList({"Off", "OSCILLATORS", "FILTERS", "VCA", "LFO", "ENVELOPE", "MOD AMOUNT",
                                        "EFFECT"}));
    EXPECT_EQ(menu.children[0].tag, 0);
    // Off is a plain entry with tag 0, not a heading.
    EXPECT_FALSE(menu.children[0].isSubmenu());

    struct Group {
        int position;
        std::vector<qint64> values;
    };
    std::vector<qint64> oscillators = range(1, 9);
    // Value 49 is grouped with the oscillators, though it falls between the mod amounts ending at
    // 48 and the effects starting at 50. It is the last item there, Osc Slop.
    oscillators.push_back(49);
    const Group groups[] = {{1, oscillators},    {2, range(10, 12)}, {3, range(13, 14)}, {4, range(15, 24)},
                            {5, range(25, 40)}, {6, range(41, 48)}, {7, range(50, 52)}};
    for (const Group &g : groups) {
        const MenuNode &sub = menu.children[g.position];
        EXPECT_TRUE(sub.isSubmenu()) << sub.text.toStdString();
        EXPECT_FALSE(sub.tag.has_value()) << "a heading carries no tag";
        EXPECT_EQ(tags(sub), g.values) << sub.text.toStdString();
        for (const MenuNode &item : sub.children)
            EXPECT_EQ(item.text, ValDes_Destination(*item.tag));
    }
    EXPECT_EQ(menu.children[1].children.back().text, "Osc Slop");
    EXPECT_EQ(menu.children[1].children[8].text, "Osc All Shapes");

    // Each destination 0-52 is offered exactly once.
    std::vector<qint64> all;
    // Sorting the collected tags and comparing them with 0–52 catches both a missing value and a
    // value offered twice.
    collectTags(menu, all);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, range(0, 52));
}

TEST_F(ValueMenuTest, SequencerSlewOnlyWithSlew)
{
    const MenuNode without = DestinationMenuTree(false);
    // With slew off, tag 53 appears nowhere in the tree.
    EXPECT_EQ(findTag(without, 53), nullptr);

    const MenuNode with = DestinationMenuTree(true);
    // With slew on, the tree gains one top-level entry, appended last.
    ASSERT_EQ(with.children.size(), without.children.size() + 1);
    const MenuNode &last = with.children.back();
    EXPECT_EQ(last.text, "Sequencer Slew");
    EXPECT_EQ(last.tag, 53);
    EXPECT_FALSE(last.isSubmenu());
    // Type 77 builds the destination tree with slew, and type 7 builds it without.
    EXPECT_EQ(ParameterMenuTree(77).children.back().text, "Sequencer Slew");
    EXPECT_EQ(findTag(ParameterMenuTree(7), 53), nullptr);
}

TEST_F(ValueMenuTest, SourceMenuGroupsTheSources)
{
    const MenuNode menu = SourcesMenuTree();
    EXPECT_EQ(texts(menu), QStringList({"Off", "SEQ TRACK", "LFO", "ENVELOPES", "CONTROLS", "Note Num", "Noise", "DC",
                                        "Audio Out"}));
    // -1 marks the four headings; 19 to 22 are plain entries at the top level.
    EXPECT_EQ(tags(menu), std::vector<qint64>({0, -1, -1, -1, -1, 19, 20, 21, 22}));
    EXPECT_EQ(tags(menu.children[1]), range(1, 4));
    EXPECT_EQ(tags(menu.children[2]), range(5, 8));
    EXPECT_EQ(tags(menu.children[3]), range(9, 11));
    EXPECT_EQ(tags(menu.children[4]), range(12, 18));
    for (int i = 1; i <= 4; ++i) {
        EXPECT_TRUE(menu.children[i].isSubmenu());
        for (const MenuNode &item : menu.children[i].children)
            EXPECT_EQ(item.text, ValDes_Sources(*item.tag));
    }
    EXPECT_EQ(texts(menu.children[4]).first(), "Pitchbend");
    EXPECT_EQ(texts(menu.children[4]).last(), "Velocity");
    // Type 17 gives the same sources tree.
    EXPECT_EQ(texts(ParameterMenuTree(17)), texts(menu));
}

// type is the value-text type, items the expected count, and first and last the texts at either
// end.
struct FlatCase {
    qint64 type;
    int items;
    const char *first;
    const char *last;
};

TEST_F(ValueMenuTest, FlatListsHoldTheValuesUpToTheFirstEmptyText)
{
    // Lists run from value 0 upward and stop at the first value whose text is empty. They never go
    // past value 100, so type 0 gives 101 items.
    const FlatCase cases[] = {FlatCase{3, 3, "1 Octave", "3 Octaves"}, FlatCase{4, 4, "0", "3"},
                              FlatCase{16, 13, "OFF", "1 Octave"}, FlatCase{20, 17, "1 Voice", "Chord"},
                              FlatCase{32, 6, "Low", "Last Retrig"}, FlatCase{40, 14, "OFF", "HP FILTER"},
                              FlatCase{78, 2, "Alternate", "Fixed"}, FlatCase{79, 5, "Normal", "Key Step"},
                              FlatCase{83, 101, "C-2", "E6"},
                              // a list never goes past 100, and a type without texts has no items
                              FlatCase{0, 101, "0", "100"}, FlatCase{1, 0, "", ""}};
    for (const FlatCase &c : cases) {
        SCOPED_TRACE(c.type);
        const MenuNode menu = ParameterMenuTree(c.type);
        ASSERT_EQ(menu.children.size(), static_cast<std::size_t>(c.items));
        for (std::size_t i = 0; i < menu.children.size(); ++i) {
            const MenuNode &item = menu.children[i];
            EXPECT_FALSE(item.isSubmenu());
            // Each item's tag is its position, so tag and value coincide.
            EXPECT_EQ(item.tag, static_cast<qint64>(i));
            EXPECT_EQ(item.text, SndValDes(c.type, static_cast<qint64>(i)));
        }
        if (c.items > 0) {
            EXPECT_EQ(menu.children.front().text, QString::fromLatin1(c.first));
            EXPECT_EQ(menu.children.back().text, QString::fromLatin1(c.last));
        }
    }
}

TEST_F(ValueMenuTest, UnisonMenuFollowsTheRecordMaximum)
{
    // With Max 8 the list has nine items and still ends with Chord, so its length follows record
    // 124's Max.
    ParV[124]->Max = 8;
    EXPECT_EQ(ParameterMenuTree(20).children.size(), 9u);
    EXPECT_EQ(ParameterMenuTree(20).children.back().text, "Chord");
    ParV[124]->Max = 16;
    EXPECT_EQ(ParameterMenuTree(20).children.size(), 17u);
}

TEST_F(ValueMenuTest, SplitPointMenuStopsAtOneHundred)
{
    const MenuNode menu = ParameterMenuTree(83);
    EXPECT_EQ(menu.children.back().tag, 100);
    // No value past 100 is offered.
    EXPECT_EQ(findTag(menu, 110), nullptr);
}

// The pop-up calls show the tree, hand the x offset on and return the chosen tag.
TEST_F(ValueMenuTest, PopUpReturnsTheChosenTagOrMinusOne)
{
    // Seen keeps the tree and x offset the fake presenter last received.
    struct Seen {
        MenuNode root;
        int xOffset = -99;
    } seen;
    qint64 answer = -1;
    FakeMenuPresenter presenter;
    // The fake returns whatever answer holds: the pick for the call, or -1 to act as a cancel.
    presenter.onPopUp = [&](const MenuNode &root, int xOffset) {
        seen.root = root;
        seen.xOffset = xOffset;
        return answer;
    };

    struct Call {
        const char *name;
        std::function<qint64()> run;
        MenuNode expected;
        qint64 pick;
    };
    // Types 7, 77, 17 and 40 show Menu_Parameter choosing destinations, destinations with slew,
    // sources and a flat list. The direct calls must show the same trees.
    const Call calls[] = {
        {"destinations", [] { return Menu_Parameter(7, 0); }, DestinationMenuTree(false), 49},
        {"destinations with slew", [] { return Menu_Parameter(77, 40); }, DestinationMenuTree(true), 53},
        {"sources", [] { return Menu_Parameter(17, 0); }, SourcesMenuTree(), 22},
        {"flat list", [] { return Menu_Parameter(40, 0); }, ParameterMenuTree(40), 11},
        {"direct destinations", [] { return Menu_Destination(40, true); }, DestinationMenuTree(true), 0},
        {"direct sources", [] { return Menu_Sources(0); }, SourcesMenuTree(), 12},
    };
    for (const Call &call : calls) {
        SCOPED_TRACE(call.name);
        answer = call.pick;
        EXPECT_EQ(call.run(), call.pick);
        EXPECT_EQ(texts(seen.root), texts(call.expected));
        // The pick must be an entry the shown tree really offers.
        ASSERT_NE(findTag(seen.root, call.pick), nullptr);

        answer = -1;
        EXPECT_EQ(call.run(), -1) << "cancelled";
    }

    // Menu_Parameter forwards its second argument as the x offset.
    Menu_Parameter(77, 40);
    EXPECT_EQ(seen.xOffset, 40);
    Menu_Parameter(3, 0);
    EXPECT_EQ(seen.xOffset, 0);
}

TEST_F(ValueMenuTest, NoPresenterMeansNothingChosen)
{
    // No presenter may be left installed by another test; with none installed, Menu_Parameter
    // returns -1 as if cancelled.
    ASSERT_EQ(MenuPresenter::Presenter::installed(), nullptr);
    EXPECT_EQ(Menu_Parameter(40, 0), -1);
}

} // namespace
