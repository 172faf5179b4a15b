// The program's displays of parameter changes: installed while they live, and each entry reaches
// its panel or window only while that is there.
#include "app/AppParameterDisplays.h"

#include "app/HookList.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Seqen_Module.h"
#include "core/model/PanelGroup.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"
#include "core/model/Ver_2_Module.h"
#include "editor/ArpEdit.h"
#include "editor/EditACon.h"
#include "sequencer/SeqGATE.h"

#include <gtest/gtest.h>

namespace {

TEST(AppParameterDisplays, InstalledWhileTheyLive)
{
    const QString entry = QStringLiteral("ParameterDisplays::Panels");
    ASSERT_EQ(ParameterDisplays::Panels::installed(), nullptr);
    {
        AppParameterDisplays displays;
        EXPECT_EQ(ParameterDisplays::Panels::installed(), &displays);
        EXPECT_TRUE(HookList::isInstalled(entry));
    }
    EXPECT_EQ(ParameterDisplays::Panels::installed(), nullptr);
    EXPECT_FALSE(HookList::isInstalled(entry));
}

// No layer panel, arpeggiator editor or gated window is there (as before the main window opens,
// or once the two windows are closed): every entry shows nowhere, and a change of each kind of
// parameter still lands in the edit buffer, also while the windows' flags still say open.
TEST(AppParameterDisplays, WithNoPanelOrWindowEachChangeIsStoredAndShowsNowhere)
{
    AppParameterDisplays displays;
    ASSERT_EQ(EditACon::forLayer(Layer::A), nullptr);
    ASSERT_EQ(EditACon::forLayer(Layer::B), nullptr);
    ASSERT_EQ(ArpEdit::existing(), nullptr);
    ASSERT_EQ(SeqGATE::existing(), nullptr);
    EXPECT_EQ(displays.gatedWindowLayer(), std::nullopt);
    displays.groupSetValue(Layer::A, PanelGroup::Filter, 22, 5);
    displays.envelopeSetValue(Layer::B, PanelGroup::Amplifier, 1, 5);
    displays.keyZone(0, 60);
    displays.sequencerGroupRedraw(Layer::B);
    displays.arpEditSetValue(132, 2);
    displays.gatedPanelSetValue(PanelGroup::Clock, ProgramLayout::ClockBpm, 90);
    displays.gatedSetSeqSlider(Layer::A, 1, 2);

    if (!Ver_2_Module::ParV[0])
        Ver_2_Module::Load_X6_Parameters();
    Declaration_Module::ArpEdit_ON() = true;
    Seqen_Module::SeqWin_G_ON() = true;
    V2_program &edit = Declaration_Module::EVL_EDIT();
    edit.INITIALIZE();
    const struct
    {
        const char *what;
        int index;
        int value;
    } cases[] = {
        {"a group panel's control", 22, 33},
        {"an envelope stage", 45, 34},
        {"the split point (the key-zone strip)", ProgramLayout::SplitPoint, 35},
        {"the sequencer type", ProgramLayout::SequencerType, 1},
        {"an arpeggiator control", 132, 2},
        {"the gated sequencer's clock", ProgramLayout::ClockBpm, 36},
        {"a gated step", ProgramLayout::FirstStep + 5, 37},
        {"a layer-B group panel's control", ProgramLayout::LayerSize + 22, 38},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.index < ProgramLayout::LayerSize)
            edit.SetParamChange_A(c.index, c.value);
        else
            edit.SetParamChange_B(c.index, c.value);
        EXPECT_EQ(edit.byteAt(c.index), c.value);
    }
}

} // namespace
