/*
 * Menu-bar actions for undo, redo, the per-layer sequencer and arpeggiator switches and the
 * sequencer windows. Each is an argument-free function that bindMenuHandlers registers on the
 * MenuBarApp singleton under its item's name. Undo and redo go to the edit buffer's undo
 * parameter, the switches to Ver_2_Module, and the window actions to the installed window targets.
 */
#include "app/App_MenuHandlers.h"

#include "controls/MenuBarApp.h"
#include "core/app/CommandDispatch.h"
#include "core/model/Ver_2_Module_Switches.h"
#include "core/model/newUpdateModule.h"

namespace App {
namespace {

void showSequencer(Layer layer)
{
    // With no window targets installed the action does nothing, so the item can be chosen before
    // the windows exist.
    if (CommandTargets::Windows *targets = CommandTargets::windows())
        targets->ShowSequencer(layer);
}

} // namespace

void _EditUndo_Action() { newUpdateModule::UNDO_PARAM().Function_Undo(); }
void _EditRedo_Action() { newUpdateModule::UNDO_PARAM().Function_Redo(); }
void _ParametersSeqOnOff_A_Action() { Ver_2_Module::toggleSequencer(Layer::A); }
void _ParametersSeqOnOff_B_Action() { Ver_2_Module::toggleSequencer(Layer::B); }

void _ParametersSequencerABOnOff_Action()
{
    // Both layers flip from their own state, so with A on and B off the result is A off and B on.
    Ver_2_Module::toggleSequencer(Layer::A);
    Ver_2_Module::toggleSequencer(Layer::B);
}

void _ParametersArpAOnOff7_Action() { Ver_2_Module::toggleArpeggiator(Layer::A); }
void _ParametersArpBOnOff8_Action() { Ver_2_Module::toggleArpeggiator(Layer::B); }
void _ParametersSequencerA_Action() { showSequencer(Layer::A); }
void _ParametersSequencerB_Action() { showSequencer(Layer::B); }

void bindMenuHandlers()
{
    MenuBarApp &bar = MenuBarApp::instance();
    bar.setHandler(QStringLiteral("EditUndo"), _EditUndo_Action);
    bar.setHandler(QStringLiteral("EditRedo"), _EditRedo_Action);
    bar.setHandler(QStringLiteral("ParametersSeqOnOff_A"), _ParametersSeqOnOff_A_Action);
    bar.setHandler(QStringLiteral("ParametersSeqOnOff_B"), _ParametersSeqOnOff_B_Action);
    bar.setHandler(QStringLiteral("ParametersSequencerABOnOff"), _ParametersSequencerABOnOff_Action);
    bar.setHandler(QStringLiteral("ParametersArpAOnOff7"), _ParametersArpAOnOff7_Action);
    bar.setHandler(QStringLiteral("ParametersArpBOnOff8"), _ParametersArpBOnOff8_Action);
    bar.setHandler(QStringLiteral("ParametersSequencerA"), _ParametersSequencerA_Action);
    bar.setHandler(QStringLiteral("ParametersSequencerB"), _ParametersSequencerB_Action);
}

} // namespace App
