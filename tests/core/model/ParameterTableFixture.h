#pragma once

#include <gtest/gtest.h>

#include "core/model/Ver_2_Module.h"

// Builds the parameter table once for a test suite.
class ParameterTableTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Ver_2_Module::Load_X6_Parameters(); }
    static const QlbVirCont &par(int i) { return *Ver_2_Module::ParV[i]; }
};
