// Conversion of '08 programs into Ver2 programs. Every expectation below comes from the '08
// conversion table and its converter tables, never from the code under test.
#include <gtest/gtest.h>

#include "core/model/V2_program.h"
#include "z08/Z8_Conversion.h"
#include "z08/Z8_program.h"

#include <QSet>

namespace {

constexpr char Marker = char(0xA5);

struct Row
{
    int ver2;     // Ver2 byte of layer A
    int source;   // '08 byte of layer A; -1 for a constant
    int value;    // what the '08 byte holds
    int expected; // the Ver2 byte afterwards
};

// The layer-A table, one row per Ver2 byte, with a source value and the Ver2 value it gives.
const Row kTable[] = {
    {0, 0, 20, 20}, // FREQUENCY (oscillators, oscillator 1)
    {1, 5, 25, 25}, // FREQUENCY (oscillators, oscillator 2)
    {2, 1, 21, 21}, // FINE TUNE (oscillators, oscillator 1)
    {3, 6, 26, 26}, // FINE TUNE (oscillators, oscillator 2)
    {4, 2, 2, 3}, // SHAPE (oscillators, oscillator 1) Convert_ShapeZ8, shape byte
    {6, 2, 103, 99}, // no caption (oscillator 1's shape-mod byte) Convert_ShapeZ8, shape-mod byte
    {5, 7, 2, 3}, // SHAPE (oscillators, oscillator 2) Convert_ShapeZ8, shape byte
    {7, 7, 103, 99}, // no caption (oscillator 2's shape-mod byte) Convert_ShapeZ8, shape-mod byte
    {8, 3, 23, 23}, // OSC 1 RATE (glide)
    {9, 8, 28, 28}, // OSC 2 RATE (glide)
    {10, 4, 24, 24}, // KEYBOARD (oscillators, oscillator 1)
    {11, 9, 29, 29}, // KEYBOARD (oscillators, oscillator 2)
    {12, -1, 0, 0}, // NOTE RESET (oscillators, oscillator 1)
    {13, -1, 0, 0}, // NOTE RESET (oscillators, oscillator 2)
    {14, 13, 33, 33}, // OSC MIX (oscillators)
    {15, -1, 0, 0}, // SUB LEVEL (oscillators)
    {16, 14, 34, 34}, // NOISE (oscillators)
    {17, 10, 30, 30}, // SYNC (oscillators)
    {18, 11, 31, 31}, // MODE (glide)
    {19, -1, 0, 0}, // ON/OFF (glide)
    {20, 93, 33, 33}, // P. B. RANGE (miscellaneous)
    {21, 12, 32, 32}, // no caption
    {22, 15, 35, 35}, // CUTOFF (filter)
    {23, 16, 36, 36}, // RESONANCE (filter)
    {24, 17, 37, 37}, // KEY AMOUNT (filter)
    {25, 18, 38, 38}, // AUDIO MOD (filter)
    {26, 19, 39, 39}, // 4 POLE (filter)
    {27, 27, 47, 47}, // VCA LEVEL  (miscellaneous)
    {28, 29, 49, 49}, // VOICE VOL (miscellaneous)
    {29, 28, 48, 48}, // PAN SPREAD (amplifier)
    {30, 57, 9, 10}, // DESTINATION (auxiliary envelope) Convert_destZ8
    {31, 98, 38, 38}, // ENV REPEAT (auxiliary envelope)
    {32, 20, 40, 40}, // ENV AMT (filter)
    {33, 30, 50, 50}, // ENV AMT (amplifier)
    {34, 58, 78, 78}, // ENV AMT (auxiliary envelope)
    {35, 21, 41, 41}, // VELOCITY (filter)
    {36, 31, 51, 51}, // VELOCITY (amplifier)
    {37, 59, 79, 79}, // VELOCITY (auxiliary envelope)
    {38, 22, 42, 42}, // DELAY (filter)
    {39, 32, 52, 52}, // DELAY (amplifier)
    {40, 60, 80, 80}, // DELAY (auxiliary envelope)
    {41, 23, 43, 43}, // ATTACK (filter)
    {42, 33, 53, 53}, // ATTACK (amplifier)
    {43, 61, 81, 81}, // ATTACK (auxiliary envelope)
    {44, 24, 44, 44}, // DECAY (filter)
    {45, 34, 54, 54}, // DECAY (amplifier)
    {46, 62, 82, 82}, // DECAY (auxiliary envelope)
    {47, 25, 45, 45}, // SUSTAIN (filter)
    {48, 35, 55, 55}, // SUSTAIN (amplifier)
    {49, 63, 83, 83}, // SUSTAIN (auxiliary envelope)
    {50, 26, 46, 46}, // RELEASE (filter)
    {51, 36, 56, 56}, // RELEASE (amplifier)
    {52, 64, 84, 84}, // RELEASE (auxiliary envelope)
    {53, 37, 57, 57}, // FREQUENCY (LFOs, LFO 1)
    {54, 42, 62, 62}, // FREQUENCY (LFOs, LFO 2)
    {55, 47, 67, 67}, // FREQUENCY (LFOs, LFO 3)
    {56, 52, 72, 72}, // FREQUENCY (LFOs, LFO 4)
    {57, 38, 1, 2}, // SHAPE (LFOs, LFO 1) Convert_LFOshapeZ8
    {58, 43, 1, 2}, // SHAPE (LFOs, LFO 2) Convert_LFOshapeZ8
    {59, 48, 1, 2}, // SHAPE (LFOs, LFO 3) Convert_LFOshapeZ8
    {60, 53, 1, 2}, // SHAPE (LFOs, LFO 4) Convert_LFOshapeZ8
    {61, 39, 59, 59}, // AMOUNT (LFOs, LFO 1)
    {62, 44, 64, 64}, // AMOUNT (LFOs, LFO 2)
    {63, 49, 69, 69}, // AMOUNT (LFOs, LFO 3)
    {64, 54, 74, 74}, // AMOUNT (LFOs, LFO 4)
    {65, 40, 9, 10}, // DESTINATION (LFOs, LFO 1) Convert_destZ8
    {66, 45, 9, 10}, // DESTINATION (LFOs, LFO 2) Convert_destZ8
    {67, 50, 9, 10}, // DESTINATION (LFOs, LFO 3) Convert_destZ8
    {68, 55, 9, 10}, // DESTINATION (LFOs, LFO 4) Convert_destZ8
    {69, -1, 0, 0}, // CLK SYNC (LFOs, LFO 1)
    {70, -1, 0, 0}, // CLK SYNC (LFOs, LFO 2)
    {71, -1, 0, 0}, // CLK SYNC (LFOs, LFO 3)
    {72, -1, 0, 0}, // CLK SYNC (LFOs, LFO 4)
    {73, 41, 61, 61}, // KEY SYNC (LFOs, LFO 1)
    {74, 46, 66, 66}, // KEY SYNC (LFOs, LFO 2)
    {75, 51, 71, 71}, // KEY SYNC (LFOs, LFO 3)
    {76, 56, 76, 76}, // KEY SYNC (LFOs, LFO 4)
    {77, 65, 85, 85}, // SOURCE 1 (modulation)
    {78, 68, 88, 88}, // SOURCE 2 (modulation)
    {79, 71, 91, 91}, // SOURCE 3 (modulation)
    {80, 74, 94, 94}, // SOURCE 4 (modulation)
    {81, -1, 0, 0}, // SOURCE 5 (modulation)
    {82, -1, 0, 0}, // SOURCE 6 (modulation)
    {83, -1, 0, 0}, // SOURCE 7 (modulation)
    {84, -1, 0, 0}, // SOURCE 8 (modulation)
    {85, 66, 86, 86}, // AMOUNT 1 (modulation)
    {86, 69, 89, 89}, // AMOUNT 2 (modulation)
    {87, 72, 92, 92}, // AMOUNT 3 (modulation)
    {88, 75, 95, 95}, // AMOUNT 4 (modulation)
    {89, -1, 0, 0}, // AMOUNT 5 (modulation)
    {90, -1, 0, 0}, // AMOUNT 6 (modulation)
    {91, -1, 0, 0}, // AMOUNT 7 (modulation)
    {92, -1, 0, 0}, // AMOUNT 8 (modulation)
    {93, 67, 9, 10}, // DESTINATION 1 (modulation) Convert_destZ8
    {94, 70, 9, 10}, // DESTINATION 2 (modulation) Convert_destZ8
    {95, 73, 9, 10}, // DESTINATION 3 (modulation) Convert_destZ8
    {96, 76, 9, 10}, // DESTINATION 4 (modulation) Convert_destZ8
    {97, -1, 0, 0}, // DESTINATION 5 (modulation)
    {98, -1, 0, 0}, // DESTINATION 6 (modulation)
    {99, -1, 0, 0}, // DESTINATION 7 (modulation)
    {100, -1, 0, 0}, // DESTINATION 8 (modulation)
    {101, 81, 21, 21}, // AMOUNT (controllers, beside MW DESTINATION)
    {102, 82, 9, 10}, // MW DESTINATION (controllers) Convert_destZ8
    {103, 83, 23, 23}, // AMOUNT (controllers, beside PR DESTINATION)
    {104, 84, 9, 10}, // PR DESTINATION (controllers) Convert_destZ8
    {105, 85, 25, 25}, // AMOUNT (controllers, beside BR DESTINATION)
    {106, 86, 9, 10}, // BR DESTINATION (controllers) Convert_destZ8
    {107, 87, 27, 27}, // AMOUNT (controllers, beside VL DESTINATION)
    {108, 88, 9, 10}, // VL DESTINATION (controllers) Convert_destZ8
    {109, 89, 29, 29}, // AMOUNT (controllers, the fifth controller amount)
    {110, 90, 9, 10}, // no caption Convert_destZ8
    {111, 77, 9, 10}, // DESTINATION (sequencer, track 1) Convert_destZ8
    {112, 78, 9, 10}, // DESTINATION (sequencer, track 2) Convert_destZ8
    {113, 79, 9, 10}, // DESTINATION (sequencer, track 3) Convert_destZ8
    {114, 80, 9, 10}, // DESTINATION (sequencer, track 4) Convert_destZ8
    {122, 96, 1, 3}, // KEY MODE (miscellaneous) Convert_UniAssZ8
    {123, 99, 39, 39}, // UNISON (miscellaneous)
    {124, 95, 2, 15}, // MODE (miscellaneous) Convert_UniModeZ8, mode byte
    {208, 95, 2, 1}, // DETUNE (miscellaneous) Convert_UniModeZ8, detune byte
    {125, -1, 0, 0}, // no caption
    {126, -1, 0, 0}, // no caption
    {127, -1, 0, 0}, // no caption
    {128, -1, 0, 0}, // no caption
    {129, -1, 0, 0}, // no caption
    {130, 91, 31, 31}, // BPM (clock)
    {131, 92, 32, 32}, // DIVIDE (clock)
    {132, 97, 7, 4}, // MODE (arpeggiator) Convert_ArpModeZ8
    {135, -1, 0, 0}, // RELATCH (arpeggiator)
    {136, 100, 40, 40}, // ON/OFF (arpeggiator)
    {137, 101, 1, 1}, // no caption Convert_SeqGZ8, first byte
    {139, 101, 1, 0}, // TYPE (sequencer) Convert_SeqGZ8, second byte
    {138, 94, 34, 34}, // MODE (sequencer)
    {232, 118, 58, 58}, // SPLIT POINT (layer display)
    {231, 119, 59, 59}, // A-B MODE (layer display)
};

V2_program markedTarget()
{
    V2_program p;
    p.SetData(QByteArray(2048, Marker));
    return p;
}

Z8_program sourceWith(int index, int value)
{
    Z8_program z;
    z.SetData(QByteArray(400, '\0'));
    z.Data[index] = char(value);
    return z;
}

// A source whose every value converts to something other than the marker: values 1-100,
// unison 2, sequencer 1.
Z8_program busySource(int salt = 0)
{
    Z8_program z;
    QByteArray image(400, '\0');
    for (int i = 0; i < 400; ++i)
        image[i] = char(1 + (i * 13 + salt) % 100);
    image[95] = 2;
    image[295] = 3;
    image[101] = 1;
    image[301] = 0;
    z.SetData(image);
    return z;
}

QSet<int> range(int first, int last)
{
    QSet<int> s;
    for (int i = first; i <= last; ++i)
        s.insert(i);
    return s;
}

QSet<int> changedBytes(const V2_program &before, const V2_program &after)
{
    QSet<int> changed;
    for (int i = 0; i < 2048; ++i) {
        if (before.image().at(i) != after.image().at(i))
            changed.insert(i);
    }
    return changed;
}

} // namespace

