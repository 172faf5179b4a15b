/*
 * Builds the panel-group geometry once at compile time and serves it as the Ver_2_Module group
 * tables. Only the left edges live in the session and change at run time. startGeometry lays out
 * two rows 166 pixels high, deriving each group's left edge from a neighbour's left plus its
 * width. Start feeds GrpTop, GrpWidth, GrpHeight, startGroupLefts and ConstructGroups.
 * ConstructGroupLefts recomputes the session's left edges for a scrolled page from GrpWidth, so
 * its page order must match the chain in startGeometry. groupNames fills both name tables from one
 * list with a row per group.
 */
#include "core/app/Session.h"
#include "core/model/PanelGroup.h"
#include "core/model/Ver_2_Module.h"
#include "core/model/Ver_2_Module_GroupLefts.h"
#include "core/model/Ver_2_Par_Module.h"

namespace {

// Left edge that puts a group beyond the visible area.
constexpr qint64 OutOfSight = -1000;

// Left and top are indexed up to 30, width and height up to 100. An entry that neither the loop
// nor place touches stays 0, and every top stays 0 unless place sets it.
struct GroupGeometry
{
    std::array<qint64, 31> left{};
    std::array<qint64, 31> top{};
    std::array<qint64, 101> width{};
    std::array<qint64, 101> height{};
};

// Two rows of 166 pixels, each group starting where the one before it in its row ends; groups
// up to PanelGroup::LastPlaced without a panel are 1 by 1 and out of sight.
constexpr GroupGeometry startGeometry()
{
    GroupGeometry g;
    for (int i = 0; i <= PanelGroup::LastPlaced; ++i) {
        g.left[i] = OutOfSight;
        g.width[i] = 1;
        g.height[i] = 1;
    }
    const auto place = [&g](int i, qint64 left, qint64 top, qint64 width, qint64 height) {
        g.left[i] = left;
        g.top[i] = top;
        g.width[i] = width;
        g.height[i] = height;
    };
    using namespace PanelGroup;
    place(LayerDisplay, 0, 0, 280, 166);
    place(Miscellaneous, 0, 166, 280, 166);
    // Example: the clock starts at 0 + 280 = 280, the arpeggiator at 280 + 224 = 504 and the
    // sequencer at 504 + 186 = 690.
    place(Clock, g.left[LayerDisplay] + g.width[LayerDisplay], 0, 224, 166);
    place(Arpeggiator, g.left[Clock] + g.width[Clock], 0, 186, 166);
    place(Sequencer, g.left[Arpeggiator] + g.width[Arpeggiator], 0, 316, 166);
    // The oscillators span clock, arpeggiator and sequencer above them.
    place(Oscillators, g.width[LayerDisplay], 166, g.width[Clock] + g.width[Arpeggiator] + g.width[Sequencer], 166);
    // The oscillators are 224 + 186 + 316 = 726 wide from x 280, so the filter starts at 1006. The
    // amplifier below shares that edge and width.
    place(Filter, g.left[Oscillators] + g.width[Oscillators], 0, 726, 166);
    place(Amplifier, g.left[Filter], 166, 726, 166);
    // The effect starts at 1006 + 726 = 1732 and glide at 1732 + 310 = 2042. The auxiliary
    // envelope below them is 624 wide, exactly the effect's and glide's widths together.
    place(Effect, g.left[Filter] + g.width[Filter], 0, 310, 166);
    place(Glide, g.left[Effect] + g.width[Effect], 0, 314, 166);
    place(AuxEnvelope, g.left[Effect], 166, 624, 166);
    // The LFO starts at 1732 + 624 = 2356 and is 332 high, covering both rows. Modulation starts
    // at 2886 and the controllers at 3376.
    place(Lfo, g.left[AuxEnvelope] + g.width[AuxEnvelope], 0, 530, 332);
    place(Modulation, g.left[Lfo] + g.width[Lfo], 0, 490, 332);
    place(Controllers, g.left[Modulation] + g.width[Modulation], 0, 380, 332);
    return g;
}

// Evaluated by the compiler, so every table below is ready before any code runs.
constexpr GroupGeometry Start = startGeometry();

// Column 0 the names, column 1 the short names, of groups 1 to PanelGroup::LastNamed.
std::array<QString, 100> groupNames(int column)
{
    // Row g - 1 holds the two names of group g, so the rows must follow the PanelGroup numbering.
    // Table entries outside FirstPanel to LastNamed stay empty strings.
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
    std::array<QString, 100> table;
    for (int g = PanelGroup::FirstPanel; g <= PanelGroup::LastNamed; ++g)
        table[g] = QString::fromLatin1(names[g - 1][column]);
    return table;
}

} // namespace

