/*
 * Fills the name and rectangle tables of the parameter panel's groups, and can shift left edges so
 * that leading columns drop out of sight. ConstructGroups must run first: ConstructGroupLefts
 * reads the widths it sets and leaves tops, widths and heights alone. A group placed by neither
 * keeps left -1000 and a 1 by 1 size.
 */
#include "model/Ver_2_Module.h"
#include "model/Ver_2_Par_Module.h"

using namespace Ver_2_Module;

namespace Ver_2_Par_Module {

namespace {

constexpr qint64 OutOfSight = -1000;
constexpr int LastGroup = 22;

void setGroup(int g, qint64 left, qint64 top, qint64 width, qint64 height)
{
    GrpLeft[g] = left;
    GrpTop[g] = top;
    GrpWidth[g] = width;
    GrpHeight[g] = height;
}

} // namespace

void ConstructGroups()
{
    static const char *const names[][2] = {
        {"OSCILLATORS", "OSC"},
        {"AMPLIFIER", "AMP"},
        {"AUXILIARY ENV.", "AUX."},
        {"LOWPASS FILTER", "LPF"},
        {"EFFECT", "EX"},
        {"LFO", "LFO"},
        {"MODULATION", "MOD"},
        {"GLIDE", "GLIDE"},
        {"UNISON", "UNIS"},
        {"MISCELLANEOUS", "MISC"},
        {"CLOCK", "CLK"},
        {"SEQUENCER", "SEQ"},
        {"ARPEGGIATOR", "ARP"},
        {"CONTROLS", "CNTR"},
        {"LCD", "LCD"},
        {"GATED SEQUENCER", "G SEQ"},
        {"POLY SEQUENCER", "P SEQ"},
        {"AB MODE", "AB"},
    };
    // Only groups 1-18 get names; row g-1 of the table holds group g's long and short name.
    for (int g = 1; g <= 18; ++g) {
        GrpName[g] = QString::fromLatin1(names[g - 1][0]);
        GrpNameS[g] = QString::fromLatin1(names[g - 1][1]);
    }
    for (int g = 0; g <= LastGroup; ++g)
        GrpLeft[g] = OutOfSight;
    for (int g = 0; g <= LastGroup; ++g) {
        GrpWidth[g] = 1;
        GrpHeight[g] = 1;
    }

    // Two rows of 166 pixels, each group starting where the one before it in its row ends.
    setGroup(15, 0, 0, 280, 166);
    setGroup(10, 0, 166, 280, 166);
    // Top row from the left: 15 at 0, 11 at 280, 13 at 504, 12 at 690.
    setGroup(11, GrpLeft[15] + GrpWidth[15], 0, 224, 166);
    setGroup(13, GrpLeft[11] + GrpWidth[11], 0, 186, 166);
    setGroup(12, GrpLeft[13] + GrpWidth[13], 0, 316, 166);
    // The oscillators span clock, arpeggiator and sequencer above them.
    setGroup(1, GrpWidth[15], 166, GrpWidth[11] + GrpWidth[13] + GrpWidth[12], 166);
    // With group 1 at 280 and 726 wide, group 4 starts at 1006; 5 and 8 follow at 1732 and 2042,
    // and 3 below them is as wide as both together (624).
    setGroup(4, GrpLeft[1] + GrpWidth[1], 0, 726, 166);
    setGroup(2, GrpLeft[4], 166, 726, 166);
    setGroup(5, GrpLeft[4] + GrpWidth[4], 0, 310, 166);
    setGroup(8, GrpLeft[5] + GrpWidth[5], 0, 314, 166);
    setGroup(3, GrpLeft[5], 166, 624, 166);
    // Groups 6, 7 and 14 fill both rows (332 high), from 2356 on.
    setGroup(6, GrpLeft[3] + GrpWidth[3], 0, 530, 332);
    setGroup(7, GrpLeft[6] + GrpWidth[6], 0, 490, 332);
    setGroup(14, GrpLeft[7] + GrpWidth[7], 0, 380, 332);
}

// Column k (1-6) after the first is placed only when n < k, so the first n columns stay out of
// sight and the rest move left; n = 0 gives the same lefts as ConstructGroups. Example: n = 2 puts
// groups 5 and 3 at 280, 8 at 590, 6 at 904.
void ConstructGroupLefts(qint64 n)
{
    for (int g = 0; g <= LastGroup; ++g)
        GrpLeft[g] = OutOfSight;
    GrpLeft[15] = 0;
    GrpLeft[10] = 0;
    qint64 x = GrpWidth[15];
    if (n < 1) {
        GrpLeft[11] = GrpLeft[15] + GrpWidth[15];
        GrpLeft[13] = GrpLeft[11] + GrpWidth[11];
        GrpLeft[12] = GrpLeft[13] + GrpWidth[13];
        GrpLeft[1] = x;
        x += GrpWidth[1];
    }
    if (n < 2) {
        GrpLeft[4] = x;
        GrpLeft[2] = x;
        x += GrpWidth[4];
    }
    if (n < 3) {
        GrpLeft[5] = x;
        GrpLeft[8] = x + GrpWidth[5];
        GrpLeft[3] = x;
        // The third column advances by group 3's width, which spans 5 and 8 above it.
        x += GrpWidth[3];
    }
    if (n < 4) {
        GrpLeft[6] = x;
        x += GrpWidth[6];
    }
    if (n < 5) {
        GrpLeft[7] = x;
        x += GrpWidth[7];
    }
    if (n < 6)
        GrpLeft[14] = x;
}

} // namespace Ver_2_Par_Module
