#pragma once

#include <QtGlobal>

#include <functional>

namespace newUpdateModule {

// The sequencer windows of a layer (0 A, 1 B), installed by their code: shown (made when none
// exists) for that layer.
inline std::function<void(qint64 layer)> ShowGatedSequencer;
inline std::function<void(qint64 layer)> ShowPolySequencer;

// Opens the sequencer editor of a layer: the gated sequencer window when the layer's sequencer
// is the gated one, else the poly sequencer window. A window not installed opens nothing.
void ShowSequencer(qint64 layer);

} // namespace newUpdateModule
