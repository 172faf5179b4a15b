#include "core/model/PanelGroup.h"
#include "core/model/Ver_2_Module.h"
#include "core/model/Ver_2_Par_Module.h"

using namespace Ver_2_Module;

namespace Ver_2_Par_Module {

namespace {

constexpr qint64 OutOfSight = -1000;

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
    for (int g = PanelGroup::FirstPanel; g <= PanelGroup::LastNamed; ++g) {
        GrpName[g] = QString::fromLatin1(names[g - 1][0]);
        GrpNameS[g] = QString::fromLatin1(names[g - 1][1]);
    }
    for (int g = 0; g <= PanelGroup::LastPlaced; ++g)
        GrpLeft[g] = OutOfSight;
    for (int g = 0; g <= PanelGroup::LastPlaced; ++g) {
        GrpWidth[g] = 1;
        GrpHeight[g] = 1;
    }

    // Two rows of 166 pixels, each group starting where the one before it in its row ends.
    setGroup(PanelGroup::LayerDisplay, 0, 0, 280, 166);
    setGroup(PanelGroup::Miscellaneous, 0, 166, 280, 166);
    setGroup(PanelGroup::Clock, GrpLeft[PanelGroup::LayerDisplay] + GrpWidth[PanelGroup::LayerDisplay], 0, 224, 166);
    setGroup(PanelGroup::Arpeggiator, GrpLeft[PanelGroup::Clock] + GrpWidth[PanelGroup::Clock], 0, 186, 166);
    setGroup(PanelGroup::Sequencer, GrpLeft[PanelGroup::Arpeggiator] + GrpWidth[PanelGroup::Arpeggiator], 0, 316, 166);
    // The oscillators span clock, arpeggiator and sequencer above them.
    setGroup(PanelGroup::Oscillators, GrpWidth[PanelGroup::LayerDisplay], 166,
             GrpWidth[PanelGroup::Clock] + GrpWidth[PanelGroup::Arpeggiator] + GrpWidth[PanelGroup::Sequencer], 166);
    setGroup(PanelGroup::Filter, GrpLeft[PanelGroup::Oscillators] + GrpWidth[PanelGroup::Oscillators], 0, 726, 166);
    setGroup(PanelGroup::Amplifier, GrpLeft[PanelGroup::Filter], 166, 726, 166);
    setGroup(PanelGroup::Effect, GrpLeft[PanelGroup::Filter] + GrpWidth[PanelGroup::Filter], 0, 310, 166);
    setGroup(PanelGroup::Glide, GrpLeft[PanelGroup::Effect] + GrpWidth[PanelGroup::Effect], 0, 314, 166);
    setGroup(PanelGroup::AuxEnvelope, GrpLeft[PanelGroup::Effect], 166, 624, 166);
    setGroup(PanelGroup::Lfo, GrpLeft[PanelGroup::AuxEnvelope] + GrpWidth[PanelGroup::AuxEnvelope], 0, 530, 332);
    setGroup(PanelGroup::Modulation, GrpLeft[PanelGroup::Lfo] + GrpWidth[PanelGroup::Lfo], 0, 490, 332);
    setGroup(PanelGroup::Controllers, GrpLeft[PanelGroup::Modulation] + GrpWidth[PanelGroup::Modulation], 0, 380, 332);
}

void ConstructGroupLefts(qint64 n)
{
    for (int g = 0; g <= PanelGroup::LastPlaced; ++g)
        GrpLeft[g] = OutOfSight;
    GrpLeft[PanelGroup::LayerDisplay] = 0;
    GrpLeft[PanelGroup::Miscellaneous] = 0;
    qint64 x = GrpWidth[PanelGroup::LayerDisplay];
    if (n < 1) {
        GrpLeft[PanelGroup::Clock] = GrpLeft[PanelGroup::LayerDisplay] + GrpWidth[PanelGroup::LayerDisplay];
        GrpLeft[PanelGroup::Arpeggiator] = GrpLeft[PanelGroup::Clock] + GrpWidth[PanelGroup::Clock];
        GrpLeft[PanelGroup::Sequencer] = GrpLeft[PanelGroup::Arpeggiator] + GrpWidth[PanelGroup::Arpeggiator];
        GrpLeft[PanelGroup::Oscillators] = x;
        x += GrpWidth[PanelGroup::Oscillators];
    }
    if (n < 2) {
        GrpLeft[PanelGroup::Filter] = x;
        GrpLeft[PanelGroup::Amplifier] = x;
        x += GrpWidth[PanelGroup::Filter];
    }
    if (n < 3) {
        GrpLeft[PanelGroup::Effect] = x;
        GrpLeft[PanelGroup::Glide] = x + GrpWidth[PanelGroup::Effect];
        GrpLeft[PanelGroup::AuxEnvelope] = x;
        x += GrpWidth[PanelGroup::AuxEnvelope];
    }
    if (n < 4) {
        GrpLeft[PanelGroup::Lfo] = x;
        x += GrpWidth[PanelGroup::Lfo];
    }
    if (n < 5) {
        GrpLeft[PanelGroup::Modulation] = x;
        x += GrpWidth[PanelGroup::Modulation];
    }
    if (n < 6)
        GrpLeft[PanelGroup::Controllers] = x;
}

} // namespace Ver_2_Par_Module
