#include "app/ParameterModelServices.h"

#include "controls/QlbVirContPainter.h"
#include "controls/ValueMenuPopup.h"
#include "editor/PGlobals_Module.h"
#include "core/model/ModuleNew.h"
#include "core/model/QlbVirCont.h"
#include "core/model/Ver_2_Par_Module.h"

namespace App {

void installParameterModelServices()
{
    ValueMenuPopup::install();
    // The global settings table is the last step of the parameter table's construction.
    Ver_2_Par_Module::ConstructMainStep = PGlobals_Module::ConstructMain;
    // Every parameter record with a place on a panel paints its own picture.
    QlbVirContPainter::install();
    // A record whose caption or visibility changed shows its value again, sending nothing.
    QlbVirCont::ShowAgain = [](QlbVirCont &r) {
        ModuleNew::SendParamChange(1, r.xIndex, r.Param, r.NRPN, r.xValue, false);
    };
}

} // namespace App
