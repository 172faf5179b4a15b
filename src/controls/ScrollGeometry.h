#pragma once

#include <QtGlobal>

#include <optional>

// Arithmetic shared by the drawn scroll bars: the pixel scale of the thumb's
// travel, the thumb's offset for a value and the value under a dragged thumb.
// The scale is a single-precision number, as the bars have always used, so
// thumb places and drag values come out to the same pixel.
namespace ScrollGeometry {

// Pixels per unit of value: travel / max, divided in double precision and
// rounded to single precision. A max of 0 or below has no usable scale and
// gives 0 (the thumb then rests at the start of the track).
float UnitStep(qint64 travel, qint64 max);

// The thumb's offset in its track for a value: value x step, truncated toward
// zero (kept within the range of an int so that it can be drawn).
qint64 ThumbOffset(qint64 value, float step);

// The value under a dragged thumb: (pos - grab) in single precision, divided by
// the step, rounded to single precision, truncated toward zero. No value
// (the drag is ignored) while the step is 0.
std::optional<qint64> DragValue(qint64 pos, qint64 grab, float step);

// v below 0 becomes 0; then v above max becomes max.
qint64 ClampToRange(qint64 v, qint64 max);

} // namespace ScrollGeometry
