#pragma once

// The gated sequencer window's own parameter records and the step editor's open flag.
namespace Gate_Module {

struct StepEditor
{
    // True while the gated sequencer's "Sequencer Edit" step editor window is open.
    bool SeqEdit_Win = false;
};
// The running session's (session().stepEditor).
bool &SeqEdit_Win();

// Fills Ver_2_Module::GateV at 130, 131, 138, 111-114 (layer A) and 1154, 1155, 1162,
// 1135-1138 (layer B) with the records the gated sequencer window's clock, destination and
// mode panels show: same range, control type, value text and NRPN as the main table's entries
// of those bytes, placed and captioned for those panels. Run once, as the last step of the
// parameter table's gated sequencer group. No other slot is touched.
void InitializeGate();

} // namespace Gate_Module
