/*
 * Lets other parts install a value-text provider, a sequencer switch and a parameter changer, each
 * held in a function-local static. A call made while its function is empty falls back to a
 * default.
 */
#include "model/ProgramServices.h"

#include "midi/MIDI_Module_Receive.h"
#include "model/ProgramLayout.h"
#include "model/V2_program.h"

namespace ProgramServices {

namespace {

std::function<QString(int, int)> &valueTexts()
{
    static std::function<QString(int, int)> f;
    return f;
}

std::function<void(int, int, bool)> &sequencerSwitch()
{
    static std::function<void(int, int, bool)> f;
    return f;
}

std::function<void(V2_program &, qint64, qint64)> &paramChanger()
{
    static std::function<void(V2_program &, qint64, qint64)> f;
    return f;
}

} // namespace

QString valueText(int valueTextType, int value)
{
    // With no provider installed the text is an empty string.
    return valueTexts() ? valueTexts()(valueTextType, value) : QString();
}

// Any nonzero layer reads the layer-B running flag.
bool sequencerRunning(int layer) { return layer != 0 ? MIDI_Module::running_B : MIDI_Module::running_A; }

void setSequencerOnOff(int layer, int state, bool send)
{
    if (sequencerSwitch())
        sequencerSwitch()(layer, state, send);
}

void paramChange(V2_program &program, qint64 index, qint64 value)
{
    // Without an installed changer, the index splits at LayerSize: indices below it go to
    // SetParamChange_A, and the rest go to SetParamChange_B with the index unchanged.
    if (paramChanger())
        paramChanger()(program, index, value);
    else if (index < ProgramLayout::LayerSize)
        program.SetParamChange_A(index, value);
    else
        program.SetParamChange_B(index, value);
}

void setValueTextProvider(std::function<QString(int, int)> provider) { valueTexts() = std::move(provider); }
void setSequencerSwitch(std::function<void(int, int, bool)> f) { sequencerSwitch() = std::move(f); }
void setParamChange(std::function<void(V2_program &, qint64, qint64)> f) { paramChanger() = std::move(f); }

} // namespace ProgramServices
