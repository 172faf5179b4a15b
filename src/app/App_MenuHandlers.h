#pragma once

// Handlers of the application's default menu bar (MenuBarApp). They act on the edit buffer
// and the main editor window, whichever window is in front.
namespace App {

void _EditUndo_Action();
void _EditRedo_Action();
void _ParametersSeqOnOff_A_Action();
void _ParametersSeqOnOff_B_Action();
// Layer A's toggle, then layer B's, each decided by its own layer's state.
void _ParametersSequencerABOnOff_Action();
void _ParametersArpAOnOff7_Action();
void _ParametersArpBOnOff8_Action();
// The sequencer window of layer A / B, through the installed window targets (nothing while
// none are installed).
void _ParametersSequencerA_Action();
void _ParametersSequencerB_Action();

// Connects the handlers above to their items. The page items stay greyed until the main
// window connects them (MenuBarApp::setHandler with the item's name).
void bindMenuHandlers();

} // namespace App
