#pragma once

// The play position of each layer's sequencer (its LayerState in the session in use), counted
// from the MIDI clock (F8) the instrument sends while that layer's sequencer is switched on, and
// shown as the play cursor on the step header of the poly sequencer window when it shows that layer. The runner sends nothing
// itself; only a clock divide changed while running restarts the instrument's sequencer (through
// the edit buffer's getClockDivider) so that both count from the same step again.
namespace MIDI_Module {

// Position 0 and running. The layer's clock divide as it stands counts as seen, so the first
// clock does not restart the instrument's sequencer; the last shown step is forgotten, so the
// first pass shows step 0.
void Runner_START_A();
void Runner_START_B();
// Position 0; a running layer stops and, when the poly sequencer window shows it, the cursor goes.
void Runner_STOP_A();
void Runner_STOP_B();
// One clock for a running layer. The position counts on whether the poly sequencer window is
// open or not; the cursor moves on the first clock of each step while the window shows the layer.
void Runner_RUN_A();
void Runner_RUN_B();

} // namespace MIDI_Module
