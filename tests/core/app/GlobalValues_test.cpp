/*
 * Tests the value texts of the global parameter table: the display text for a type and value, the
 * names of the alternative tunings, and the pop-up menu built from those texts. The menu fixture's
 * FakeMenuPresenter records the menu tree and x offset it is handed and returns a preset answer.
 * The tests can therefore read the listed items and feed back a choice without any real window.
 */
#include <gtest/gtest.h>

#include "core/app/Declaration_Module.h"
#include "core/app/Global_Module_Values.h"
#include "support/FakeMenuPresenter.h"

#include <QStringList>

namespace {

// One expected text for a type and value; an empty text means the pair has no entry, which is also
// where a menu list ends.
struct TextCase
{
    qint64 type;
    qint64 value;
    const char *text; // "" for no text
};

// Every value-text type of the global table at its ends and one step past them.
const TextCase TextCases[] = {
    {1, 0, "-12"},  {1, 12, "0"},   {1, 24, "12"},  {1, 30, "18"}, // no bounds: every value is a number
    {2, 0, "-50"},  {2, 50, "0"},   {2, 100, "50"},
    {3, 0, "All Channels"}, {3, 1, "Channel 1"}, {3, 16, "Channel 16"}, {3, 17, ""},
    {4, 0, "OFF"},  {4, 1, "Out Master"}, {4, 2, "Slave"}, {4, 3, "Slave Thru"}, {4, 4, "Slave No S/S"}, {4, 5, ""},
    {5, 0, "MIDI port"}, {5, 1, "USB"}, {5, 2, ""},
    {6, 0, "OFF"},  {6, 1, "CC"},   {6, 2, "NRPN"}, {6, 3, ""},
    {7, 0, "OFF"},  {7, 2, "NRPN"}, {7, 3, ""},
    {8, 0, "OFF"},  {8, 1, "ON"},   {8, 2, ""},
    {9, 0, "MIDI"}, {9, 1, "USB"},  {9, 2, ""},
    {10, 0, "MIDI"}, {10, 2, "MIDI/USB"}, {10, 3, ""},
    {11, 0, "Relative"}, {11, 1, "PassThru"}, {11, 2, "Jump"}, {11, 3, ""},
    {12, 0, "Pedal"}, {12, 3, "Gate+Trigger"}, {12, 4, ""},
    {13, 0, "Normal"}, {13, 1, "Reverse"}, {13, 2, ""},
    {16, 0, "Stereo"}, {16, 1, "Mono"}, {16, 2, ""},
    {17, 0, "Equal Temperam."}, {17, 16, "Arabian C"}, {17, 17, ""},
    {50, 0, "Curve 1"}, {50, 7, "Curve 8"}, {50, 8, ""},
    {51, 0, "Curve 1"}, {51, 3, "Curve 4"}, {51, 4, ""},
    {52, 0, "Arp Hold"}, {52, 1, "Sustain"}, {52, 2, "Arp Hold Mom"}, {52, 3, ""},
    {4142, 0, "Breath CC2"}, {4142, 3, "Volume"}, {4142, 5, "LPF Half"}, {4142, 6, ""},
    {4143, 0, "Off"}, {4143, 1, "Quantize"}, {4143, 2, ""},
    // Types no global uses, and values below a list.
    {20, 0, ""}, {14, 0, ""}, {0, 0, ""}, {4, -1, ""}, {17, -1, ""},
};

TEST(GlobalValueTextsTest, EveryTypeAtItsEnds)
{
    // Type 1 shows value minus 12 with no upper end, so 30 gives 18; list types give empty text
    // one past their last entry and below 0.
    for (const TextCase &c : TextCases)
        EXPECT_EQ(Global_Module::MainValDes(c.type, c.value), QString::fromLatin1(c.text))
            << "type " << c.type << " value " << c.value;
}

TEST(GlobalValueTextsTest, TheSeventeenAlternativeTunings)
{
    const QStringList names = {"Equal Temperam.", "HrmA1-60", "HrmA-12T", "Meantone", "1/4 Tone Equal Temp.",
                               "19 Tone Equal Temp.", "31 Tone Equal Temp.", "Pythagorean C", "JI A7/5D",
                               "3-5 Latt A", "3-7 Latt A", "7 Lim Blk C", "Pel Slen B", "JI Maj Yam",
                               "JI Min Yam", "Partch 11", "Arabian C"};
    // The list index is the tuning value, and MainValDes for type 17 must agree with MasterScale
    // at each of the 17 entries.
    for (int v = 0; v < names.size(); ++v) {
        EXPECT_EQ(Global_Module::MasterScale(v), names[v]);
        EXPECT_EQ(Global_Module::MainValDes(17, v), names[v]);
    }
    // Past either end of the list MasterScale gives empty text rather than a name.
    EXPECT_EQ(Global_Module::MasterScale(17), QString());
    EXPECT_EQ(Global_Module::MasterScale(-1), QString());
}

class GlobalValueMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Keeps whatever menu is popped up and returns answer as if that item had been picked, so
        // the default -1 comes back as the result.
        presenter.onPopUp = [this](const MenuNode &root, int xOffset) {
            shown = root;
            offset = xOffset;
            return answer;
        };
    }

    MenuNode shown;
    // -1 marks that no pop-up has been shown; a shown menu sets it to 0 in these tests.
    int offset = -1;
    qint64 answer = -1;
    FakeMenuPresenter presenter;
};

TEST_F(GlobalValueMenuTest, ListsTheTextsUpToTheFirstEmptyOne)
{
    struct Case
    {
        qint64 type;
        size_t items;
        const char *last;
    };
    // Type 1 has no empty text, so its list is cut at 102 items, the last being value 101, shown
    // as 89; type 20 has no texts and gives an empty menu.
    const Case cases[] = {{3, 17, "Channel 16"}, {50, 8, "Curve 8"}, {4143, 2, "Quantize"},
                          {17, 17, "Arabian C"}, {1, 102, "89"}, {20, 0, ""}};
    for (const Case &c : cases) {
        shown = {};
        EXPECT_EQ(Global_Module::Main_Menu_Parameter(c.type), -1);
        ASSERT_EQ(shown.children.size(), c.items) << "type " << c.type;
        EXPECT_EQ(offset, 0);
        if (c.items == 0)
            continue;
        EXPECT_EQ(shown.children.back().text, QString::fromLatin1(c.last));
        // Each item's tag is its value counted from 0, which is what Main_Menu_Parameter hands
        // back when that item is picked.
        for (size_t i = 0; i < c.items; ++i)
            EXPECT_EQ(shown.children[i].tag, qint64(i));
    }
}

TEST_F(GlobalValueMenuTest, ReturnsTheChosenTag)
{
    answer = 5;
    // The presenter's answer is returned unchanged as the chosen value.
    EXPECT_EQ(Global_Module::Main_Menu_Parameter(3), 5);
}

} // namespace
