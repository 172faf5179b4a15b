#include "app/App_MenuHandlers.h"

#include "app/MenuBarApp.h"
#include "app/core/Declaration_Module.h"
#include "model/ProgramServices.h"
#include "model/newUpdateModule.h"

namespace App {
namespace {

void toggleSequencer(int layer)
{
    const qint64 state = layer == 0 ? Declaration_Module::EVL_EDIT.SequencerState_A
                                    : Declaration_Module::EVL_EDIT.SequencerState_B;
    ProgramServices::setSequencerOnOff(layer, state == 0 ? 1 : 0, true);
}

} // namespace

void _EditUndo_Action() { newUpdateModule::UNDO_PARAM.Function_Undo(); }
void _EditRedo_Action() { newUpdateModule::UNDO_PARAM.Function_Redo(); }
void _ParametersSeqOnOff_A_Action() { toggleSequencer(0); }
void _ParametersSeqOnOff_B_Action() { toggleSequencer(1); }

void _ParametersSequencerABOnOff_Action()
{
    toggleSequencer(0);
    toggleSequencer(1);
}

void bindMenuHandlers()
{
    MenuBarApp &bar = MenuBarApp::instance();
    bar.setHandler(QStringLiteral("EditUndo"), _EditUndo_Action);
    bar.setHandler(QStringLiteral("EditRedo"), _EditRedo_Action);
    bar.setHandler(QStringLiteral("ParametersSeqOnOff_A"), _ParametersSeqOnOff_A_Action);
    bar.setHandler(QStringLiteral("ParametersSeqOnOff_B"), _ParametersSeqOnOff_B_Action);
    bar.setHandler(QStringLiteral("ParametersSequencerABOnOff"), _ParametersSequencerABOnOff_Action);
}

} // namespace App