TEST(Z8Conversion, EveryRowOfTheLayerATable)
{
    for (const Row &r : kTable) {
        SCOPED_TRACE(r.ver2);
        V2_program target = markedTarget();
        const Z8_program source = r.source >= 0 ? sourceWith(r.source, r.value) : sourceWith(0, 0);
        Z8_Conversion::Convert_Layer_A_Z8(target, source, true, false);
        EXPECT_EQ(target.byteAt(r.ver2), r.expected);
    }
}

TEST(Z8Conversion, EveryRowOfTheLayerBTableRaisedBy200And1024)
{
    for (const Row &r : kTable) {
        // A-B mode and split point belong to the program: layer B has no rows for them.
        if (r.ver2 == 231 || r.ver2 == 232)
            continue;
        SCOPED_TRACE(r.ver2);
        V2_program target = markedTarget();
        const Z8_program source = r.source >= 0 ? sourceWith(r.source + 200, r.value) : sourceWith(200, 0);
        Z8_Conversion::Convert_Layer_B_Z8(target, source, true, false);
        EXPECT_EQ(target.byteAt(r.ver2 + 1024), r.expected);
        // The same value in the '08 layer A reaches nothing of Ver2 layer B.
        if (r.source >= 0 && r.expected != 0) {
            V2_program other = markedTarget();
            Z8_Conversion::Convert_Layer_B_Z8(other, sourceWith(r.source, r.value), true, false);
            EXPECT_NE(other.byteAt(r.ver2 + 1024), r.expected);
        }
    }
}

