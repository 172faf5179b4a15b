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

// Connects the handlers above to their items. The page, sequencer-window and arpeggiator
// items stay greyed until the main window and the layer panels connect theirs
// (MenuBarApp::setHandler with the item's name).
void bindMenuHandlers();

} // namespace App
