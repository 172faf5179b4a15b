#include <gtest/gtest.h>

#include <QList>

#include <algorithm>

#include "ParameterTableFixture.h"
#include "core/model/ProgramLayout.h"

using Ver_2_Module::PAMP;
using Ver_2_Module::PampAt;

using NrpnMapTest = ParameterTableTest;

TEST_F(NrpnMapTest, LookupsAtTheEdges)
{
    struct Case
    {
        qint64 nrpn;
        qint64 index;
    };
    const Case cases[] = {
        {0, 0},          // carried by entry 0 and every entry without a number of its own
        {2048, 1024},    // the same on layer B
        {1, 2},          // fine tune of oscillator 1
        {5, 1},
        {154, 115},      // effect type
        {153, 116},
        {470, 450},      // just below the shared range
        {471, 451},      // name character 1 and poly velocity track 2 step 4: the higher index wins
        {480, 460},
        {490, 470},
        {491, 471},
        {1043, 1023},    // last of layer A
        {2519, 1475},    // shared range on layer B
        {2538, 1494},
        {3091, 2047},    // last of layer B
        {2049, 1026},
        {192, 140},      // gated steps
        {255, 203},
        {2240, 1164},
        // Numbers no entry carries.
        {164, 0},
        {1044, 0},
        {2047, 0},
        {3092, 0},
        {4190, 0},
        {5000, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nrpn);
        EXPECT_EQ(PAMP[c.nrpn], c.index);
        EXPECT_EQ(PampAt(c.nrpn), c.index);
    }
}

TEST_F(NrpnMapTest, NumbersBeyondTheMapResolveToNoEntry)
{
    for (qint64 n : {qint64(-1), qint64(5001), qint64(16383), qint64(1) << 40})
        EXPECT_EQ(PampAt(n), 0) << n;
}

TEST_F(NrpnMapTest, EveryEntryWithItsOwnNumberIsFoundUnlessAHigherIndexSharesIt)
{
    for (int i = 0; i < ProgramLayout::ImageSize; ++i) {
        const qint64 nrpn = par(i).NRPN;
        if (nrpn == 0 || nrpn == 2048)
            continue;
        const bool nameCharacter = (i >= 235 && i <= 254) || (i >= 1259 && i <= 1278);
        EXPECT_EQ(PAMP[nrpn], nameCharacter ? i + 216 : i) << i;
    }
}

TEST_F(NrpnMapTest, EntriesWithoutANumberOfTheirOwnShareTheFirstEntrysNumber)
{
    QList<int> expected = {0, 125, 126, 127, 128, 129, 137, 204, 205, 206, 207, 233, 234, 255};
    for (int i = 210; i <= 230; ++i)
        expected << i;
    std::sort(expected.begin(), expected.end());
    QList<int> zeroA, zeroB;
    for (int i = 0; i < 1024; ++i) {
        if (par(i).NRPN == 0)
            zeroA << i;
        if (par(i + 1024).NRPN == 2048)
            zeroB << i;
    }
    EXPECT_EQ(zeroA, expected);
    EXPECT_EQ(zeroB, expected);
    EXPECT_EQ(expected.size(), 35); // entry 0 and 34 without a number
}