TEST(Z8Conversion, ArpeggiatorOctavesAndRepeatsStartFromTheirFirstValue)
{
    V2_program target = markedTarget();
    Z8_program source = busySource();
    Z8_Conversion::Convert_Zarezev_08(target, source, true, false, true, false);
    for (int index : {133, 134, 1157, 1158})
        EXPECT_EQ(target.byteAt(index), 0) << index;
    // '08 byte 98 (and 298) still feeds "ENV REPEAT".
    EXPECT_EQ(target.byteAt(31), quint8(source.Data.at(98)));
    EXPECT_EQ(target.byteAt(1055), quint8(source.Data.at(298)));
}

TEST(Z8Conversion, ShapeConverter)
{
    struct Case
    {
        int value, shape, mod;
    };
    const Case cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 3, 0}, {3, 2, 0}, {4, 4, 0}, {5, 4, 1}, {103, 4, 99}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        V2_program p = markedTarget();
        Z8_Conversion::Convert_ShapeZ8(p, c.value, 4, 6);
        EXPECT_EQ(p.byteAt(4), c.shape);
        EXPECT_EQ(p.byteAt(6), c.mod);
        Z8_Conversion::Convert_ShapeZ8(p, c.value, 1029, 1031);
        EXPECT_EQ(p.byteAt(1029), c.shape);
        EXPECT_EQ(p.byteAt(1031), c.mod);
    }
}

