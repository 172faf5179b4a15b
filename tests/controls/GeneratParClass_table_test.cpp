/*
 * Checks the generator's fixed parameter table, kept as three parallel arrays of parameter number,
 * caption and group. The tests sample entries, check the counts, check that parameter numbers do
 * not repeat and check which runs each group selects. They then check the state of a fresh object
 * and how the filter setters handle indices out of range. Each test uses the fixture's generator,
 * and the parameter records are loaded once for the whole suite.
 */
#include "GeneratorFixture.h"

#include <set>
#include <vector>

using GeneratorTable = GeneratorTest;

TEST_F(GeneratorTable, HoldsTheFixedEntriesInOrder)
{
    // The three arrays run in parallel with 158 entries each, while GenPar_Count holds the last
    // valid index, 157, so the loops below run up to it inclusive.
    ASSERT_EQ(gen.GenPar_Inx.size(), 158);
    ASSERT_EQ(gen.GenPar_Desc.size(), 158);
    ASSERT_EQ(gen.GenPar_Group.size(), 158);
    EXPECT_EQ(gen.GenPar_Count, 157);
    EXPECT_EQ(gen.GenUsablePar_Count, 135);

    // Each case pairs a table position with its caption, parameter number and group, and the
    // parameter number need not follow the position: entry 117 holds parameter 125 and entry 136
    // holds 231.
    struct Case { int entry; const char *caption; qint64 parameter; qint64 group; };
    const Case cases[] = {
        {0, "Osc 1 Frequency", 0, 1},   {4, "Osc Sync", 17, 1},
        {17, "VCA Level", 27, 2},       {34, "LPF Cutoff", 22, 4},
        {35, "Resonance", 23, 4},       {69, "LFO 1 Key Sync", 69, 6},
        {72, "LFO 4 Key Sync", 72, 6},  {73, "LFO 1 Clock Sync", 73, 6},
        {76, "LFO 4 Clock Sync", 76, 6}, {117, "Unison Assign", 125, 9},
        {120, "Pan Spread", 29, 10},    {132, "Arp Off/On", 136, 12},
        {135, "Arp Relatch", 135, 12},  {136, "A B Mode", 231, 18},
        {137, "A B Split Point", 232, 18}, {138, "Name Char 1", 235, 100},
        {157, "Name Char 20", 254, 100},
    };
    for (const Case &c : cases) {
        // Tags each failure with the entry position, so a mismatch names its row.
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(gen.GenPar_Desc[c.entry], QString::fromLatin1(c.caption));
        EXPECT_EQ(gen.GenPar_Inx[c.entry], c.parameter);
        EXPECT_EQ(gen.GenPar_Group[c.entry], c.group);
    }
}

TEST_F(GeneratorTable, EachParameterOnceAndGroupsSelectTheirRuns)
{
    // A set drops duplicates, so a size of 158, equal to the table length, shows no parameter
    // number repeats.
    std::set<qint64> parameters(gen.GenPar_Inx.begin(), gen.GenPar_Inx.end());
    EXPECT_EQ(parameters.size(), 158u);
    // Every number must fall in the listed ranges: up to 125, 130 to 136, 138, 208, 209, 231, 232
    // and 235 to 254, with any stray value printed.
    for (qint64 p : parameters)
        EXPECT_TRUE((p <= 125) || (p >= 130 && p <= 136) || p == 138 || p == 208 || p == 209
                    || p == 231 || p == 232 || (p >= 235 && p <= 254))
            << p;

    // Collects in ascending order the positions whose group matches, scanning 0 through
    // GenPar_Count inclusive.
    auto entriesOf = [&](qint64 group) {
        std::vector<int> out;
        for (int j = 0; j <= gen.GenPar_Count; ++j)
            if (gen.GenPar_Group[j] == group)
                out.push_back(j);
        return out;
    };
    // Group 12 is positions 126 to 135 with ten entries, so its run has no gaps, and group 13
    // selects nothing.
    EXPECT_EQ(entriesOf(12).front(), 126);
    EXPECT_EQ(entriesOf(12).back(), 135);
    EXPECT_EQ(entriesOf(12).size(), 10u);
    EXPECT_TRUE(entriesOf(13).empty());
    EXPECT_EQ(entriesOf(18), (std::vector<int>{136, 137}));
    // Group 100 holds the twenty name characters from position 138 up to the last index, 157.
    EXPECT_EQ(entriesOf(100).size(), 20u);
    EXPECT_EQ(entriesOf(100).front(), 138);

    // Every table entry has a parameter record, so breeding and morphing find a range.
    for (int j = 0; j <= gen.GenPar_Count; ++j) {
        // Each entry needs two records, one at its parameter number and one at that number plus
        // 1024.
        EXPECT_TRUE(Ver_2_Module::ParV[size_t(gen.GenPar_Inx[j])]) << j;
        EXPECT_TRUE(Ver_2_Module::ParV[size_t(gen.GenPar_Inx[j] + 1024)]) << j;
    }
}

