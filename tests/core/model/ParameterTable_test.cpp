/*
 * Builds the parameter table once per suite and turns each of its 2048 records into a text line
 * with dumpRecord. Expected lines are made with the same dumpRecord, through controlLine for
 * entries with a control and bareLine for bare ones, so a line mismatch points at the table rather
 * than at the format. Layer A fills slots 0 to 1023. Each layer-B twin sits 1024 slots higher with
 * its NRPN 2048 higher. Tests cover listed panel entries, the LFO and modulation placement rules,
 * placeholders, unfilled bytes, name characters, gated and poly sequencer steps, the group of each
 * byte, and agreement between the two layers.
 */
#include <QSaveFile>
#include <QSet>
#include <gtest/gtest.h>

#include "ParameterDump.h"
#include "ParameterTableFixture.h"

namespace {

// An entry with a control, as the group tables list it (layer A).
struct Row
{
    // The fields follow InitializeMe's argument order: controlType ends up in CntType and
    // valueTextType in Param.
    int index, group;
    const char *caption;
    int left, top, width, height, min, max, controlType, valueTextType, nrpn;
};

// The dump line of a fully initialised entry; its layer-B twin has index + 1024,
// NRPN + 2048, is visible and carries no NoCap or step fields.
QString controlLine(const Row &r, bool layerB, bool visible = true, bool noCap = false, int seqMode = 0,
                    int seqNote = 0, int seqIndex = 0)
{
    // The layer-B twin sits 1024 slots above its layer-A entry.
    const int off = layerB ? 1024 : 0;
    // Layer B is always visible, captioned and without step fields, whatever the caller passes.
    // Callers therefore give only the layer-A variants.
    if (layerB) {
        visible = true;
        noCap = false;
        seqMode = seqNote = seqIndex = 0;
    }
    QlbVirCont e;
    e.xIndex = r.index + off;
    e.Group = r.group;
    e.Caption = QString::fromLatin1(r.caption);
    e.Left = r.left;
    e.Top = r.top;
    e.Width = r.width;
    e.Height = r.height;
    e.Min = r.min;
    e.Max = r.max;
    e.CntType = r.controlType;
    e.Param = r.valueTextType;
    e.NRPN = r.nrpn + (layerB ? 2048 : 0);
    // A sized InitializeMe starts the value at 0 on both layers, even when Min is above 0.
    e.xValue = 0;
    e.Visible = visible;
    e.NoCap = noCap;
    e.seq_mode = seqMode;
    e.seq_Note = seqNote;
    e.seq_index = seqIndex;
    // For a fully initialised entry, the slot printed in the dump equals its xIndex.
    return dumpRecord(r.index + off, e);
}

// Entries without a control: xValue -1 on layer B (and where InitializeMe ran on layer A).
QString bareLine(int slot, int xIndex, int group, const QString &caption, int min, int max, int nrpn, int xValue)
{
    // Every field not set here keeps its default: zero geometry, CntType 0, Param 0, hidden and no
    // step fields. This matches the untouched records in the table.
    QlbVirCont e;
    e.xIndex = xIndex;
    e.Group = group;
    e.Caption = caption;
    e.Min = min;
    e.Max = max;
    e.NRPN = nrpn;
    e.xValue = xValue;
    return dumpRecord(slot, e);
}

// Listed by panel, not by slot. The LFO and modulation tests below cover the rest of those ranges
// by rule.
const Row soundAndPanelRows[] = {
    // Oscillators
    {0, 1, "FREQUENCY", 16, 16, 65, 65, 0, 120, 3, 13, 0},
    {1, 1, "FREQUENCY", 16, 90, 65, 65, 0, 120, 3, 13, 5},
    {2, 1, "FINE TUNE", 120, 16, 65, 65, 0, 100, 3, 22, 1},
    {3, 1, "FINE TUNE", 120, 90, 65, 65, 0, 100, 3, 22, 6},
    {4, 1, "SHAPE", 232, 12, 65, 70, 0, 4, 310, 0, 2},
    {5, 1, "SHAPE", 232, 88, 65, 70, 0, 4, 310, 0, 7},
    {6, 1, "SHAPE MOD", 304, 16, 65, 65, 0, 99, 3, 0, 102},
    {7, 1, "SHAPE MOD", 304, 90, 65, 65, 0, 99, 3, 0, 103},
    {10, 1, "KEYBOARD", 376, 31, 65, 46, 0, 1, 101, 12, 4},
    {11, 1, "KEYBOARD", 376, 105, 65, 46, 0, 1, 101, 12, 9},
    {12, 1, "NOTE RESET", 448, 31, 65, 46, 0, 1, 101, 12, 99},
    {13, 1, "NOTE RESET", 448, 105, 65, 46, 0, 1, 101, 12, 104},
    {14, 1, "OSC MIX", 520, 90, 71, 65, 0, 127, 3, 0, 13},
    {15, 1, "SUB LEVEL", 520, 16, 71, 65, 0, 127, 3, 0, 110},
    {16, 1, "NOISE", 592, 16, 65, 65, 0, 127, 3, 0, 14},
    {17, 1, "SYNC", 81, 71, 40, 36, 0, 1, 101, 12, 10},
    {21, 1, "SLOP", 592, 90, 65, 65, 0, 127, 3, 0, 12},
    // Glide
    {8, 8, "OSC 1 RATE", 94, 16, 75, 65, 0, 127, 3, 0, 3},
    {9, 8, "OSC 2 RATE", 94, 90, 75, 65, 0, 127, 3, 0, 8},
    {18, 8, "MODE", 186, 26, 74, 74, 0, 3, 307, 9, 11},
    {19, 8, "ON/OFF", 16, 42, 65, 36, 0, 1, 101, 12, 111},
    // Low-pass filter
    {22, 4, "CUTOFF", 16, 16, 65, 65, 0, 164, 3, 0, 15},
    {23, 4, "RESONANCE", 80, 16, 81, 65, 0, 127, 3, 0, 16},
    {24, 4, "KEY AMOUNT", 296, 16, 81, 65, 0, 127, 3, 0, 17},
    {25, 4, "AUDIO MOD", 376, 16, 65, 65, 0, 127, 3, 0, 18},
    {26, 4, "4 POLE", 16, 105, 65, 46, 0, 1, 101, 12, 19},
    {32, 4, "ENV AMT", 160, 16, 65, 65, 0, 254, 3, 21, 20},
    {35, 4, "VELOCITY", 232, 16, 65, 65, 0, 127, 3, 0, 21},
    {38, 4, "DELAY", 88, 90, 65, 65, 0, 127, 3, 0, 22},
    {41, 4, "ATTACK", 160, 90, 65, 65, 0, 127, 3, 0, 23},
    {44, 4, "DECAY", 232, 90, 65, 65, 0, 127, 3, 0, 24},
    {47, 4, "SUSTAIN", 304, 90, 65, 65, 0, 127, 3, 0, 25},
    {50, 4, "RELEASE", 376, 90, 65, 65, 0, 127, 3, 0, 26},
    // Amplifier
    {29, 2, "PAN SPREAD", 12, 16, 73, 65, 0, 127, 3, 0, 28},
    {33, 2, "ENV AMT", 88, 16, 65, 65, 0, 127, 3, 0, 30},
    {36, 2, "VELOCITY", 160, 16, 65, 65, 0, 127, 3, 0, 31},
    {39, 2, "DELAY", 232, 16, 65, 65, 0, 127, 3, 0, 32},
    {42, 2, "ATTACK", 16, 90, 65, 65, 0, 127, 3, 0, 33},
    {45, 2, "DECAY", 88, 90, 65, 65, 0, 127, 3, 0, 34},
    {48, 2, "SUSTAIN", 160, 90, 65, 65, 0, 127, 3, 0, 35},
    {51, 2, "RELEASE", 232, 90, 65, 65, 0, 127, 3, 0, 36},
    // Auxiliary envelope
    {30, 3, "DESTINATION", 16, 16, 80, 65, 0, 52, 0, 7, 57},
    {31, 3, "ENV REPEAT", 304, 115, 65, 36, 0, 1, 101, 12, 97},
    {34, 3, "ENV AMT", 88, 16, 65, 65, 0, 254, 3, 21, 58},
    {37, 3, "VELOCITY", 160, 16, 65, 65, 0, 127, 3, 0, 59},
    {40, 3, "DELAY", 232, 16, 65, 65, 0, 127, 3, 0, 60},
    {43, 3, "ATTACK", 16, 90, 65, 65, 0, 127, 3, 0, 61},
    {46, 3, "DECAY", 88, 90, 65, 65, 0, 127, 3, 0, 62},
    {49, 3, "SUSTAIN", 160, 90, 65, 65, 0, 127, 3, 0, 63},
    {52, 3, "RELEASE", 232, 90, 65, 65, 0, 127, 3, 0, 64},
    // LFOs: first row worked out, and LFO 4's rate and key sync
    {57, 6, "SHAPE", 16, 16, 70, 78, 0, 4, 308, 11, 38},
    {56, 6, "FREQUENCY", 368, 182, 73, 65, 0, 150, 3, 10, 52},
    {76, 6, "KEY SYNC", 444, 281, 65, 36, 0, 1, 101, 12, 108},
    // Modulation: slot 1 and slot 8, and the one amount that reaches 255
    {77, 7, "SOURCE 1", 16, 16, 90, 34, 0, 22, 0, 17, 65},
    {84, 7, "SOURCE 8", 376, 182, 90, 34, 0, 22, 0, 17, 86},
    {100, 7, "DESTINATION 8", 376, 218, 90, 34, 0, 52, 0, 7, 88},
    {92, 7, "AMOUNT 8", 386, 256, 65, 65, 0, 254, 3, 21, 87},
    {89, 7, "AMOUNT 5", 26, 256, 65, 65, 0, 255, 3, 21, 78},
    // Controllers
    {101, 14, "AMOUNT", 26, 90, 65, 65, 0, 254, 3, 21, 116},
    {102, 14, "MW DESTINATION", 16, 52, 90, 34, 0, 52, 0, 7, 117},
    {103, 14, "AMOUNT", 146, 90, 65, 65, 0, 254, 3, 21, 118},
    {104, 14, "PR DESTINATION", 136, 52, 90, 34, 0, 52, 0, 7, 119},
    {105, 14, "AMOUNT", 266, 90, 65, 65, 0, 254, 3, 21, 120},
    {106, 14, "BR DESTINATION", 256, 52, 90, 34, 0, 52, 0, 7, 121},
    {107, 14, "AMOUNT", 26, 256, 65, 65, 0, 254, 3, 21, 122},
    {108, 14, "VL DESTINATION", 16, 218, 90, 34, 0, 52, 0, 7, 123},
    {109, 14, "AMOUNT", 146, 256, 65, 65, 0, 254, 3, 21, 124},
    {110, 14, "FP DESTINATION", 136, 218, 90, 34, 0, 52, 0, 7, 125},
    // Effect (118 separately: it starts hidden)
    {116, 5, "ON/OFF", 14, 34, 58, 36, 0, 1, 101, 12, 153},
    {115, 5, "TYPE", 102, 34, 110, 40, 0, 13, 0, 40, 154},
    {117, 5, "MIX", 232, 16, 65, 65, 0, 127, 3, 0, 155},
    {120, 5, "CLK SYNC", 14, 108, 58, 36, 0, 1, 101, 12, 158},
    {119, 5, "PARAM 2", 160, 90, 65, 65, 0, 127, 3, 420, 157},
    {121, 5, "SYNC RATE", 88, 90, 65, 65, 0, 10, 3, 85, 159},
    // Miscellaneous
    {20, 10, "P. B. RANGE", 98, 66, 84, 34, 0, 12, 0, 16, 113},
    {27, 10, "VCA LEVEL ", 20, 90, 73, 65, 0, 127, 3, 0, 98},
    {28, 10, "VOICE VOL", 20, 16, 73, 65, 0, 127, 3, 0, 29},
    {122, 10, "KEY MODE", 98, 26, 84, 34, 0, 5, 0, 32, 170},
    {123, 10, "UNISON", 200, 10, 65, 36, 0, 1, 101, 12, 168},
    {124, 10, "MODE", 200, 50, 65, 36, 0, 16, 0, 20, 169},
    {208, 10, "DETUNE", 200, 90, 65, 65, 0, 16, 3, 0, 167},
    {209, 10, "PAN MOD", 98, 106, 84, 34, 0, 1, 0, 78, 114},
    // LCD (232 separately: no caption drawn on layer A)
    {231, 15, "A-B MODE", 34, 50, 28, 48, 0, 2, 65, 84, 163},
    // Clock, arpeggiator, sequencer
    {130, 11, "BPM", 16, 16, 60, 65, 30, 250, 3, 6, 179},
    {131, 11, "DIVIDE", 76, 20, 138, 114, 0, 12, 309, 5, 175},
    {132, 13, "MODE", 16, 20, 80, 80, 0, 4, 305, 2, 173},
    {133, 13, "OCTAVES", 98, 20, 71, 36, 0, 2, 0, 3, 174},
    {134, 13, "REPEATS", 98, 66, 71, 36, 0, 3, 0, 4, 177},
    {135, 13, "RELATCH", 98, 106, 71, 36, 0, 1, 101, 12, 178},
    {136, 13, "ON/OFF", 16, 108, 50, 36, 0, 1, 101, 12, 172},
    {111, 12, "DESTINATION", 206, 16, 90, 34, 0, 52, 0, 7, 184},
    {112, 12, "DESTINATION", 206, 52, 90, 34, 0, 53, 0, 77, 185},
    {113, 12, "DESTINATION", 206, 88, 90, 34, 0, 52, 0, 7, 186},
    {114, 12, "DESTINATION", 206, 120, 90, 34, 0, 53, 0, 77, 187},
    {138, 12, "MODE", 108, 120, 90, 36, 0, 4, 0, 79, 182},
    {139, 12, "TYPE", 26, 32, 60, 36, 0, 1, 313, 81, 183},
};

// Kept out of the list because its layer-A entry starts hidden.
const Row param1 = {118, 5, "PARAM 1", 88, 90, 65, 65, 0, 255, 3, 420, 156};
// Kept out of the list because its layer-A entry has NoCap set.
const Row splitPoint = {232, 15, "SPLIT POINT", 228, 136, 40, 20, 0, 120, 0, 83, 171};

class ParameterTableDumpTest : public ParameterTableTest
{
protected:
    // The table and its dump are built once, and every test in the suite reads the same result.
    static void SetUpTestSuite()
    {
        ParameterTableTest::SetUpTestSuite();
        // Held through a static pointer so all tests share it; TearDownTestSuite frees it.
        dump = new QStringList(dumpTable());
        // Kept beside the test program for inspection.
        QSaveFile file(QStringLiteral(CORVANEL_TEST_BINARY_DIR "/parameter_table.txt"));
        // QSaveFile replaces the file only on commit. If the file cannot be opened, nothing is
        // written and the tests still run.
        if (file.open(QIODevice::WriteOnly | QIODevice::Text)) {
            file.write(dump->join(QLatin1Char('\n')).toUtf8());
            file.commit();
        }
    }
    static void TearDownTestSuite()
    {
        delete dump;
        dump = nullptr;
    }
    static QStringList *dump;
};

QStringList *ParameterTableDumpTest::dump = nullptr;

} // namespace

