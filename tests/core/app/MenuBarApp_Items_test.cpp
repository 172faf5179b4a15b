/*
 * Checks the static menu table. The items of all menus, read in order, must match the expected
 * rows exactly, each by menu caption, object name, caption and shortcut text.
 */
#include <gtest/gtest.h>

#include "core/app/MenuBarApp_Items.h"

namespace {

TEST(MenuBarAppItemsTest, MenusItemsCaptionsAndKeys)
{
    struct Row
    {
        const char *menu;
        const char *name;
        const char *caption;
        const char *key;
    };
    const Row expected[] = {
        {"Edit", "EditUndo", "Undo", "Ctrl+Z"},
        {"Edit", "EditRedo", "Redo", "Ctrl+Y"},
        {"Voice", "VoiceOSCCLOCK", "OSC / CLOCK", "Ctrl+1"},
        {"Voice", "VoiceAMPLPF", "AMP / LPF", "Ctrl+2"},
        {"Voice", "VoiceEFFECTAUX", "EFFECT / AUX", "Ctrl+3"},
        {"Voice", "VoiceLFO", "LFO", "Ctrl+4"},
        {"Voice", "VoiceMODULATION", "MODULATION", "Ctrl+5"},
        {"Voice", "VoiceCONTROLS", "CONTROLS", "Ctrl+6"},
        {"Sequencer", "ParametersSequencerB", "Show Sequencer B", "Ctrl+7"},
        {"Sequencer", "ParametersSequencerA", "Show Sequencer A", "Ctrl+8"},
        {"Sequencer", "UntitledSeparator", "-", ""},
        {"Sequencer", "ParametersSeqOnOff_A", "Sequencer A On/Off  [8]", "F8"},
        {"Sequencer", "ParametersSeqOnOff_B", "Sequencer B On/Off  [9]", "F9"},
        {"Sequencer", "ParametersSequencerABOnOff", "Sequencer A+B On/Off  [0]", ""},
        {"Sequencer", "UntitledSeparator1", "-", ""},
        {"Sequencer", "ParametersArpBOnOff8", "Arp B On/Off         [7]", "F7"},
        {"Sequencer", "ParametersArpAOnOff7", "Arp A On/Off         [6]", "F6"},
    };
    size_t row = 0;
    for (const auto &menu : MenuBarApp_Items::menus()) {
        for (const auto &item : menu.items) {
            // Checked before expected[row] is read, so an extra item anywhere fails here rather
            // than reading past the table.
            ASSERT_LT(row, std::size(expected));
            const Row &e = expected[row++];
            EXPECT_EQ(menu.caption, e.menu);
            EXPECT_EQ(item.name, e.name);
            EXPECT_EQ(item.caption, e.caption);
            EXPECT_EQ(item.key, e.key);
            // An item is a separator exactly when its caption is -, and no separator carries a
            // key.
            EXPECT_EQ(item.isSeparator(), QString(e.caption) == "-");
        }
    }
    EXPECT_EQ(row, std::size(expected));
    ASSERT_EQ(MenuBarApp_Items::menus().size(), 3u);
    // Menu object names need not match their captions: the Voice menu's is ParametersMenu.
    EXPECT_EQ(MenuBarApp_Items::menus()[0].name, "EditMenu");
    EXPECT_EQ(MenuBarApp_Items::menus()[1].name, "ParametersMenu");
    EXPECT_EQ(MenuBarApp_Items::menus()[2].name, "SequencerMenu");
}

} // namespace
