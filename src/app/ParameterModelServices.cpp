#include "app/ParameterModelServices.h"

#include "controls/QlbVirContPainter.h"
#include "controls/ValueMenuPopup.h"
#include "editor/PGlobals_Module.h"
#include "model/ModuleNew.h"
#include "model/ProgramServices.h"
#include "model/QlbVirCont.h"
#include "model/Ver_2_Module_Switches.h"
#include "model/Ver_2_Module_ValueTexts.h"
#include "model/Ver_2_Par_Module.h"

namespace App {

void installParameterModelServices()
{
    ValueMenuPopup::install();
    // The global settings table is the last step of the parameter table's construction.
    Ver_2_Par_Module::ConstructMainStep = PGlobals_Module::ConstructMain;
    // Every parameter record with a place on a panel paints its own picture.
    QlbVirContPainter::install();
    ProgramServices::setValueTextProvider([](int type, int value) { return Ver_2_Module::SndValDes(type, value); });
    ProgramServices::setSequencerSwitch(
        [](int layer, int state, bool send) { Ver_2_Module::Set_Sequencer_OnOff(layer, state, send); });
    // A record whose caption or visibility changed shows its value again, sending nothing.
    QlbVirCont::ShowAgain = [](QlbVirCont &r) {
        ModuleNew::SendParamChange(1, r.xIndex, r.Param, r.NRPN, r.xValue, false);
    };
}

} // namespace App