TEST_F(ParameterTableDumpTest, HoldsOneLinePerRecordAndNothingBeyond)
{
    // dumpTable walks ProgramLayout::ImageSize slots, so this pins that size at 2048. Every slot
    // from there up to ParVSlots must stay unallocated.
    ASSERT_EQ(dump->size(), 2048);
    for (int i = 2048; i < Ver_2_Module::ParVSlots; ++i)
        EXPECT_EQ(Ver_2_Module::ParV[i], nullptr) << i;
}

TEST_F(ParameterTableDumpTest, EntriesWithControlsAndTheirLayerBTwins)
{
    for (const Row &r : soundAndPanelRows) {
        EXPECT_EQ(dump->at(r.index), controlLine(r, false));
        EXPECT_EQ(dump->at(r.index + 1024), controlLine(r, true));
    }
}

TEST_F(ParameterTableDumpTest, ParamOneStartsHiddenOnLayerAOnly)
{
    // Layer A gets visible = false. The twin at 1142 (118 + 1024) is still shown, as any layer-B
    // entry with a control is.
    EXPECT_EQ(dump->at(118), controlLine(param1, false, false));
    EXPECT_EQ(dump->at(1142), controlLine(param1, true));
    // The neighbouring SYNC RATE entry is visible on both layers, so only PARAM 1 starts hidden.
    EXPECT_TRUE(par(121).Visible);
    EXPECT_TRUE(par(1145).Visible);
}

