// Entries of the oscillator, filter, amplifier and auxiliary-envelope groups.
#include "core/model/ControlTypes.h"
#include "core/model/PanelGroup.h"
#include "core/model/ParameterRows.h"
#include "core/model/Ver_2_Par_Module.h"

using namespace ControlType;

namespace Ver_2_Par_Module {

// Even indices are oscillator 1, odd ones oscillator 2. Frequency, fine tune, shape, keyboard and
// note reset of oscillator 2 use oscillator 1's NRPN plus 5 (0→5, 2→7, 99→104), while shape mod
// goes 102→103. SYNC (17) sits at 81,71, between the two frequency knobs.
void groupSet_OSC()
{
    // Upper row: oscillator 1, lower row: oscillator 2.
    static constexpr ParameterRow rows[] = {
        {0, "FREQUENCY", 16, 16, 65, 65, 0, 120, Knob, 13, 0},
        {1, "FREQUENCY", 16, 90, 65, 65, 0, 120, Knob, 13, 5},
        {2, "FINE TUNE", 120, 16, 65, 65, 0, 100, Knob, 22, 1},
        {3, "FINE TUNE", 120, 90, 65, 65, 0, 100, Knob, 22, 6},
        {4, "SHAPE", 232, 12, 65, 70, 0, 4, StripOscShape, 0, 2},
        {5, "SHAPE", 232, 88, 65, 70, 0, 4, StripOscShape, 0, 7},
        {6, "SHAPE MOD", 304, 16, 65, 65, 0, 99, Knob, 0, 102},
        {7, "SHAPE MOD", 304, 90, 65, 65, 0, 99, Knob, 0, 103},
        {10, "KEYBOARD", 376, 31, 65, 46, 0, 1, Switch, 12, 4},
        {11, "KEYBOARD", 376, 105, 65, 46, 0, 1, Switch, 12, 9},
        {12, "NOTE RESET", 448, 31, 65, 46, 0, 1, Switch, 12, 99},
        {13, "NOTE RESET", 448, 105, 65, 46, 0, 1, Switch, 12, 104},
        {14, "OSC MIX", 520, 90, 71, 65, 0, 127, Knob, 0, 13},
        {15, "SUB LEVEL", 520, 16, 71, 65, 0, 127, Knob, 0, 110},
        {16, "NOISE", 592, 16, 65, 65, 0, 127, Knob, 0, 14},
        {17, "SYNC", 81, 71, 40, 36, 0, 1, Switch, 12, 10},
        {21, "SLOP", 592, 90, 65, 65, 0, 127, Knob, 0, 12},
    };
    initializeRows(PanelGroup::Oscillators, rows);
}

// Filter, amplifier and aux-envelope records interleave in steps of three: 32/33/34 are the three
// ENV AMTs, 35/36/37 the velocities, and so on to release at 50/51/52. The filter's ENV AMT is
// 0-254 with value text 21, like the modulation amounts. Its NRPNs run 15 to 26 in order.
void groupSet_FLT()
{
    static constexpr ParameterRow rows[] = {
        {22, "CUTOFF", 16, 16, 65, 65, 0, 164, Knob, 0, 15},
        {23, "RESONANCE", 80, 16, 81, 65, 0, 127, Knob, 0, 16},
        {24, "KEY AMOUNT", 296, 16, 81, 65, 0, 127, Knob, 0, 17},
        {25, "AUDIO MOD", 376, 16, 65, 65, 0, 127, Knob, 0, 18},
        {26, "4 POLE", 16, 105, 65, 46, 0, 1, Switch, 12, 19},
        {32, "ENV AMT", 160, 16, 65, 65, 0, 254, Knob, 21, 20},
        {35, "VELOCITY", 232, 16, 65, 65, 0, 127, Knob, 0, 21},
        {38, "DELAY", 88, 90, 65, 65, 0, 127, Knob, 0, 22},
        {41, "ATTACK", 160, 90, 65, 65, 0, 127, Knob, 0, 23},
        {44, "DECAY", 232, 90, 65, 65, 0, 127, Knob, 0, 24},
        {47, "SUSTAIN", 304, 90, 65, 65, 0, 127, Knob, 0, 25},
        {50, "RELEASE", 376, 90, 65, 65, 0, 127, Knob, 0, 26},
    };
    initializeRows(PanelGroup::Filter, rows);
}

// Here ENV AMT only reaches 127, unlike the filter's and aux envelope's 0-254. The amplifier's
// NRPNs run 28 to 36 without gaps.
void groupSet_AMP()
{
    static constexpr ParameterRow rows[] = {
        {29, "PAN SPREAD", 12, 16, 73, 65, 0, 127, Knob, 0, 28},
        {33, "ENV AMT", 88, 16, 65, 65, 0, 127, Knob, 0, 30},
        {36, "VELOCITY", 160, 16, 65, 65, 0, 127, Knob, 0, 31},
        {39, "DELAY", 232, 16, 65, 65, 0, 127, Knob, 0, 32},
        {42, "ATTACK", 16, 90, 65, 65, 0, 127, Knob, 0, 33},
        {45, "DECAY", 88, 90, 65, 65, 0, 127, Knob, 0, 34},
        {48, "SUSTAIN", 160, 90, 65, 65, 0, 127, Knob, 0, 35},
        {51, "RELEASE", 232, 90, 65, 65, 0, 127, Knob, 0, 36},
    };
    initializeRows(PanelGroup::Amplifier, rows);
}

// The NRPNs run 57 to 64 except ENV REPEAT (97). The destination uses the 0-52 range and value
// text 7 shared by the LFO, modulation and sequencer destinations.
void groupSet_AUX()
{
    static constexpr ParameterRow rows[] = {
        {30, "DESTINATION", 16, 16, 80, 65, 0, 52, ValueBox, 7, 57},
        {31, "ENV REPEAT", 304, 115, 65, 36, 0, 1, Switch, 12, 97},
        {34, "ENV AMT", 88, 16, 65, 65, 0, 254, Knob, 21, 58},
        {37, "VELOCITY", 160, 16, 65, 65, 0, 127, Knob, 0, 59},
        {40, "DELAY", 232, 16, 65, 65, 0, 127, Knob, 0, 60},
        {43, "ATTACK", 16, 90, 65, 65, 0, 127, Knob, 0, 61},
        {46, "DECAY", 88, 90, 65, 65, 0, 127, Knob, 0, 62},
        {49, "SUSTAIN", 160, 90, 65, 65, 0, 127, Knob, 0, 63},
        {52, "RELEASE", 232, 90, 65, 65, 0, 127, Knob, 0, 64},
    };
    initializeRows(PanelGroup::AuxEnvelope, rows);
}

} // namespace Ver_2_Par_Module