TEST_F(GeneratorTable, FreshObjectsAreEqualWithEverythingIncludedAndLayersOff)
{
    // A second object built from scratch yields the same arrays, so the table does not depend on
    // the instance.
    GeneratParClass other;
    EXPECT_EQ(other.GenPar_Inx, gen.GenPar_Inx);
    EXPECT_EQ(other.GenPar_Desc, gen.GenPar_Desc);
    EXPECT_EQ(other.GenPar_Group, gen.GenPar_Group);
    // The filter arrays start all zero, with 1000 bytes for GF_FILTER and GF_BUTSET and 100 for
    // GF_PADSET and GF_MOMDAD.
    EXPECT_EQ(gen.GF_FILTER, QByteArray(1000, '\0'));
    EXPECT_EQ(gen.GF_BUTSET, QByteArray(1000, '\0'));
    EXPECT_EQ(gen.GF_PADSET, QByteArray(100, '\0'));
    EXPECT_EQ(gen.GF_MOMDAD, QByteArray(100, '\0'));
    EXPECT_FALSE(gen.LAY_F[0]);
    EXPECT_FALSE(gen.LAY_F[1]);
    EXPECT_FALSE(gen.Pref_Loaded);
}

TEST_F(GeneratorTable, SettersStoreAndIgnoreIndicesOutOfRange)
{
    // Setting stores 1 and clearing stores 0 at the index, and Layer::B sets LAY_F at index 1.
    gen.set_ParFilter(34, true);
    gen.set_ButFilter(112, true);
    gen.set_LayerFilter(Layer::B, true);
    EXPECT_EQ(gen.GF_FILTER.at(34), 1);
    EXPECT_EQ(gen.GF_BUTSET.at(112), 1);
    EXPECT_TRUE(gen.LAY_F[1]);
    gen.set_ParFilter(34, false);
    EXPECT_EQ(gen.GF_FILTER.at(34), 0);

    // These snapshots are compared afterwards, showing that -1, 1000 (one past the last index) and
    // 100000 leave both arrays untouched.
    const QByteArray filter = gen.GF_FILTER;
    const QByteArray butset = gen.GF_BUTSET;
    for (qint64 bad : {qint64(-1), qint64(1000), qint64(100000)}) {
        gen.set_ParFilter(bad, true);
        gen.set_ButFilter(bad, true);
    }
    // The layer filter takes a Layer: no number outside 0 and 1 can reach it.
    gen.set_LayerFilter(Layer::B, true);
    EXPECT_EQ(gen.GF_FILTER, filter);
    EXPECT_EQ(gen.GF_BUTSET, butset);
    // Setting layer B again leaves layer A's flag, at index 0, off.
    EXPECT_FALSE(gen.LAY_F[0]);
}
