#pragma once

#include <QtGlobal>

#include <functional>

#include "core/model/Layer.h"

namespace newUpdateModule {

// The sequencer windows of a layer, installed by their code: shown (made when none
// exists) for that layer.
inline std::function<void(Layer layer)> ShowGatedSequencer;
inline std::function<void(Layer layer)> ShowPolySequencer;

// Opens the sequencer editor of a layer: the gated sequencer window when the layer's sequencer
// is the gated one, else the poly sequencer window. A window not installed opens nothing.
void ShowSequencer(Layer layer);

} // namespace newUpdateModule
