#pragma once

#include <QtGlobal>

#include <functional>

#include "core/model/Layer.h"

// What a drain of received parameter changes calls when it altered a layer's poly sequence,
// once per drain and layer. The poly sequencer window installs it and reloads its
// editor when it shows that layer; the editor's own edits never pass through here.
namespace ReceivedSequenceTargets {

inline std::function<void(Layer layer)> polySequenceReceived;

} // namespace ReceivedSequenceTargets
