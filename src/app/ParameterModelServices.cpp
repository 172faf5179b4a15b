#include "app/ParameterModelServices.h"

#include "controls/ValueMenuPopup.h"
#include "model/ProgramServices.h"
#include "model/Ver_2_Module_Switches.h"
#include "model/Ver_2_Module_ValueTexts.h"

namespace App {

void installParameterModelServices()
{
    ValueMenuPopup::install();
    ProgramServices::setValueTextProvider([](int type, int value) { return Ver_2_Module::SndValDes(type, value); });
    ProgramServices::setSequencerSwitch(
        [](int layer, int state, bool send) { Ver_2_Module::Set_Sequencer_OnOff(layer, state, send); });
}

} // namespace App
