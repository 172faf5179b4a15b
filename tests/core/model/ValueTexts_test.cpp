/*
 * Checks the texts Ver_2_Module shows for parameter values. SndValDes maps a parameter type and a
 * raw value to a display string, and each ValDes_ function is a table for one kind of value. A
 * case table drives SndValDes at each type's first and last values and just past either end. A
 * fixture changes the Max of record 124 to show that the unison texts follow it. Other tests sweep
 * every byte value to tie the named tables to their types, to show each table has no gaps, and to
 * check the note names of the split point.
 */
#include "core/model/Ver_2_Module.h"
#include "core/model/Ver_2_Module_ValueTexts.h"

#include <gtest/gtest.h>

#include <QString>

using namespace Ver_2_Module;

namespace {

// One expected display text for a (type, value) pair; an empty text means the pair has no text.
struct TextCase {
    qint64 type;
    qint64 value;
    const char *text;
};

// Each type at its first and last value and just past either end; blanks inside the texts count.
const TextCase kTextCases[] = {
        // plain numbers
        TextCase{0, 0, "0"}, TextCase{0, 255, "255"}, TextCase{0, -3, "-3"}, TextCase{420, 0, "0"},
        TextCase{420, 255, "255"},
        // arpeggiator mode
        TextCase{2, -1, ""}, TextCase{2, 0, "Up"}, TextCase{2, 2, "Up + Down"}, TextCase{2, 4, "Assign"},
        TextCase{2, 5, ""},
        // octaves
        TextCase{3, -1, ""}, TextCase{3, 0, "1 Octave"}, TextCase{3, 1, "2 Octaves"}, TextCase{3, 2, "3 Octaves"},
        TextCase{3, 3, ""},
        // repeats
        TextCase{4, 0, "0"}, TextCase{4, 3, "3"}, TextCase{4, 4, ""}, TextCase{4, 255, ""},
        // clock divide
        TextCase{5, 0, "Half Note"}, TextCase{5, 1, "Quarter Note"}, TextCase{5, 2, "1/8 "}, TextCase{5, 3, "1/8 Half"},
        TextCase{5, 4, "1/8 Swing"}, TextCase{5, 5, "1/8 Triplet"}, TextCase{5, 6, "1/16 "},
        TextCase{5, 7, "1/16 Half"}, TextCase{5, 8, "1/16 Swing"}, TextCase{5, 9, "1/16 Triplet"},
        TextCase{5, 10, "32nd "}, TextCase{5, 11, "32nd Triplet"}, TextCase{5, 12, "64th Triplet"},
        TextCase{5, 13, ""}, TextCase{5, -1, ""},
        // bpm
        TextCase{6, 120, "120 bpm"}, TextCase{6, 0, "0 bpm"},
        // destinations
        TextCase{7, -1, ""}, TextCase{7, 0, "Off"}, TextCase{7, 9, "Osc All Shapes"}, TextCase{7, 31, "Env 3 Attack"},
        TextCase{7, 35, "Env 3 Decay"}, TextCase{7, 39, "Env3 Release"}, TextCase{7, 49, "Osc Slop"},
        TextCase{7, 52, "FX Param 2"}, TextCase{7, 53, ""},
        // glide mode
        TextCase{9, 0, "FixRate"}, TextCase{9, 3, "FixTime A"}, TextCase{9, 4, ""},
        // LFO sync steps: every value has a text, the band edges matter
        TextCase{10, 0, "32 Steps"}, TextCase{10, 8, "32 Steps"}, TextCase{10, 9, "16 Steps"},
        TextCase{10, 17, "16 Steps"}, TextCase{10, 18, "8 Steps"}, TextCase{10, 27, "6 Steps"},
        TextCase{10, 36, "4 Steps"}, TextCase{10, 45, "3 Steps "}, TextCase{10, 53, "3 Steps "},
        TextCase{10, 54, "2 Steps"}, TextCase{10, 63, "1.5 Steps"}, TextCase{10, 72, "1 Step"},
        TextCase{10, 81, "2/3 Step"}, TextCase{10, 89, "2/3 Step"}, TextCase{10, 90, "1/2 Step"},
        TextCase{10, 99, "1/3 Step"}, TextCase{10, 108, "1/4 Step"}, TextCase{10, 117, "1/6 Step"},
        TextCase{10, 126, "1/8 Step"}, TextCase{10, 134, "1/8 Step"}, TextCase{10, 135, "1/16 Step"},
        TextCase{10, 150, "1/16 Step"}, TextCase{10, 255, "1/16 Step"}, TextCase{10, -5, "32 Steps"},
        // LFO shape
        TextCase{11, 0, "Triangle"}, TextCase{11, 2, "Rev. Saw"}, TextCase{11, 4, "Random"}, TextCase{11, 5, ""},
        // on/off
        TextCase{12, 0, "OFF"}, TextCase{12, 1, "ON"}, TextCase{12, 2, ""}, TextCase{12, -1, ""},
        // oscillator note
        TextCase{13, 0, "C0"}, TextCase{13, 60, "C5"}, TextCase{13, 120, "C10"}, TextCase{13, 127, "G10"},
        // pitch-bend range
        TextCase{16, 0, "OFF"}, TextCase{16, 1, "1 Semitones"}, TextCase{16, 11, "11 Semitones"},
        TextCase{16, 12, "1 Octave"}, TextCase{16, 13, ""}, TextCase{16, -1, ""},
        // sources
        TextCase{17, -1, ""}, TextCase{17, 0, "Off"}, TextCase{17, 12, "Pitchbend"}, TextCase{17, 19, "Note Num"},
        TextCase{17, 22, "Audio Out"}, TextCase{17, 23, ""},
        // offsets
        TextCase{21, 0, "-127"}, TextCase{21, 127, "0"}, TextCase{21, 254, "127"}, TextCase{21, 255, "128"},
        TextCase{22, 0, "-50"}, TextCase{22, 50, "0"}, TextCase{22, 100, "50"},
        // key mode
        TextCase{32, 0, "Low"}, TextCase{32, 5, "Last Retrig"}, TextCase{32, 6, ""},
        // effect type
        TextCase{40, 0, "OFF"}, TextCase{40, 3, "BBD DELAY"}, TextCase{40, 11, "RING MOD"},
        TextCase{40, 13, "HP FILTER"}, TextCase{40, 14, ""},
        // destinations with the sequencer slew
        TextCase{77, 0, "Off"}, TextCase{77, 52, "FX Param 2"}, TextCase{77, 53, "Seq Slew"}, TextCase{77, 54, ""},
        TextCase{77, -1, ""},
        // pan mode, sequencer mode and type
        TextCase{78, 0, "Alternate"}, TextCase{78, 1, "Fixed"}, TextCase{78, 2, ""}, TextCase{79, 0, "Normal"},
        TextCase{79, 3, "No Gate/Rst"}, TextCase{79, 4, "Key Step"}, TextCase{79, 5, ""},
        TextCase{81, 0, "Gated Seq"}, TextCase{81, 1, "Poly Seq"}, TextCase{81, 2, ""},
        // split point: octave counted from -2
        TextCase{83, 0, "C-2"}, TextCase{83, 23, "B-1"}, TextCase{83, 60, "C3"}, TextCase{83, 100, "E6"},
        TextCase{83, 120, "C8"}, TextCase{83, 127, "G8"},
        // A-B mode
        TextCase{84, 0, "Normal"}, TextCase{84, 1, "Split A|B"}, TextCase{84, 2, "Stack A+B"}, TextCase{84, 3, ""},
        // effect sync rate
        TextCase{85, 0, "16th"}, TextCase{85, 5, "Quarter T"}, TextCase{85, 7, "Quarter Dot"},
        TextCase{85, 10, "Whole"}, TextCase{85, 11, ""},
        // key track
        TextCase{121, 0, "OFF"}, TextCase{121, 1, "ON"}, TextCase{121, 127, "ON"},
        // types nobody carries
        TextCase{1, 0, ""}, TextCase{1, 255, ""}, TextCase{18, 0, ""}, TextCase{18, 255, ""}, TextCase{-1, 0, ""},
        TextCase{9999, 5, ""}};

// Each row is labelled with its type and value, so a failing row can be found in the long table.
// QString equality is exact, so trailing blanks such as the one in "1/8 " must match too.
TEST(SndValDes, GivesTheTextExactly)
{
    // The parameter records are loaded before any lookup, because the unison tests show that at
    // least one text depends on a loaded record's Max.
    Load_X6_Parameters();
    for (const TextCase &c : kTextCases)
        EXPECT_EQ(SndValDes(c.type, c.value), QString::fromLatin1(c.text)) << "type " << c.type << " value " << c.value;
}

// The unison texts count to 8 or 16 voices, after the maximum of the layer-A unison record.
class UnisonModeTest : public ::testing::Test {
protected:
    // Loading once is enough for the whole suite, since each test sets the Max it needs itself.
    static void SetUpTestSuite() { Load_X6_Parameters(); }
    // Puts record 124's Max back to 16 after every test, so a test that set 8 does not change the
    // results of later tests that share the loaded records.
    void TearDown() override { ParV[124]->Max = 16; }
};

// The count is value + 1 up to Max - 1, so with Max 8 the value 7 reads "8 Voices", the value 8
// (equal to Max) reads "Chord", and anything above Max is empty.
TEST_F(UnisonModeTest, EightVoices)
{
    ParV[124]->Max = 8;
    EXPECT_EQ(SndValDes(20, 0), "1 Voice");
    EXPECT_EQ(SndValDes(20, 1), "2 Voices");
    EXPECT_EQ(SndValDes(20, 7), "8 Voices");
    EXPECT_EQ(SndValDes(20, 8), "Chord");
    EXPECT_EQ(SndValDes(20, 9), "");
    EXPECT_EQ(SndValDes(20, 16), "");
}

// With Max 16 "Chord" moves up to 16, and both 17 and -1 fall outside and give empty text.
TEST_F(UnisonModeTest, SixteenVoices)
{
    ParV[124]->Max = 16;
    EXPECT_EQ(SndValDes(20, 0), "1 Voice");
    EXPECT_EQ(SndValDes(20, 8), "9 Voices");
    EXPECT_EQ(SndValDes(20, 15), "16 Voices");
    EXPECT_EQ(SndValDes(20, 16), "Chord");
    EXPECT_EQ(SndValDes(20, 17), "");
    EXPECT_EQ(SndValDes(20, -1), "");
}

// Raising record 1148 to 16 still leaves value 8 as "Chord", so only record 124's Max decides
// where "Chord" falls.
TEST_F(UnisonModeTest, OnlyTheLayerARecordCounts)
{
    ParV[124]->Max = 8;
    ParV[1148]->Max = 16;
    EXPECT_EQ(SndValDes(20, 8), "Chord");
}

// The short effect names cover values 0 to 13 and give empty text for 14 and -1.
TEST(ValueTextTables, FourLetterEffectNames)
{
    const char *expected[] = {"OFF",  "DLYM", "DDLS", "BBDL ", "CHOR", "PHHI", "PHLO",
                              "PHMS", "FLG1", "FLG2", "REVB",  "RING", "DIST", "HPF"};
    for (qint64 v = 0; v < 14; ++v)
        EXPECT_EQ(ValDes_small_FX(v), QString::fromLatin1(expected[v])) << v;
    // Value 3 is five characters long, so the blank after "BBDL" is part of the text.
    EXPECT_EQ(ValDes_small_FX(3).size(), 5);
    EXPECT_EQ(ValDes_small_FX(14), "");
    EXPECT_EQ(ValDes_small_FX(-1), "");
}

// The named tables agree with the types that use them, over every byte value.
TEST(ValueTextTables, NamedTablesMatchTheirTypes)
{
    // A type number paired with the table function that SndValDes must agree with for that type.
    struct Named {
        qint64 type;
        QString (*table)(qint64);
    };
    const Named named[] = {{2, ValDes_arpmode},        {5, ValDes_arpTimeSig},  {7, ValDes_Destination},
                           {9, ValDes_GlideMode},      {10, ValDes_LfoFrqSync}, {11, ValDes_LfoShape},
                           {16, ValDes_PitchBR},       {17, ValDes_Sources},    {32, ValDes_KeyMode},
                           {40, ValDes_FX_type},       {78, ValDes_PanMod},     {79, ValDes_GatesSeqMode},
                           {83, ValDes_SplitPoint},    {85, ValDes_FXDlyTmSync}};
    // All 256 byte values are compared, so the tables and SndValDes must also agree past each
    // table's end. There both give empty text, or keep naming values, as LFO sync and split point
    // do.
    for (const Named &n : named)
        for (qint64 v = 0; v <= 255; ++v)
            EXPECT_EQ(SndValDes(n.type, v), n.table(v)) << "type " << n.type << " value " << v;
}

// Every table has a text for each value up to its last one and none after it.
TEST(ValueTextTables, TablesHaveNoGaps)
{
    // A table with the last value that still has a text.
    struct Range {
        QString (*table)(qint64);
        qint64 last;
    };
    const Range ranges[] = {{ValDes_Destination, 52}, {ValDes_Sources, 22},      {ValDes_arpmode, 4},
                            {ValDes_arpTimeSig, 12},  {ValDes_GlideMode, 3},     {ValDes_LfoShape, 4},
                            {ValDes_PitchBR, 12},     {ValDes_KeyMode, 5},       {ValDes_FX_type, 13},
                            {ValDes_PanMod, 1},       {ValDes_GatesSeqMode, 4},  {ValDes_FXDlyTmSync, 10},
                            {ValDes_small_FX, 13}};
    // For each table, every value from 0 to last must have a text, and last + 1 and 255 must not.
    // For example, ValDes_Destination fills 0 to 52 and is empty at 53.
    for (const Range &r : ranges) {
        for (qint64 v = 0; v <= r.last; ++v)
            EXPECT_FALSE(r.table(v).isEmpty()) << "value " << v;
        EXPECT_TRUE(r.table(r.last + 1).isEmpty()) << "after " << r.last;
        EXPECT_TRUE(r.table(255).isEmpty());
    }
}

TEST(ValueTextTables, SplitPointNamesEveryNote)
{
    // The twelve note names of one octave, spelled with sharps.
    const char *names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    // The note is names[v % 12] followed by v / 12 - 2, using integer division. So 60 gives "C"
    // and 5 - 2, which is "C3", and 255 gives "D#" with octave 21 - 2, which is "D#19".
    for (qint64 v = 0; v <= 255; ++v)
        EXPECT_EQ(ValDes_SplitPoint(v), QString::fromLatin1(names[v % 12]) + QString::number(v / 12 - 2)) << v;
}

} // namespace