TEST(Z8Conversion, UnisonConverter)
{
    struct Case
    {
        int value, mode, detune; // -1: not written
    };
    const Case cases[] = {{0, 0, 0}, {1, 15, 0}, {2, 15, 1}, {3, 15, 2}, {4, 15, 3}, {5, -1, -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        V2_program p = markedTarget();
        Z8_Conversion::Convert_UniModeZ8(p, c.value, 124, 208);
        EXPECT_EQ(p.byteAt(124), c.mode < 0 ? quint8(Marker) : c.mode);
        EXPECT_EQ(p.byteAt(208), c.detune < 0 ? quint8(Marker) : c.detune);
    }
}

TEST(Z8Conversion, SequencerConverter)
{
    struct Case
    {
        int value, first, type; // -1: not written
    };
    const Case cases[] = {{0, 0, 1}, {1, 1, 0}, {2, -1, -1}, {3, -1, -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        V2_program p = markedTarget();
        Z8_Conversion::Convert_SeqGZ8(p, c.value, 137, 139);
        EXPECT_EQ(p.byteAt(137), c.first < 0 ? quint8(Marker) : c.first);
        EXPECT_EQ(p.byteAt(139), c.type < 0 ? quint8(Marker) : c.type);
    }
}

TEST(Z8Conversion, ValueConverters)
{
    const int arp[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 4}, {6, 4}, {7, 4}};
    for (const auto &c : arp)
        EXPECT_EQ(Z8_Conversion::Convert_ArpModeZ8(c[0]), c[1]) << "arp " << c[0];
    const int lfo[][2] = {{0, 0}, {1, 2}, {2, 1}, {3, 3}, {4, 4}, {5, 5}};
    for (const auto &c : lfo)
        EXPECT_EQ(Z8_Conversion::Convert_LFOshapeZ8(c[0]), c[1]) << "lfo " << c[0];
    const int dest[][2] = {{0, 0}, {5, 5}, {6, 7}, {51, 52}, {60, 61}};
    for (const auto &c : dest)
        EXPECT_EQ(Z8_Conversion::Convert_destZ8(c[0]), c[1]) << "dest " << c[0];
    for (int v = 0; v < 256; ++v)
        EXPECT_NE(Z8_Conversion::Convert_destZ8(v), 6) << v;
    const int keys[][2] = {{0, 0}, {1, 3}, {2, 1}, {3, 4}, {4, 2}, {5, 5}, {6, 6}, {9, 9}};
    for (const auto &c : keys)
        EXPECT_EQ(Z8_Conversion::Convert_UniAssZ8(c[0]), c[1]) << "key mode " << c[0];
}

TEST(Z8Conversion, Category)
{
    const int cases[][2] = {{0, 0}, {25, 25}, {26, 0}, {200, 0}};
    for (const auto &c : cases) {
        V2_program p = markedTarget();
        Z8_Conversion::Convert_Zarezev_08(p, sourceWith(117, c[0]), true, false, true, false);
        EXPECT_EQ(p.byteAt(234), c[1]) << c[0];
    }
}

TEST(Z8Conversion, ExactlyTheNamedBytesChangeForEverySwitchSetting)
{
    const Z8_program source = busySource();
    // Written in every call (with the source's unison 2 and 3 and sequencer 1 and 0).
    const QSet<int> alwaysA = range(0, 114) + range(122, 139) + range(208, 208) + range(231, 232) + range(234, 250);
    const QSet<int> alwaysB = range(1024, 1138) + range(1146, 1163) + range(1232, 1232) + range(1259, 1274);
    for (int bits = 0; bits < 16; ++bits) {
        const bool keepA = bits & 1, copyA = bits & 2, keepB = bits & 4, copyB = bits & 8;
        SCOPED_TRACE(bits);
        QSet<int> expected = alwaysA + alwaysB;
        if (!keepA)
            expected += range(115, 121);
        if (copyA)
            expected += range(140, 203);
        if (!keepB)
            expected += range(1139, 1145);
        if (copyB)
            expected += range(1164, 1227);
        const V2_program before = markedTarget();
        V2_program after = markedTarget();
        Z8_Conversion::Convert_Zarezev_08(after, source, keepA, copyA, keepB, copyB);
        const QSet<int> changed = changedBytes(before, after);
        EXPECT_EQ(changed, expected) << "unexpected: " << QList<int>((changed - expected).values()).size()
                                     << " missing: " << QList<int>((expected - changed).values()).size();
        EXPECT_FALSE(changed.contains(1255));
        EXPECT_FALSE(changed.contains(1256));
        for (int k = 0; k < 7; ++k) {
            EXPECT_EQ(after.byteAt(115 + k), keepA ? quint8(Marker) : 0);
            EXPECT_EQ(after.byteAt(1139 + k), keepB ? quint8(Marker) : 0);
        }
        if (copyA) {
            EXPECT_EQ(after.image().mid(140, 64), source.Data.mid(120, 64));
        }
        if (copyB) {
            EXPECT_EQ(after.image().mid(1164, 64), source.Data.mid(320, 64));
        }
    }
}

TEST(Z8Conversion, BothNamesGetThe16CharactersAndKeepCharacters17To20)
{
    V2_program target;
    target.SetData(QByteArray(2048, '\0'));
    target.SetNameA("Twenty character nm!");
    target.SetNameB("Layer B name twenty!");
    Z8_program source = busySource();
    source.SetName("Imported Lead");
    Z8_Conversion::Convert_Zarezev_08(target, source, false, false, false, false);
    EXPECT_EQ(target.Name(), QByteArray("Imported Lead    nm!"));
    EXPECT_EQ(target.image().mid(235, 20), QByteArray("Imported Lead    nm!"));
    EXPECT_EQ(target.image().mid(1259, 20), QByteArray("Imported Lead   nty!"));
}

TEST(Z8Conversion, LayersHoldTheirOwnGatedSequences)
{
    Z8_program source = busySource();
    for (int n = 0; n < 64; ++n) {
        source.Data[120 + n] = char(n);
        source.Data[320 + n] = char(100 - n);
    }
    V2_program target = markedTarget();
    Z8_Conversion::Convert_Zarezev_08(target, source, false, true, false, true);
    EXPECT_EQ(target.image().mid(140, 64), source.Data.mid(120, 64));
    EXPECT_EQ(target.image().mid(1164, 64), source.Data.mid(320, 64));
}

TEST(Z8Conversion, UnreadSourceBytesChangeNothing)
{
    const Z8_program base = busySource(3);
    V2_program expected = markedTarget();
    Z8_Conversion::Convert_Zarezev_08(expected, base, false, true, false, true);
    // Bytes 102-116 feed nothing; 302-319 and 384-399 neither.
    for (int first : {102, 302, 384}) {
        Z8_program changed = base;
        const int last = first == 102 ? 116 : first == 302 ? 319 : 399;
        for (int i = first; i <= last; ++i)
            changed.Data[i] = char(~quint8(changed.Data.at(i)));
        V2_program result = markedTarget();
        Z8_Conversion::Convert_Zarezev_08(result, changed, false, true, false, true);
        EXPECT_EQ(result.image(), expected.image()) << first;
    }
}

TEST(Z8Conversion, TwiceGivesTheSameBytesAndImportZ81DoesNothing)
{
    const Z8_program source = busySource(9);
    V2_program once = markedTarget();
    Z8_Conversion::Convert_Zarezev_08(once, source, true, true, false, false);
    V2_program twice = once;
    Z8_Conversion::Convert_Zarezev_08(twice, source, true, true, false, false);
    EXPECT_EQ(once.image(), twice.image());
    Z8_Conversion::ImportZ81(twice, source);
    EXPECT_EQ(once.image(), twice.image());
}