TEST_F(ParameterTableDumpTest, SplitPointHasNoCaptionOnLayerAOnly)
{
    // Only the layer-A entry has NoCap. The twin at 1256 (232 + 1024) is captioned.
    EXPECT_EQ(dump->at(232), controlLine(splitPoint, false, true, true));
    EXPECT_EQ(dump->at(1256), controlLine(splitPoint, true));
}

TEST_F(ParameterTableDumpTest, LfoEntriesFollowTheirRule)
{
    for (int n = 1; n <= 4; ++n) {
        // LFO n goes to column offset c (260 for even n), row offset r (166 for n of 3 or 4) and
        // NRPN stride k of 5. For example, n = 4 gives c = 260, r = 166 and k = 15. FREQUENCY then
        // lands at slot 56, left 368, top 182 and NRPN 52, which is the row listed above.
        const int c = (n % 2 == 0) ? 260 : 0;
        const int r = n >= 3 ? 166 : 0;
        const int k = 5 * (n - 1);
        const Row rows[] = {
            {56 + n, 6, "SHAPE", 16 + c, 16 + r, 70, 78, 0, 4, 308, 11, 38 + k},
            {52 + n, 6, "FREQUENCY", 108 + c, 16 + r, 73, 65, 0, 150, 3, 10, 37 + k},
            {64 + n, 6, "DESTINATION", 16 + c, 104 + r, 90, 34, 0, 52, 0, 7, 40 + k},
            {60 + n, 6, "AMOUNT", 108 + c, 90 + r, 73, 65, 0, 127, 3, 0, 39 + k},
            {72 + n, 6, "KEY SYNC", 184 + c, 115 + r, 65, 36, 0, 1, 101, 12, 104 + n},
            {68 + n, 6, "CLK SYNC", 184 + c, 41 + r, 65, 36, 0, 1, 101, 12, 41 + k},
        };
        for (const Row &row : rows) {
            EXPECT_EQ(dump->at(row.index), controlLine(row, false));
            EXPECT_EQ(dump->at(row.index + 1024), controlLine(row, true));
        }
    }
}

