#pragma once

#include <gtest/gtest.h>

#include "app/core/Declaration_Module.h"
#include "app/core/Declaration_Module_MW_Kid.h"
#include "generator/GeneratParClass.h"
#include "model/Ver_2_Module.h"

#include <QByteArray>

// A generator over the real parameter table, with a fixed seed for breeding and the bank
// store slots the tests use emptied afterwards.
class GeneratorTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Ver_2_Module::Load_X6_Parameters(); }

    void SetUp() override
    {
        GeneratParClass::setEngineFactory([] { return GeneratParClass::Engine(12345); });
        for (auto &kid : Declaration_Module::MW_Kid)
            kid = V2_program();
    }
    void TearDown() override
    {
        GeneratParClass::setEngineFactory({});
        Declaration_Module::V2_PROG[0][0] = V2_program();
        Declaration_Module::V2_PROG[0][1] = V2_program();
    }

    static qint64 minOf(qint64 p) { return Ver_2_Module::ParV[size_t(p)]->Min; }
    static qint64 maxOf(qint64 p) { return Ver_2_Module::ParV[size_t(p)]->Max; }

    // Puts the two parents into U1 P1 and U1 P2.
    static void setParents(const QByteArray &mom, const QByteArray &dad)
    {
        Declaration_Module::V2_PROG[0][0].SetData(mom);
        Declaration_Module::V2_PROG[0][1].SetData(dad);
    }

    static int kidByte(int k, qint64 p) { return uchar(Declaration_Module::MW_Kid[size_t(k)].image().at(p)); }

    GeneratParClass gen;
};
