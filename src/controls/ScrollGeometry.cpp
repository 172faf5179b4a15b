/*
 * Turns a bar's travel and range into a single-precision scale, and converts values to thumb
 * offsets and pointer positions back to values through that same scale.
 */
#include "controls/ScrollGeometry.h"

#include <algorithm>
#include <cmath>

namespace ScrollGeometry {

namespace {

// Far beyond any pixel or value a bar deals with, and safe to convert.
constexpr double Limit = 1.0e15;

qint64 Truncate(double v)
{
    // NaN gives 0 and anything else is clamped to ±1e15 before conversion, so a huge quotient from
    // a tiny step cannot overflow qint64.
    if (std::isnan(v))
        return 0;
    return static_cast<qint64>(std::clamp(v, -Limit, Limit));
}

} // namespace

float UnitStep(qint64 travel, qint64 max)
{
    if (max <= 0)
        return 0.0f;
    return static_cast<float>(static_cast<double>(travel) / static_cast<double>(max));
}

qint64 ThumbOffset(qint64 value, float step)
{
    const qint64 offset = Truncate(static_cast<double>(value) * static_cast<double>(step));
    return std::clamp<qint64>(offset, -1000000000, 1000000000);
}

std::optional<qint64> DragValue(qint64 pos, qint64 grab, float step)
{
    // A zero, infinite or NaN step has no inverse, so the drag yields nothing rather than a
    // division result.
    if (step == 0.0f || !std::isfinite(step))
        return std::nullopt;
    const float a = static_cast<float>(pos - grab);
    return Truncate(static_cast<double>(a / step));
}

qint64 ClampToRange(qint64 v, qint64 max)
{
    if (v < 0)
        v = 0;
    if (v > max)
        v = max;
    return v;
}

} // namespace ScrollGeometry
