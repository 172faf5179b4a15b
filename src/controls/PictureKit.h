#pragma once

#include <QImage>

// Picture operations the drawn controls share: brightness change and scaling.
namespace PictureKit {

// A new 32-bit picture of w x h, fully transparent.
QImage NewPicture(int w, int h);

// A new picture of the same size whose colour channels are raised by `amount`
// (lowered when negative), each clamped to 0..255. Alpha is kept.
QImage ChangeBrightnessAbsolute(const QImage &picture, double amount);

// A new picture of exactly w x h showing the whole picture resized to it,
// always resampled smoothly (antiAlias is accepted for the callers' sake).
// A size below 1 gives a null picture.
QImage Scale(const QImage &picture, int w, int h, bool antiAlias = false);

} // namespace PictureKit
