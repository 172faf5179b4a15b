// The effect panel follows the effect type and the clock sync: the captions of the two general
// effect knobs, the value texts of the second one, and whether the sync-rate knob shows in the
// place of the first one.
#include "core/model/ProgramLayout.h"
#include "core/model/QlbVirCont.h"

#include "core/model/Ver_2_Module.h"

#include <array>

namespace {

constexpr qint64 kParam1 = 118;
constexpr qint64 kParam2 = 119;
constexpr qint64 kSyncRate = 121;

constexpr qint64 kNumberText = 420;
constexpr qint64 kOnOffText = 121;
constexpr qint64 kRingMod = 11;

struct KnobCaptions {
    const char *first;
    const char *second;
};

const KnobCaptions kGeneral = {"PARAM 1", "PARAM 2"};

const std::array<KnobCaptions, 14> kByEffect = {{
    {"PARAM 1", "PARAM 2"},      // OFF
    {"DELAY TIME", "FEEDBACK"},  // DELAY MONO
    {"DELAY TIME", "FEEDBACK"},  // DDL STEREO
    {"BBD TIME", "FEEDBACK"},    // BBD DELAY
    {"RATE", "DEPTH"},           // CHORUS
    {"RATE", "DEPTH"},           // PHASER HIGH
    {"RATE", "DEPTH"},           // PHASER LOW
    {"RATE", "DEPTH"},           // PHASER MST
    {"RATE", "DEPTH"},           // FLANGER 1
    {"RATE", "DEPTH"},           // FLANGER 2
    {"TIME", "TONE"},            // REVERB
    {"TUNE", "KEY TRACK"},       // RING MOD
    {"GAIN", "TONE"},            // DISTORTION
    {"CUTOFF", "RESONANCE"},     // HP FILTER
}};

qint64 layerBase(Layer layer)
{
    return layerNumber(layer) * ProgramLayout::LayerSize;
}

QlbVirCont *record(qint64 index)
{
    return Ver_2_Module::ParV[static_cast<std::size_t>(index)].get();
}

// Exactly one of the first effect knob and the sync-rate knob shows; they share a place.
void showSyncRate(qint64 base, bool show)
{
    QlbVirCont *param1 = record(base + kParam1);
    QlbVirCont *rate = record(base + kSyncRate);
    if (!param1 || !rate)
        return;
    if (show) {
        rate->SetVisible(true);
        param1->Visible = false;
    } else {
        param1->SetVisible(true);
        rate->Visible = false;
    }
}

} // namespace

void QlbVirCont::Dynamic_Captions(qint64 value)
{
    switch (xIndex) {
    case ProgramLayout::EffectType:
        setFX_1(Layer::A, value);
        break;
    case ProgramLayout::LayerSize + ProgramLayout::EffectType:
        setFX_1(Layer::B, value);
        break;
    case ProgramLayout::EffectClockSync:
        setFX_Sync1(Layer::A, value);
        break;
    case ProgramLayout::LayerSize + ProgramLayout::EffectClockSync:
        setFX_Sync1(Layer::B, value);
        break;
    default:
        break;
    }
}

void QlbVirCont::setFX_1(Layer layer, qint64 effectType)
{
    const qint64 base = layerBase(layer);
    QlbVirCont *param1 = record(base + kParam1);
    QlbVirCont *param2 = record(base + kParam2);
    const QlbVirCont *sync = record(base + ProgramLayout::EffectClockSync);
    if (!param1 || !param2 || !sync)
        return;

    // Numbers first, so the redraw of the new captions below already shows numbers.
    param2->Param = kNumberText;

    // Only the stereo delay trades its time knob for the sync rate when the type changes.
    showSyncRate(base, effectType == 2 && sync->xValue >= 1);

    const KnobCaptions &captions = effectType >= 0 && effectType < static_cast<qint64>(kByEffect.size())
                                       ? kByEffect[static_cast<std::size_t>(effectType)]
                                       : kGeneral;
    param1->SetCaption(QString::fromLatin1(captions.first));
    param2->SetCaption(QString::fromLatin1(captions.second));

    // The ring modulator's key track is on or off; its texts show from the next display on.
    if (effectType == kRingMod)
        param2->Param = kOnOffText;
}

void QlbVirCont::setFX_Sync1(Layer layer, qint64 sync)
{
    const qint64 base = layerBase(layer);
    const QlbVirCont *type = record(base + ProgramLayout::EffectType);
    if (!type)
        return;
    // Switching the clock sync admits every type up to the BBD delay, the off type included.
    showSyncRate(base, type->xValue <= 3 && sync >= 1);
}