TEST_F(ParameterTableDumpTest, ModulationSlotsFollowTheirRule)
{
    for (int n = 1; n <= 8; ++n) {
        // Four columns 120 apart, slots 5 to 8 one row of 166 lower, and NRPNs 3 apart. For n = 8:
        // c = 360 and r = 166, so SOURCE 8 is at slot 84, left 376, top 182, NRPN 86, matching the
        // listed row.
        const int c = 120 * ((n - 1) % 4);
        const int r = n >= 5 ? 166 : 0;
        // The byte arrays live for the whole loop body because each Row keeps only a pointer into
        // them.
        const QByteArray source = "SOURCE " + QByteArray::number(n);
        const QByteArray destination = "DESTINATION " + QByteArray::number(n);
        const QByteArray amount = "AMOUNT " + QByteArray::number(n);
        const Row rows[] = {
            {76 + n, 7, source.constData(), 16 + c, 16 + r, 90, 34, 0, 22, 0, 17, 65 + 3 * (n - 1)},
            {92 + n, 7, destination.constData(), 16 + c, 52 + r, 90, 34, 0, 52, 0, 7, 67 + 3 * (n - 1)},
            {84 + n, 7, amount.constData(), 26 + c, 90 + r, 65, 65, 0, n == 5 ? 255 : 254, 3, 21, 66 + 3 * (n - 1)},
        };
        for (const Row &row : rows) {
            EXPECT_EQ(dump->at(row.index), controlLine(row, false));
            EXPECT_EQ(dump->at(row.index + 1024), controlLine(row, true));
        }
    }
}

