#pragma once

#include "core/model/Layer.h"

namespace newUpdateModule {

// Opens the sequencer editor of a layer: the gated sequencer window when the layer's sequencer
// is the gated one, else the poly sequencer window. With no sequencer windows installed
// (SequencerWindows) it opens nothing.
void ShowSequencer(Layer layer);

} // namespace newUpdateModule
