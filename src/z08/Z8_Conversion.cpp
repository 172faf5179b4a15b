// The conversion of Zarezev '08 programs into Ver2 programs: a fixed table of byte assignments
// from the '08 image into a layer of the Ver2 image, with seven value converters where the two
// instruments' value lists differ.
#include "z08/Z8_Conversion.h"

#include "core/model/Layer.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"
#include "z08/Z8_program.h"

namespace {

// Each table row's kind selects the branch of convertLayerZ8's switch that turns the '08 source
// byte into the Ver2 target byte.
enum class Kind {
    Copy,      // the '08 byte as it is
    Zero,      // the constant 0
    Dest,      // Convert_destZ8
    LfoShape,  // Convert_LFOshapeZ8
    KeyMode,   // Convert_UniAssZ8
    ArpMode,   // Convert_ArpModeZ8
};

struct Row
{
    int target; // Ver2 byte of layer A
    Kind kind;
    int source; // '08 byte of layer A (unused for Zero)
};

// Layer A's single-byte rows, in table order. The two-byte converters, the effect bytes, the
// gated steps, the program's own bytes and the name are handled apart.
constexpr Row kRows[] = {
    {0, Kind::Copy, 0},      {1, Kind::Copy, 5},      {2, Kind::Copy, 1},      {3, Kind::Copy, 6},
    {8, Kind::Copy, 3},      {9, Kind::Copy, 8},      {10, Kind::Copy, 4},     {11, Kind::Copy, 9},
    {12, Kind::Zero, 0},     {13, Kind::Zero, 0},     {14, Kind::Copy, 13},    {15, Kind::Zero, 0},
    {16, Kind::Copy, 14},    {17, Kind::Copy, 10},    {18, Kind::Copy, 11},    {19, Kind::Zero, 0},
    {20, Kind::Copy, 93},    {21, Kind::Copy, 12},    {22, Kind::Copy, 15},    {23, Kind::Copy, 16},
    {24, Kind::Copy, 17},    {25, Kind::Copy, 18},    {26, Kind::Copy, 19},    {27, Kind::Copy, 27},
    {28, Kind::Copy, 29},    {29, Kind::Copy, 28},    {30, Kind::Dest, 57},    {31, Kind::Copy, 98},
    {32, Kind::Copy, 20},    {33, Kind::Copy, 30},    {34, Kind::Copy, 58},    {35, Kind::Copy, 21},
    {36, Kind::Copy, 31},    {37, Kind::Copy, 59},    {38, Kind::Copy, 22},    {39, Kind::Copy, 32},
    {40, Kind::Copy, 60},    {41, Kind::Copy, 23},    {42, Kind::Copy, 33},    {43, Kind::Copy, 61},
    {44, Kind::Copy, 24},    {45, Kind::Copy, 34},    {46, Kind::Copy, 62},    {47, Kind::Copy, 25},
    {48, Kind::Copy, 35},    {49, Kind::Copy, 63},    {50, Kind::Copy, 26},    {51, Kind::Copy, 36},
    {52, Kind::Copy, 64},    {53, Kind::Copy, 37},    {54, Kind::Copy, 42},    {55, Kind::Copy, 47},
    {56, Kind::Copy, 52},    {57, Kind::LfoShape, 38}, {58, Kind::LfoShape, 43}, {59, Kind::LfoShape, 48},
    {60, Kind::LfoShape, 53}, {61, Kind::Copy, 39},   {62, Kind::Copy, 44},    {63, Kind::Copy, 49},
    {64, Kind::Copy, 54},    {65, Kind::Dest, 40},    {66, Kind::Dest, 45},    {67, Kind::Dest, 50},
    {68, Kind::Dest, 55},    {69, Kind::Zero, 0},     {70, Kind::Zero, 0},     {71, Kind::Zero, 0},
    {72, Kind::Zero, 0},     {73, Kind::Copy, 41},    {74, Kind::Copy, 46},    {75, Kind::Copy, 51},
    {76, Kind::Copy, 56},    {77, Kind::Copy, 65},    {78, Kind::Copy, 68},    {79, Kind::Copy, 71},
    {80, Kind::Copy, 74},    {81, Kind::Zero, 0},     {82, Kind::Zero, 0},     {83, Kind::Zero, 0},
    {84, Kind::Zero, 0},     {85, Kind::Copy, 66},    {86, Kind::Copy, 69},    {87, Kind::Copy, 72},
    {88, Kind::Copy, 75},    {89, Kind::Zero, 0},     {90, Kind::Zero, 0},     {91, Kind::Zero, 0},
    {92, Kind::Zero, 0},     {93, Kind::Dest, 67},    {94, Kind::Dest, 70},    {95, Kind::Dest, 73},
    {96, Kind::Dest, 76},    {97, Kind::Zero, 0},     {98, Kind::Zero, 0},     {99, Kind::Zero, 0},
    {100, Kind::Zero, 0},    {101, Kind::Copy, 81},   {102, Kind::Dest, 82},   {103, Kind::Copy, 83},
    {104, Kind::Dest, 84},   {105, Kind::Copy, 85},   {106, Kind::Dest, 86},   {107, Kind::Copy, 87},
    {108, Kind::Dest, 88},   {109, Kind::Copy, 89},   {110, Kind::Dest, 90},   {111, Kind::Dest, 77},
    {112, Kind::Dest, 78},   {113, Kind::Dest, 79},   {114, Kind::Dest, 80},   {122, Kind::KeyMode, 96},
    {123, Kind::Copy, 99},   {125, Kind::Zero, 0},    {126, Kind::Zero, 0},    {127, Kind::Zero, 0},
    {128, Kind::Zero, 0},    {129, Kind::Zero, 0},    {130, Kind::Copy, 91},   {131, Kind::Copy, 92},
    {132, Kind::ArpMode, 97},
    // The '08 has no arpeggiator octaves or repeats: both start from their first value.
    {133, Kind::Zero, 0},    {134, Kind::Zero, 0},
    {135, Kind::Zero, 0},    {136, Kind::Copy, 100},  {138, Kind::Copy, 94},
};

// Layer B is read at this fixed distance above layer A, while the target uses the Ver2 layer size,
// so the two images step by different amounts.
constexpr int SourceLayer = Z8_program::LayerSize; // '08 layer B lies 200 bytes above layer A
constexpr int EffectFirst = ProgramLayout::EffectType, EffectCount = 7;
constexpr int Detune = 208;
// The gated/poly sequencer byte, written by Convert_SeqGZ8 rather than by a table row.
constexpr int SequencerFirstByte = 137;
constexpr int Shape1 = 4, Shape2 = 5, ShapeMod1 = 6, ShapeMod2 = 7;
constexpr int SourceShape1 = 2, SourceShape2 = 7, SourceUnisonMode = 95, SourceSequencer = 101;
constexpr int SourceSplit = 118, SourceABMode = 119;

// Runs every table row, then the two-byte converters, then the effect and step options, the name
// and, for layer A only, the program-wide bytes. Later steps overwrite whatever earlier ones wrote
// to the same byte. Any byte that no step names keeps the value target already held.
void convertLayerZ8(V2_program &target, const Z8_program &source, Layer layer, bool keepEffects, bool copyGated)
{
    // Both offsets come from the layer's number: t picks the Ver2 layer, and s picks the '08 layer
    // that in() reads relative to.
    const int t = layerNumber(layer) * ProgramLayout::LayerSize;
    const int s = layerNumber(layer) * SourceLayer;
    // Every layer-relative source read goes through in(), so the same source indexes serve both
    // layers.
    const auto in = [&source, s](int index) { return qint64(source.byteAt(s + index)); };

    for (const Row &row : kRows) {
        qint64 value = 0;
        switch (row.kind) {
        case Kind::Copy: value = in(row.source); break;
        case Kind::Zero: value = 0; break;
        case Kind::Dest: value = Z8_Conversion::Convert_destZ8(in(row.source)); break;
        case Kind::LfoShape: value = Z8_Conversion::Convert_LFOshapeZ8(in(row.source)); break;
        case Kind::KeyMode: value = Z8_Conversion::Convert_UniAssZ8(in(row.source)); break;
        case Kind::ArpMode: value = Z8_Conversion::Convert_ArpModeZ8(in(row.source)); break;
        }
        // Only the low byte is stored. For example, a Dest row reading 255 converts to 256 and is
        // written as 0.
        target.setByteAt(t + row.target, int(value & 0xFF));
    }
    // The shape, unison and sequencer converters write target bytes the table never names (4 to 7,
    // 137 and 208). The shape byte and the shape-mod byte come from one source value each.
    Z8_Conversion::Convert_ShapeZ8(target, in(SourceShape1), t + Shape1, t + ShapeMod1);
    Z8_Conversion::Convert_ShapeZ8(target, in(SourceShape2), t + Shape2, t + ShapeMod2);
    Z8_Conversion::Convert_UniModeZ8(target, in(SourceUnisonMode), t + ProgramLayout::Unison + 1, t + Detune);
    Z8_Conversion::Convert_SeqGZ8(target, in(SourceSequencer), t + SequencerFirstByte,
                                  t + ProgramLayout::SequencerType);

    // This runs after the table, so the layer's seven effect bytes end up at zero even when a row
    // has written one of them.
    if (!keepEffects) {
        for (int k = 0; k < EffectCount; ++k)
            target.setByteAt(t + EffectFirst + k, 0);
    }
    // The 64 steps are read through in(), so layer B takes them from the '08 layer B and layer A
    // from layer A.
    if (copyGated) {
        for (int n = 0; n < ProgramLayout::StepCount; ++n)
            target.setByteAt(t + ProgramLayout::FirstStep + n, int(in(Z8_program::Sequence1Byte + n)));
    }

    // The program's one name (in the '08 layer A half) goes into both Ver2 layer names:
    // characters 1-16, as stored; characters 17-20 keep what the target held.
    for (int n = 0; n < Z8_program::NameLength; ++n)
        target.setByteAt(t + ProgramLayout::NameA + n, source.byteAt(Z8_program::NameByte + n));

    // The program-wide bytes are written only while converting layer A, so converting layer B
    // alone never changes them.
    if (layer == Layer::A) {
        // Split point, A-B mode and category belong to the whole program: layer A only.
        target.setByteAt(ProgramLayout::SplitPoint, int(in(SourceSplit)));
        target.setByteAt(ProgramLayout::ABMode, int(in(SourceABMode)));
        // The category goes through SetCat rather than a plain byte write.
        target.SetCat(in(Z8_program::CategoryByte));
    }
}

} // namespace