TEST_F(ParameterTableDumpTest, PlaceholdersCarryCaptionAndRangeButNoNumber)
{
    struct Case
    {
        int index, group;
        const char *caption;
        int min, max;
    };
    // On layer A, a placeholder's xIndex equals its slot, while NRPN and xValue stay 0. Its
    // geometry and control fields keep their defaults.
    const Case cases[] = {
        {125, 0, "ASSIGN", 0, 0},      {126, 0, "NOTE 1", 0, 0},     {127, 0, "NOTE 2", 0, 0},
        {128, 0, "NOTE 3", 0, 0},      {129, 0, "NOTE 4", 0, 0},     {204, 0, "FREQ SYNC", 0, 0},
        {205, 0, "FREQ SYNC", 0, 0},   {206, 0, "FREQ SYNC", 0, 0},  {207, 0, "FREQ SYNC", 0, 0},
        {234, 101, "Category", 0, 127},
    };
    for (const Case &c : cases) {
        const QString caption = QString::fromLatin1(c.caption);
        EXPECT_EQ(dump->at(c.index), bareLine(c.index, c.index, c.group, caption, c.min, c.max, 0, 0));
        // Layer B: no index, NRPN 2048, xValue -1; caption and range copied.
        EXPECT_EQ(dump->at(c.index + 1024), bareLine(c.index + 1024, 0, c.group, caption, c.min, c.max, 2048, -1));
    }
}

