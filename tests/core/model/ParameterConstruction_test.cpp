#include <gtest/gtest.h>

#include "core/model/Ver_2_Module.h"
#include "core/model/Ver_2_Par_Module.h"

using Ver_2_Module::ParV;

// The gated-sequencer window's records are made with the gated steps, before the step the main
// window's code plugs in: the global-settings table, after layer B.
TEST(ParameterConstructionTest, GateRecordsAndThePluggedStepRunAtTheirPlace)
{
    bool mainRan = false;
    for (auto &slot : Ver_2_Module::GateV)
        slot.reset();
    const auto mainStep = [&] {
        mainRan = true;
        ASSERT_NE(Ver_2_Module::GateV[1137], nullptr);
        EXPECT_EQ(Ver_2_Module::GateV[1137]->Caption, QStringLiteral("DESTINATION 3"));
        EXPECT_EQ(ParV[2047]->NRPN, 3091);
        // The NRPN map is filled after the whole construction.
        EXPECT_EQ(Ver_2_Module::PAMP[3091], 0);
    };
    Ver_2_Module::PAMP.fill(0);
    Ver_2_Module::Load_X6_Parameters(mainStep);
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

