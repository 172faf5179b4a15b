/*
 * Storage for 21 preference controls (first 1, rest 0) and colours.
 */
#include "app/core/Prefer_Module.h"

namespace Prefer_Module {

std::array<qint64, 21> Pref_Control = {1};
std::array<QString, 21> PrefColor;

} // namespace Prefer_Module