TEST_F(ParameterTableDumpTest, BytesWithoutEntryKeepTheInitialRecord)
{
    // Bytes 137, 210 to 230, 233 and 255 get no entry. Their twins differ from the default record
    // only in NRPN 2048 (0 + 2048) and xValue -1.
    QList<int> unfilled = {137, 233, 255};
    for (int i = 210; i <= 230; ++i)
        unfilled << i;
    for (int i : unfilled) {
        EXPECT_EQ(dump->at(i), bareLine(i, 0, 0, QString(), 0, 0, 0, 0));
        EXPECT_EQ(dump->at(i + 1024), bareLine(i + 1024, 0, 0, QString(), 0, 0, 2048, -1));
    }
}

TEST_F(ParameterTableDumpTest, NameCharactersShareTheirNumbersWithPolyVelocities)
{
    // Name character i is captioned i - 234 (1 to 20) and takes NRPN i + 236. Slot 235 gets 471,
    // the same as slot 451, poly step "Seq Step 4 Vel 2" (451 + 20). Hence the check against slot
    // i + 216.
    for (int i = 235; i <= 254; ++i) {
        const QString caption = QStringLiteral("Name Char ") + QString::number(i - 234);
        // Direct stores only: no index of their own.
        EXPECT_EQ(dump->at(i), bareLine(i, 0, 100, caption, 20, 127, i + 236, 0));
        EXPECT_EQ(dump->at(i + 1024), bareLine(i + 1024, 0, 100, caption, 20, 127, i + 236 + 2048, -1));
        EXPECT_EQ(par(i).NRPN, par(i + 216).NRPN) << i;
        EXPECT_EQ(par(i + 1024).NRPN, par(i + 1024 + 216).NRPN) << i;
    }
    // Literal lines pin the exact dump format, which the built lines above cannot do because they
    // share dumpRecord. 1278 is 254 + 1024, and its NRPN is 490 + 2048 = 2538.
    EXPECT_EQ(dump->at(235), QStringLiteral("235|x0|g100|\"Name Char 1\"|0,0,0x0|20..127|c0|p0|n471|v0|--|s0,0,0"));
    EXPECT_EQ(dump->at(1278),
              QStringLiteral("1278|x0|g100|\"Name Char 20\"|0,0,0x0|20..127|c0|p0|n2538|v-1|--|s0,0,0"));
}

