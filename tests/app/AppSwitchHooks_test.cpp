// What the program has follow the switches: installed while it lives, the layers' clock runners
// started and stopped by the sequencer switch, and nothing shown while no layer panel is there.
#include "app/AppSwitchHooks.h"

#include "app/HookList.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Session.h"
#include "core/model/V2_program.h"

#include <gtest/gtest.h>

namespace {

TEST(AppSwitchHooks, InstalledWhileTheyLive)
{
    ASSERT_EQ(Ver_2_Module::SwitchHooks::installed(), nullptr);
    EXPECT_FALSE(HookList::isInstalled(QStringLiteral("Ver_2_Module::SwitchHooks")));
    {
        AppSwitchHooks hooks;
        EXPECT_EQ(Ver_2_Module::SwitchHooks::installed(), &hooks);
        EXPECT_TRUE(HookList::isInstalled(QStringLiteral("Ver_2_Module::SwitchHooks")));
    }
    EXPECT_EQ(Ver_2_Module::SwitchHooks::installed(), nullptr);
    EXPECT_FALSE(HookList::isInstalled(QStringLiteral("Ver_2_Module::SwitchHooks")));
}

TEST(AppSwitchHooks, TheSequencerSwitchRunsEachLayersRunnerWithoutAnyWindow)
{
    AppSwitchHooks hooks;
    for (Layer layer : BothLayers) {
        SCOPED_TRACE(layerNumber(layer));
        LayerState &runner = session().layers[layer];
        LayerState &other = session().layers[otherLayer(layer)];
        runner.pos = 5;
        Ver_2_Module::Set_Sequencer_OnOff(layer, 1, false);
        EXPECT_TRUE(runner.running);
        EXPECT_EQ(runner.pos, 0);
        EXPECT_FALSE(other.running);
        runner.pos = 7;
        Ver_2_Module::Set_Sequencer_OnOff(layer, 0, false);
        EXPECT_FALSE(runner.running);
        EXPECT_EQ(runner.pos, 0);
    }
    // No layer panel is bound: the selector and the buttons have nothing to show.
    Ver_2_Module::Set_Current_Layer(Layer::B, false);
    EXPECT_EQ(Ver_2_Module::Cur_Layer(), Layer::B);
    hooks.showSequencerButton(Layer::A, 1);
}

} // namespace
