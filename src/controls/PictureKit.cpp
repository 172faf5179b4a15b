/*
 * Picture helpers that each hand back a new premultiplied 32-bit image, or a null one for a null
 * source or a scale size below 1.
 */
#include "controls/PictureKit.h"

#include <algorithm>
#include <cmath>

namespace PictureKit {

QImage NewPicture(int w, int h)
{
    // A negative width or height becomes 0, giving an empty image instead of a failed
    // construction.
    QImage img(std::max(w, 0), std::max(h, 0), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

QImage ChangeBrightnessAbsolute(const QImage &picture, double amount)
{
    if (picture.isNull())
        return {};
    // Work on straight (non-premultiplied) colour so the add is per channel.
    QImage img = picture.convertToFormat(QImage::Format_ARGB32);
    // The amount is rounded half away from zero (2.5 gives 3, -2.5 gives -3); a channel of 250
    // raised by 10 is clamped to 255.
    const int delta = static_cast<int>(std::lround(amount));
    for (int y = 0; y < img.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = line[x];
            const int r = std::clamp(qRed(p) + delta, 0, 255);
            const int g = std::clamp(qGreen(p) + delta, 0, 255);
            const int b = std::clamp(qBlue(p) + delta, 0, 255);
            line[x] = qRgba(r, g, b, qAlpha(p));
        }
    }
    return img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage Scale(const QImage &picture, int w, int h, bool)
{
    if (picture.isNull() || w <= 0 || h <= 0)
        return {};
    // The aspect ratio is not kept, and the unnamed bool takes no part.
    return picture.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace PictureKit