TEST_F(ParameterTableDumpTest, GatedSequencerSteps)
{
    struct Case
    {
        int index;
        const char *caption;
        int max, nrpn;
    };
    // Track 1 runs to 127 and tracks 2 to 4 run to 126. The NRPN is the slot plus 52: 140 gives
    // 192 and 203 gives 255.
    const Case telling[] = {
        {140, "GS 1 Step 1", 127, 192}, {155, "GS 1 Step 16", 127, 207}, {156, "GS 2 Step 1", 126, 208},
        {172, "GS 3 Step 1", 126, 224}, {188, "GS 4 Step 1", 126, 240},  {203, "GS 4 Step 16", 126, 255},
    };
    for (const Case &c : telling) {
        const QString caption = QString::fromLatin1(c.caption);
        EXPECT_EQ(dump->at(c.index), bareLine(c.index, 0, 60, caption, 0, c.max, c.nrpn, 0));
        EXPECT_EQ(dump->at(c.index + 1024), bareLine(c.index + 1024, 0, 60, caption, 0, c.max, c.nrpn + 2048, -1));
    }
    for (int t = 0; t < 4; ++t) {
        for (int s = 0; s < 16; ++s) {
            // The slot is 140 + 16 * track + step. Track 3, step 15 gives 203, the last gated
            // step.
            const int i = 140 + 16 * t + s;
            const QString caption = QStringLiteral("GS %1 Step %2").arg(t + 1).arg(s + 1);
            const int max = t == 0 ? 127 : 126;
            EXPECT_EQ(dump->at(i), bareLine(i, 0, 60, caption, 0, max, i + 52, 0));
            EXPECT_EQ(dump->at(i + 1024), bareLine(i + 1024, 0, 60, caption, 0, max, i + 52 + 2048, -1));
        }
    }
}

TEST_F(ParameterTableDumpTest, PolySequencerSteps)
{
    struct Case
    {
        int index;
        const char *caption;
        int top, nrpn, mode, track, step;
    };
    // Slot = 256 + 64 * mode + 128 * track + step, with NRPN slot + 20 and top 40 + 30 * step. For
    // 451: 195 = 128 + 64 + 3, which means track 1 (Vel 2), mode 1, step 3, top 130 and NRPN 471.
    const Case telling[] = {
        {256, "Seq Step 1 Note 1", 40, 276, 0, 0, 0},    {319, "Seq Step 64 Note 1", 1930, 339, 0, 0, 63},
        {320, "Seq Step 1 Vel 1", 40, 340, 1, 0, 0},     {384, "Seq Step 1 Note 2", 40, 404, 0, 1, 0},
        {451, "Seq Step 4 Vel 2", 130, 471, 1, 1, 3},    {960, "Seq Step 1 Vel 6", 40, 980, 1, 5, 0},
        {1023, "Seq Step 64 Vel 6", 1930, 1043, 1, 5, 63},
    };
    for (const Case &c : telling) {
        // Every poly step has group 22, left 1000, a 100 by 30 size, range 0 to 255, control type
        // -1 and value text 0.
        const Row row = {c.index, 22, c.caption, 1000, c.top, 100, 30, 0, 255, -1, 0, c.nrpn};
        // seq_mode holds 0 for a note or 1 for a velocity, seq_Note holds the track and seq_index
        // the step. The layer-B twin drops all three.
        EXPECT_EQ(dump->at(c.index), controlLine(row, false, true, false, c.mode, c.track, c.step));
    }
    for (int t = 0; t < 6; ++t) {
        for (int s = 0; s < 64; ++s) {
            for (int mode = 0; mode < 2; ++mode) {
                const int i = 256 + 64 * mode + 128 * t + s;
                const QByteArray caption = "Seq Step " + QByteArray::number(s + 1) + (mode ? " Vel " : " Note ") +
                                           QByteArray::number(t + 1);
                const Row row = {i, 22, caption.constData(), 1000, 40 + 30 * s, 100, 30, 0, 255, -1, 0, i + 20};
                EXPECT_EQ(dump->at(i), controlLine(row, false, true, false, mode, t, s));
                EXPECT_EQ(dump->at(i + 1024), controlLine(row, true));
            }
        }
    }
}