namespace Ver_2_Module {

const std::array<QString, 100> GrpName = groupNames(0);
const std::array<QString, 100> GrpNameS = groupNames(1);
const std::array<qint64, 31> GrpTop = Start.top;
const std::array<qint64, 101> GrpWidth = Start.width;
const std::array<qint64, 101> GrpHeight = Start.height;

// A copy of the start layout's left edges, independent of the session's current page.
std::array<qint64, 31> startGroupLefts() { return Start.left; }

// The left edges belong to the running session. Every caller reads and writes the same array
// through this reference.
std::array<qint64, 31> &GrpLeft() { return session().groupLefts.GrpLeft; }

} // namespace Ver_2_Module

namespace Ver_2_Par_Module {

// Returns to page 0 by copying the compile-time left edges over the session's.
void ConstructGroups() { Ver_2_Module::GrpLeft() = Start.left; }

// Example with n = 2: the blocks for n < 1 and n < 2 are skipped, and x stays at 280. Effect and
// aux envelope go to 280 and glide to 590. The LFO goes to 904, modulation to 1434 and the
// controllers to 1924. Any n of 6 or more leaves only the fixed column in sight.
void ConstructGroupLefts(qint64 n)
{
    using Ver_2_Module::GrpWidth;
    std::array<qint64, 31> &left = Ver_2_Module::GrpLeft();
    // Hiding every placed group first is what moves the pages before n out of sight.
    for (int g = 0; g <= PanelGroup::LastPlaced; ++g)
        left[g] = OutOfSight;
    left[PanelGroup::LayerDisplay] = 0;
    left[PanelGroup::Miscellaneous] = 0;
    qint64 x = GrpWidth[PanelGroup::LayerDisplay];
    if (n < 1) {
        left[PanelGroup::Clock] = left[PanelGroup::LayerDisplay] + GrpWidth[PanelGroup::LayerDisplay];
        left[PanelGroup::Arpeggiator] = left[PanelGroup::Clock] + GrpWidth[PanelGroup::Clock];
        left[PanelGroup::Sequencer] = left[PanelGroup::Arpeggiator] + GrpWidth[PanelGroup::Arpeggiator];
        left[PanelGroup::Oscillators] = x;
        x += GrpWidth[PanelGroup::Oscillators];
    }
    if (n < 2) {
        left[PanelGroup::Filter] = x;
        left[PanelGroup::Amplifier] = x;
        x += GrpWidth[PanelGroup::Filter];
    }
    if (n < 3) {
        left[PanelGroup::Effect] = x;
        left[PanelGroup::Glide] = x + GrpWidth[PanelGroup::Effect];
        left[PanelGroup::AuxEnvelope] = x;
        // x advances by the aux envelope's width, because that width spans both effect and glide
        // above it.
        x += GrpWidth[PanelGroup::AuxEnvelope];
    }
    if (n < 4) {
        left[PanelGroup::Lfo] = x;
        x += GrpWidth[PanelGroup::Lfo];
    }
    if (n < 5) {
        left[PanelGroup::Modulation] = x;
        x += GrpWidth[PanelGroup::Modulation];
    }
    if (n < 6)
        left[PanelGroup::Controllers] = x;
}

} // namespace Ver_2_Par_Module
