/*
 * Read-only views of a program image for lists and displays: per-layer flags for arpeggiator,
 * gated sequencer and unison, clock and filter values, and short texts built from them.
 * getClockDivider is the one method with side effects. It remembers each layer's divide code. When
 * that code has changed while the layer's sequencer runs, it switches the sequencer off and on
 * again, then returns clocks per step.
 */
#include "core/model/V2_program.h"

#include "core/model/ProgramLayout.h"
#include "core/model/ProgramServices.h"

namespace {

// Value-text types of the clock-divide and arpeggiator-mode entries.
constexpr int ClockDivideTexts = 5;
constexpr int ArpModeTexts = 2;

} // namespace

bool V2_program::Arp_A_ON() const { return byteAt(ProgramLayout::ArpOnOff) > 0; }
// Layer B's bytes sit one LayerSize after layer A's.
bool V2_program::Arp_B_ON() const { return byteAt(ProgramLayout::ArpOnOff + ProgramLayout::LayerSize) > 0; }
// Here gated means type 0, whereas isGated treats every value other than 1 as gated.
bool V2_program::Gate_A_ON() const { return byteAt(ProgramLayout::SequencerType) == 0; }
bool V2_program::Gate_B_ON() const { return byteAt(ProgramLayout::SequencerType + ProgramLayout::LayerSize) == 0; }
bool V2_program::is_Unison(Layer layer) const { return byteAt(ProgramLayout::Unison + layerOffset(layer)) > 0; }

bool V2_program::is_BPM_and_ClkDiv_the_same() const
{
    // True only when both the BPM bytes and the divide bytes match between the layers.
    return byteAt(ProgramLayout::ClockBpm) == byteAt(ProgramLayout::ClockBpm + ProgramLayout::LayerSize)
        && byteAt(ProgramLayout::ClockDivide) == byteAt(ProgramLayout::ClockDivide + ProgramLayout::LayerSize);
}

int V2_program::get_BPM(Layer layer) const { return byteAt(ProgramLayout::ClockBpm + layerOffset(layer)); }
int V2_program::get_ClockDiv(Layer layer) const { return byteAt(ProgramLayout::ClockDivide + layerOffset(layer)); }
int V2_program::get_CutOff(Layer layer) const { return byteAt(ProgramLayout::Cutoff + layerOffset(layer)); }
int V2_program::get_Resonance(Layer layer) const { return byteAt(ProgramLayout::Resonance + layerOffset(layer)); }
int V2_program::get_FXMix(Layer layer) const { return byteAt(ProgramLayout::EffectMix + layerOffset(layer)); }
int V2_program::get_ABmode() const { return byteAt(ProgramLayout::ABMode); }

QString V2_program::BPM() const { return QString::number(byteAt(ProgramLayout::ClockBpm)); }
QString V2_program::Arp_Tempo() const { return BPM() + QStringLiteral(" BPM"); }

QString V2_program::Arp_ClockDiv() const
{
    // Reads layer A's divide byte and shows it through the clock-divide value texts.
    return QStringLiteral(" : ") + ProgramServices::valueText(ClockDivideTexts, byteAt(ProgramLayout::ClockDivide));
}

QString V2_program::Arp_Mode() const
{
    return QStringLiteral("Mode: ") + ProgramServices::valueText(ArpModeTexts, byteAt(ProgramLayout::ArpMode));
}

QString V2_program::Prop_Arp() const
{
    const bool a = Arp_A_ON();
    const bool b = Arp_B_ON();
    // The letter is A in every case; its position tells which layer has the arpeggiator on. The
    // result is empty when neither does.
    if (a && b)
        return QStringLiteral(" (A . A)");
    if (a)
        return QStringLiteral(" (A . )");
    if (b)
        return QStringLiteral(" (  . A)");
    return QString();
}

QString V2_program::Prop_Gate() const
{
    const bool a = Gate_A_ON();
    const bool b = Gate_B_ON();
    if (a && b)
        return QStringLiteral(" (G . G)");
    if (a)
        return QStringLiteral(" (G . )");
    if (b)
        return QStringLiteral(" (  . G)");
    return QString();
}

QString V2_program::Prop_AB() const
{
    // Named as the A-B mode's own value texts name them: 1 split, 2 stack.
    switch (byteAt(ProgramLayout::ABMode)) {
    case 1: return QStringLiteral("A | B");
    case 2: return QStringLiteral("A+B");
    // Any A-B mode value other than 1 or 2 gives an empty text.
    default: return QString();
    }
}

int V2_program::clocksPerStep(int code)
{
    // Clocks per sequencer step for divide codes 0-12; for example, code 5 gives 8.
    static const int table[13] = {48, 24, 12, 12, 12, 8, 6, 6, 6, 4, 3, 2, 1};
    // Codes outside 0-12 give 6.
    if (code < 0 || code > 12)
        return 6;
    return table[code];
}

qint64 V2_program::getClockDivider(Layer layer)
{
    const int code = byteAt(ProgramLayout::ClockDivide + layerOffset(layer));
    // The remembered code is kept per layer in mClockDev and compared with the current byte.
    qint64 &remembered = mClockDev[layer];
    // Off then on restarts a sequencer that is running; a stopped sequencer is left alone.
    if (code != remembered && ProgramServices::sequencerRunning(layer)) {
        ProgramServices::setSequencerOnOff(layer, 0, true);
        ProgramServices::setSequencerOnOff(layer, 1, true);
    }
    // Stored even when the sequencer is stopped, so only a later change of the code triggers a
    // restart.
    remembered = code;
    return clocksPerStep(code);
}