TEST_F(ParameterTableDumpTest, EveryLayerAByteBelongsToItsGroup)
{
    // The byte map: which group each layer-A byte carries.
    auto expectedGroup = [](int i) -> int {
        static const QSet<int> osc = {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17, 21};
        static const QSet<int> glide = {8, 9, 18, 19};
        static const QSet<int> misc = {20, 27, 28, 122, 123, 124, 208, 209};
        static const QSet<int> flt = {22, 23, 24, 25, 26, 32, 35, 38, 41, 44, 47, 50};
        static const QSet<int> amp = {29, 33, 36, 39, 42, 45, 48, 51};
        static const QSet<int> aux = {30, 31, 34, 37, 40, 43, 46, 49, 52};
        if (osc.contains(i)) return 1;
        if (glide.contains(i)) return 8;
        if (misc.contains(i)) return 10;
        if (flt.contains(i)) return 4;
        if (amp.contains(i)) return 2;
        if (aux.contains(i)) return 3;
        if (i >= 53 && i <= 76) return 6;
        if (i >= 77 && i <= 100) return 7;
        if (i >= 101 && i <= 110) return 14;
        if ((i >= 111 && i <= 114) || i == 138 || i == 139) return 12;
        if (i >= 115 && i <= 121) return 5;
        if (i == 130 || i == 131) return 11;
        if (i >= 132 && i <= 136) return 13;
        if (i >= 140 && i <= 203) return 60;
        if (i == 231 || i == 232) return 15;
        if (i == 234) return 101;
        if (i >= 235 && i <= 254) return 100;
        // Every slot from 256 to 1023 is a poly sequencer step.
        if (i >= 256) return 22;
        return 0;
    };
    for (int i = 0; i < 1024; ++i) {
        EXPECT_EQ(par(i).Group, expectedGroup(i)) << i;
        // The layer-B twin has the same group as its layer-A byte.
        EXPECT_EQ(par(i + 1024).Group, expectedGroup(i)) << i + 1024;
    }
}

TEST_F(ParameterTableDumpTest, LayerBRepeatsLayerA)
{
    int withControl = 0;
    for (int i = 0; i < 1024; ++i) {
        const QlbVirCont &a = par(i);
        const QlbVirCont &b = par(i + 1024);
        EXPECT_EQ(b.NRPN, a.NRPN + 2048) << i;
        EXPECT_EQ(b.Caption, a.Caption) << i;
        EXPECT_EQ(b.Min, a.Min) << i;
        EXPECT_EQ(b.Max, a.Max) << i;
        // A twin gets its own index and visibility only where the layer-A entry has geometry.
        // Otherwise its xIndex stays 0 and it stays hidden.
        EXPECT_EQ(b.xIndex, a.hasGeometry() ? i + 1024 : 0) << i;
        EXPECT_EQ(b.Visible, a.hasGeometry()) << i;
        if (a.hasGeometry()) {
            ++withControl;
            EXPECT_EQ(a.xIndex, i);
        }
    }
    // 138 panel entries and 768 poly steps.
    EXPECT_EQ(withControl, 138 + 768);
}
