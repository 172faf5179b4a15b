/*
 * Turns a parameter value into the text the editor shows, chosen by the value-text type. Most
 * texts come from fixed tables through fromTable, which gives the empty text for a negative value
 * or one past the table's end. The LFO sync bands, pitch-bend range, unison voices and split point
 * are computed. SndValDes maps each type to one of these or to a plain number, and the menus use
 * the same texts as entries. ValDes_UnisonMode reads ParV, so its result depends on whether the
 * parameter table has been built.
 */
#include "core/model/Ver_2_Module_ValueTexts.h"

#include "core/app/CaptionModule.h"
#include "core/model/Ver_2_Module.h"

#include <array>

namespace Ver_2_Module {

namespace {

// Looks a value up in a fixed table; the empty text outside it.
template <std::size_t N>
QString fromTable(const std::array<const char *, N> &table, qint64 value)
{
    // N is cast to a signed type so that negative values fail the first test instead of wrapping.
    // With kArpModes (N = 5), value 5 gives the empty text.
    if (value < 0 || value >= static_cast<qint64>(N))
        return {};
    return QString::fromLatin1(table[static_cast<std::size_t>(value)]);
}

// Indexed by destination value 0-52, the same ranges the destination menu groups into submenus.
const std::array<const char *, 53> kDestinations = {
    "Off",          "Osc 1 Freq",   "Osc 2 Freq",   "Osc All Freq",   "Osc Mix",
    "Noise Level",  "Sub Level",    "Osc 1 Shape",  "Osc 2 Shape",    "Osc All Shapes",
    "Cutoff",       "Resonance",    "Audio Mod",    "VCA",            "Pan Spread",
    "LFO 1 Freq",   "LFO 2 Freq",   "LFO 3 Freq",   "LFO 4 Freq",     "LFO All Freq",
    "LFO 1 Amt",    "LFO 2 Amt",    "LFO 3 Amt",    "LFO 4 Amt",      "LFO All Amt",
    "LP Env Amt",   "VCA Env Amt",  "Env 3 Amt",    "Env All Amt",    "LPF Attack",
    "VCA Attack",   "Env 3 Attack", "All Attack",   "LPF Decay",      "VCA Decay",
    "Env 3 Decay",  "All Decay",    "LPF Release",  "VCA Release",    "Env3 Release",
    "All Release",  "Mod 1 Amt",    "Mod 2 Amt",    "Mod 3 Amt",      "Mod 4 Amt",
    "Mod 5 Amt",    "Mod 6 Amt",    "Mod 7 Amt",    "Mod 8 Amt",      "Osc Slop",
    "FX Mix",       "FX Param 1",   "FX Param 2",
};

// Indexed by source value 0-22; the source menu covers 0-22 with no gaps.
const std::array<const char *, 23> kSources = {
    "Off",        "Seq 1",     "Seq 2",     "Seq 3",      "Seq 4",      "LFO 1",
    "LFO 2",      "LFO 3",     "LFO 4",     "LPF Env",    "VCA Env",    "Env 3",
    "Pitchbend",  "Mod Wheel", "Pressure",  "Breath",     "Foot Pedal", "Expression",
    "Velocity",   "Note Num",  "Noise",     "DC",         "Audio Out",
};

const std::array<const char *, 5> kArpModes = {"Up", "Down", "Up + Down", "Random", "Assign"};

const std::array<const char *, 13> kClockDivides = {
    "Half Note", "Quarter Note", "1/8 ",  "1/8 Half",     "1/8 Swing",   "1/8 Triplet", "1/16 ",
    "1/16 Half", "1/16 Swing",   "1/16 Triplet", "32nd ", "32nd Triplet", "64th Triplet",
};

const std::array<const char *, 4> kGlideModes = {"FixRate", "FixTime", "FixRate A", "FixTime A"};

const std::array<const char *, 5> kLfoShapes = {"Triangle", "Sawtooth", "Rev. Saw", "Square", "Random"};

// One text per band of nine LFO frequency values, from the slowest band up.
const std::array<const char *, 16> kLfoSyncSteps = {
    "32 Steps", "16 Steps", "8 Steps",  "6 Steps",  "4 Steps",  "3 Steps ", "2 Steps",  "1.5 Steps",
    "1 Step",   "2/3 Step", "1/2 Step", "1/3 Step", "1/4 Step", "1/6 Step", "1/8 Step", "1/16 Step",
};

const std::array<const char *, 6> kKeyModes = {"Low", "High", "Last", "Low Retrig", "High Retrig", "Last Retrig"};

const std::array<const char *, 14> kEffects = {
    "OFF",        "DELAY MONO", "DDL STEREO", "BBD DELAY", "CHORUS",     "PHASER HIGH", "PHASER LOW",
    "PHASER MST", "FLANGER 1",  "FLANGER 2",  "REVERB",    "RING MOD",   "DISTORTION",  "HP FILTER",
};

// Same indexes as kEffects: value 3 is "BBD DELAY" there and its short form here.
const std::array<const char *, 14> kSmallEffects = {
    "OFF", "DLYM", "DDLS", "BBDL ", "CHOR", "PHHI", "PHLO", "PHMS", "FLG1", "FLG2", "REVB", "RING", "DIST", "HPF",
};

const std::array<const char *, 2> kPanModes = {"Alternate", "Fixed"};

const std::array<const char *, 5> kSeqModes = {"Normal", "No Reset", "No Gate", "No Gate/Rst", "Key Step"};

const std::array<const char *, 11> kFxSyncRates = {
    "16th", "16th Dot", "8th Trip", "8th", "8th Dot", "Quarter T", "Quarter", "Quarter Dot", "Half", "Half Dot", "Whole",
};

const std::array<const char *, 3> kOctaves = {"1 Octave", "2 Octaves", "3 Octaves"};
const std::array<const char *, 2> kOnOff = {"OFF", "ON"};
const std::array<const char *, 2> kSeqTypes = {"Gated Seq", "Poly Seq"};
const std::array<const char *, 3> kABModes = {"Normal", "Split A|B", "Stack A+B"};

// Indexed by the note within the octave, 0-11.
const std::array<const char *, 12> kNoteNames = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

constexpr qint64 kUnisonModeRecord = 124;
// One past the last destination value (52), as in the menus.
constexpr qint64 kSeqSlewTextValue = 53;

QString number(qint64 value)
{
    return QString::number(value);
}

} // namespace

QString ValDes_Destination(qint64 value) { return fromTable(kDestinations, value); }
QString ValDes_Sources(qint64 value) { return fromTable(kSources, value); }
QString ValDes_arpmode(qint64 value) { return fromTable(kArpModes, value); }
QString ValDes_arpTimeSig(qint64 value) { return fromTable(kClockDivides, value); }
QString ValDes_GlideMode(qint64 value) { return fromTable(kGlideModes, value); }
QString ValDes_LfoShape(qint64 value) { return fromTable(kLfoShapes, value); }
QString ValDes_KeyMode(qint64 value) { return fromTable(kKeyModes, value); }
QString ValDes_FX_type(qint64 value) { return fromTable(kEffects, value); }
QString ValDes_small_FX(qint64 value) { return fromTable(kSmallEffects, value); }
QString ValDes_PanMod(qint64 value) { return fromTable(kPanModes, value); }
QString ValDes_GatesSeqMode(qint64 value) { return fromTable(kSeqModes, value); }
QString ValDes_FXDlyTmSync(qint64 value) { return fromTable(kFxSyncRates, value); }

// Value 40 lies in band 40 / 9 = 4, giving "4 Steps". Value 200 gives 22, which is clamped to 15,
// "1/16 Step". Any negative value uses band 0.
QString ValDes_LfoFrqSync(qint64 value)
{
    // Bands of nine values; everything below the first band and above the last one still has a text.
    const qint64 band = value < 0 ? 0 : qMin<qint64>(value / 9, kLfoSyncSteps.size() - 1);
    return QString::fromLatin1(kLfoSyncSteps[static_cast<std::size_t>(band)]);
}

QString ValDes_PitchBR(qint64 value)
{
    // Value 5 gives "5 Semitones", 12 gives "1 Octave", and 13 or any negative value gives the
    // empty text.
    if (value == 0)
        return QStringLiteral("OFF");
    if (value >= 1 && value <= 11)
        return number(value) + QStringLiteral(" Semitones");
    if (value == 12)
        return QStringLiteral("1 Octave");
    return {};
}

QString ValDes_UnisonMode(qint64 value)
{
    // The instrument reports 8 or 16 voices; the layer-A record's maximum says which.
    const QlbVirCont *record = ParV[kUnisonModeRecord].get();
    // A null record (table not yet built) or any Max other than 8 gives 16. With Max 8: 0 is "1
    // Voice", 1-7 are "2 Voices" to "8 Voices", 8 is "Chord" and 9 is empty.
    const qint64 chord = record && record->Max == 8 ? 8 : 16;
    if (value == 0)
        return QStringLiteral("1 Voice");
    if (value >= 1 && value < chord)
        return number(value + 1) + QStringLiteral(" Voices");
    if (value == chord)
        return QStringLiteral("Chord");
    return {};
}

QString ValDes_SplitPoint(qint64 value)
{
    // Worked example: 60 gives octave 5 and note 0, so "C" + (5 - 2) = "C3". Division truncates
    // toward zero, so a negative value that is not a multiple of 12 leaves a negative note and
    // gets the empty text.
    const qint64 octave = value / 12;
    const qint64 note = value - 12 * octave;
    if (note < 0)
        return {};
    return QString::fromLatin1(kNoteNames[static_cast<std::size_t>(note)]) + number(octave - 2);
}

QString SndValDes(qint64 type, qint64 value)
{
    // Types 0 and 420 show the raw number. Type 21 shows value - 127 and type 22 shows value - 50,
    // so 127 and 50 read "0".
    switch (type) {
    case 0:
    case 420:
        return number(value);
    case 2:
        return ValDes_arpmode(value);
    case 3:
        return fromTable(kOctaves, value);
    case 4:
        // Any value up to 3, negatives included, shows as its number; 4 and above are empty.
        return value <= 3 ? number(value) : QString();
    case 5:
        return ValDes_arpTimeSig(value);
    case 6:
        // There is no range check, so every value gets a text and the flat value menu lists all of
        // 0-100.
        return number(value) + QStringLiteral(" bpm");
    case 7:
        return ValDes_Destination(value);
    case 9:
        return ValDes_GlideMode(value);
    case 10:
        return ValDes_LfoFrqSync(value);
    case 11:
        return ValDes_LfoShape(value);
    case 12:
        return fromTable(kOnOff, value);
    case 13:
        return CaptionModule::KeyListCol(value);
    case 16:
        return ValDes_PitchBR(value);
    case 17:
        return ValDes_Sources(value);
    case 20:
        return ValDes_UnisonMode(value);
    case 21:
        return number(value - 127);
    case 22:
        return number(value - 50);
    case 32:
        return ValDes_KeyMode(value);
    case 40:
        return ValDes_FX_type(value);
    case 77:
        // Below 53 the destination texts are used; 53 shows "Seq Slew"; anything above is empty.
        if (value < kSeqSlewTextValue)
            return ValDes_Destination(value);
        return value == kSeqSlewTextValue ? QStringLiteral("Seq Slew") : QString();
    case 78:
        return ValDes_PanMod(value);
    case 79:
        return ValDes_GatesSeqMode(value);
    case 81:
        return fromTable(kSeqTypes, value);
    case 83:
        return ValDes_SplitPoint(value);
    case 84:
        return fromTable(kABModes, value);
    case 85:
        return ValDes_FXDlyTmSync(value);
    case 121:
        // Every value other than 0 reads "ON", whereas type 12 gives the empty text above 1.
        return value == 0 ? QStringLiteral("OFF") : QStringLiteral("ON");
    default:
        return {};
    }
}

} // namespace Ver_2_Module
