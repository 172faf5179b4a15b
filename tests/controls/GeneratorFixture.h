#pragma once

#include <gtest/gtest.h>

#include "core/app/Declaration_Module.h"
#include "core/app/Declaration_Module_MW_Kid.h"
#include "controls/GeneratParClass.h"
#include "core/model/Ver_2_Module.h"

#include <QByteArray>

// A generator over the real parameter table, with a fixed seed for breeding and an empty bank
// store before and after each test (a parent slot a test leaves empty must be empty).
class GeneratorTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Ver_2_Module::Load_X6_Parameters(); }

    void SetUp() override
    {
        gen.setEngineFactory([] { return GeneratParClass::Engine(12345); });
        for (auto &kid : Declaration_Module::MW_Kid())
            kid = V2_program();
        emptyBankStore();
    }
    void TearDown() override
    {
        emptyBankStore();
    }

    static void emptyBankStore()
    {
        for (auto &bank : Declaration_Module::V2_PROG())
            for (auto &slot : bank)
                slot = V2_program();
    }

    static qint64 minOf(qint64 p) { return Ver_2_Module::ParV[size_t(p)]->Min; }
    static qint64 maxOf(qint64 p) { return Ver_2_Module::ParV[size_t(p)]->Max; }

    // Puts the two parents into U1 P1 and U1 P2.
    static void setParents(const QByteArray &mom, const QByteArray &dad)
    {
        Declaration_Module::V2_PROG()[0][0].SetData(mom);
        Declaration_Module::V2_PROG()[0][1].SetData(dad);
    }

    static int kidByte(int k, qint64 p) { return uchar(Declaration_Module::MW_Kid()[size_t(k)].image().at(p)); }

    GeneratParClass gen;
};