namespace Z8_Conversion {

void ImportZ81(V2_program &, const Z8_program &) {}

// Layer A is converted first, then layer B, into the same target. The program-wide bytes come only
// from the layer A pass.
void Convert_Zarezev_08(V2_program &target, const Z8_program &source, bool keepEffectsA, bool copyGatedA,
                        bool keepEffectsB, bool copyGatedB)
{
    Convert_Layer_A_Z8(target, source, keepEffectsA, copyGatedA);
    Convert_Layer_B_Z8(target, source, keepEffectsB, copyGatedB);
}

void Convert_Layer_A_Z8(V2_program &target, const Z8_program &source, bool keepEffects, bool copyGated)
{
    convertLayerZ8(target, source, Layer::A, keepEffects, copyGated);
}

void Convert_Layer_B_Z8(V2_program &target, const Z8_program &source, bool keepEffects, bool copyGated)
{
    convertLayerZ8(target, source, Layer::B, keepEffects, copyGated);
}

// Maps the '08 shape to a shape and a modulation amount. Values 0 to 3 become shapes 0, 1, 3 and 2
// with mod 0. A value of 4 or more becomes shape 4 with mod value − 4, so 7 gives shape 4 and mod
// 3. A negative value gives shape 4 and mod 0.
void Convert_ShapeZ8(V2_program &target, qint64 value, qint64 shapeIndex, qint64 shapeModIndex)
{
    qint64 shape = 4;
    qint64 mod = 0;
    switch (value) {
    case 0: shape = 0; break;
    case 1: shape = 1; break;
    case 2: shape = 3; break;
    case 3: shape = 2; break;
    default:
        if (value >= 4)
            mod = value - 4;
        break;
    }
    // Both bytes are written for every input value, unlike the sequencer and unison converters.
    target.setByteAt(shapeIndex, int(shape & 0xFF));
    target.setByteAt(shapeModIndex, int(mod & 0xFF));
}

void Convert_SeqGZ8(V2_program &target, qint64 value, qint64 firstIndex, qint64 secondIndex)
{
    // '08 0 becomes sequencer type 1 ("Poly Seq"), 1 type 0 ("Gated Seq"); others write nothing.
    if (value != 0 && value != 1)
        return;
    // The '08 value itself goes to the first byte, and its opposite to the second.
    target.setByteAt(firstIndex, int(value));
    target.setByteAt(secondIndex, value == 0 ? 1 : 0);
}

// '08 value 0 gives mode 0 and detune 0. Values 1 to 4 give mode 15 and detune value − 1, so 3
// gives 15 and 2. Any other value writes nothing, and both bytes keep what they held.
void Convert_UniModeZ8(V2_program &target, qint64 value, qint64 modeIndex, qint64 detuneIndex)
{
    if (value < 0 || value > 4)
        return;
    target.setByteAt(modeIndex, value == 0 ? 0 : 15);
    target.setByteAt(detuneIndex, value == 0 ? 0 : int(value - 1));
}

// Values 0 to 3 pass through unchanged; every other value, negatives included, becomes 4.
qint64 Convert_ArpModeZ8(qint64 value) { return (value >= 0 && value <= 3) ? value : 4; }

// Swaps shapes 1 and 2; every other value passes through unchanged.
qint64 Convert_LFOshapeZ8(qint64 value)
{
    if (value == 1)
        return 2;
    if (value == 2)
        return 1;
    return value;
}

// Values up to 5 are kept; values above 5 move up by one, so 6 becomes 7 and 5 stays 5.
qint64 Convert_destZ8(qint64 value) { return value > 5 ? value + 1 : value; }

qint64 Convert_UniAssZ8(qint64 value)
{
    // The key mode is looked up by index: '08 1 gives 3, 2 gives 1, 3 gives 4, 4 gives 2, while 0
    // and 5 stay the same. Values outside 0 to 5 pass through unchanged.
    static constexpr qint64 keyModes[] = {0, 3, 1, 4, 2, 5};
    return (value >= 0 && value <= 5) ? keyModes[value] : value;
}

} // namespace Z8_Conversion
