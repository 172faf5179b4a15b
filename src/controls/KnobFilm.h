#pragma once

#include <QImage>

// The knob film strip: 61 frames of 56 x 56 in one row, frame 0 the knob at
// its lowest value, frame 60 at its highest. Transparent around the knob.
namespace Additions_Module {

extern QImage KnobFilmImage;

inline constexpr int KnobFrames = 61;
inline constexpr int KnobFrameSize = 56;
inline constexpr int KnobFilmWidth = 3651;

// Builds KnobFilmImage once; later calls change nothing.
void MakeKnobFilm();

// Draws a fresh strip (not stored).
QImage DrawKnobFilm();

// Source x of frame n (0-60) in the strip: 60n less one pixel for each of the
// thresholds 6, 18, 30, 42 and 54 that n exceeds.
int KnobFrameX(int n);

} // namespace Additions_Module
