#pragma once

#include <QString>

#include <array>

namespace Declarations {

// Captions of the step values 0-127 that the gated sequencer's strips and step editor may show
// instead of the numbers; every one is empty.
inline const std::array<QString, 128> KeyListSeq{};

} // namespace Declarations
