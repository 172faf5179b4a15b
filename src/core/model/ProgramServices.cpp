/*
 * Passes the program's requests on to the model's modules and the session: value texts, a layer's
 * running flag and the sequencer switch.
 */
#include "core/model/ProgramServices.h"

#include "core/app/Session.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"
#include "core/model/Ver_2_Module_Switches.h"
#include "core/model/Ver_2_Module_ValueTexts.h"

namespace ProgramServices {

QString valueText(int valueTextType, int value) { return Ver_2_Module::SndValDes(valueTextType, value); }

bool sequencerRunning(Layer layer) { return session().layers[layer].running; }

void setSequencerOnOff(Layer layer, int state, bool send) { Ver_2_Module::Set_Sequencer_OnOff(layer, state, send); }

void paramChange(V2_program &program, qint64 index, qint64 value)
{
    // The byte index picks the layer's writer: 0-1023 are layer A, 1024 and above layer B; for
    // example, 1046 is layer B's cutoff (1024 + 22).
    if (index < ProgramLayout::LayerSize)
        program.SetParamChange_A(index, value);
    else
        program.SetParamChange_B(index, value);
}

} // namespace ProgramServices
