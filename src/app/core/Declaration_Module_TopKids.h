#pragma once

#include "model/V2_program.h"

#include <QtGlobal>

#include <vector>

namespace Declaration_Module {

// The genetics view's top offspring in list order; entries 0 to TopKidsCount - 1 are valid
// (never more than TopKids holds). At most 20001 are kept.
inline std::vector<V2_program> TopKids;
inline qint64 TopKidsCount = 0;

} // namespace Declaration_Module
