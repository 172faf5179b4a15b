#include <gtest/gtest.h>

#include "core/model/Ver_2_Module.h"
#include "core/model/Ver_2_Par_Module.h"

using Ver_2_Module::ParV;

// The steps other parts of the program plug into the construction run at their
// place: the gated-sequencer window's records right after the gated steps, the
// global-settings table after layer B.
TEST(ParameterConstructionTest, PluggedStepsRunAtTheirPlace)
{
    bool gateRan = false, mainRan = false;
    Ver_2_Par_Module::InitializeGateStep = [&] {
        gateRan = true;
        EXPECT_EQ(ParV[203]->Caption, QStringLiteral("GS 4 Step 16"));
        EXPECT_TRUE(ParV[256]->Caption.isEmpty());
        EXPECT_FALSE(mainRan);
    };
    Ver_2_Par_Module::ConstructMainStep = [&] {
        mainRan = true;
        EXPECT_TRUE(gateRan);
        EXPECT_EQ(ParV[2047]->NRPN, 3091);
        // The NRPN map is filled after the whole construction.
        EXPECT_EQ(Ver_2_Module::PAMP[3091], 0);
    };
    Ver_2_Module::PAMP.fill(0);
    Ver_2_Module::Load_X6_Parameters();
    Ver_2_Par_Module::InitializeGateStep = nullptr;
    Ver_2_Par_Module::ConstructMainStep = nullptr;
    EXPECT_TRUE(gateRan);
    EXPECT_TRUE(mainRan);
    EXPECT_EQ(Ver_2_Module::PAMP[3091], 2047);
}

TEST(ParameterConstructionTest, RebuildingGivesFreshRecords)
{
    Ver_2_Module::Load_X6_Parameters();
    ParV[22]->xValue = 99;
    ParV[118]->Visible = true;
    Ver_2_Module::Load_X6_Parameters();
    EXPECT_EQ(ParV[22]->xValue, 0);
    EXPECT_FALSE(ParV[118]->Visible);
}

