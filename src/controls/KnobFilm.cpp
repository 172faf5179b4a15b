/*
 * Draws the knob film: 61 frames of a knob whose lit ring and pointer follow the frame number,
 * each on transparent ground, set side by side at the x KnobFrameX gives. DrawKnobFilm paints a
 * whole new strip in one pass. KnobFilm keeps one strip plus a bitset of the frames already
 * painted into it, so withFrame paints a frame only on its first request and makeAll fills in the
 * rest. The free functions at the end all route to the strip held by Back_Module::SharedKnobFilm.
 * A strip must exist before a frame is painted, and withFrame calls prepare itself.
 */
#include "controls/KnobFilm.h"

#include "controls/Back_Module.h"
#include "controls/PictureKit.h"
#include "controls/SkinArt.h"

#include <QConicalGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <numbers>

namespace Additions_Module {

namespace {

// The knob turns through 290 degrees with the gap centred on straight down.
// Angle a is measured from straight down, growing through left, up and right.
constexpr double StartAngle = 35.0;
// With StartAngle 35 the ring runs from 35 to 325 degrees, leaving a 70-degree gap with 35 degrees
// on each side of straight down.
constexpr double Sweep = 290.0;
// The centre is 4 pixels above the middle of the 56-pixel frame, and the shadow below is drawn 2
// pixels lower still.
const QPointF Centre(28.0, 24.0);

// Unit vector in screen coordinates, where y grows downward: 0 gives (0, 1), straight down; 90
// gives (-1, 0), left; 180 gives (0, -1), up.
QPointF Direction(double aDeg)
{
    const double a = aDeg * std::numbers::pi / 180.0;
    return {-std::sin(a), std::cos(a)};
}

QPainterPath ArcPath(double radius, double fromDeg, double toDeg)
{
    // Qt measures from 3 o'clock counter-clockwise; straight down is 270.
    QPainterPath path;
    const QRectF box(Centre.x() - radius, Centre.y() - radius, 2 * radius, 2 * radius);
    // Our angle a is Qt angle 270 - a, and a negative Qt sweep turns clockwise on screen, which
    // runs from down toward left. Example: the full ring starts at Qt 235 and sweeps -290.
    path.arcMoveTo(box, 270.0 - fromDeg);
    path.arcTo(box, 270.0 - fromDeg, -(toDeg - fromDeg));
    return path;
}

void DrawFrame(QPainter &p, int n)
{
    // Frames map linearly onto the sweep: frame 0 sits at 35 degrees, frame 30 at 180 (straight
    // up) and frame 60 at 325.
    const double a = StartAngle + Sweep * n / (KnobFrames - 1);

    // Tick marks outside the ring.
    p.setPen(QPen(QColor(150, 154, 160, 150), 1.0, Qt::SolidLine, Qt::RoundCap));
    // Eleven ticks, one every 29 degrees from 35 to 325, each drawn between radii 23.5 and 25.3.
    for (int i = 0; i <= 10; ++i) {
        const QPointF d = Direction(StartAngle + Sweep * i / 10.0);
        p.drawLine(Centre + d * 23.5, Centre + d * 25.3);
    }

    // Value ring: dark groove, then the lit part up to the value.
    p.strokePath(ArcPath(20.5, StartAngle, StartAngle + Sweep),
                 QPen(QColor(8, 9, 11), 4.2, Qt::SolidLine, Qt::RoundCap));
    // The narrower brown stroke over the wider near-black one leaves a dark edge on each side of
    // the groove.
    p.strokePath(ArcPath(20.5, StartAngle, StartAngle + Sweep),
                 QPen(QColor(40, 30, 22), 2.6, Qt::SolidLine, Qt::RoundCap));
    // Frame 0 shows only the groove. The three strokes below go from wide and faint to thin and
    // pale, layering a glow onto the lit arc.
    if (n > 0) {
        const QPainterPath lit = ArcPath(20.5, StartAngle, a);
        p.strokePath(lit, QPen(QColor(255, 140, 30, 70), 5.5, Qt::SolidLine, Qt::RoundCap));
        p.strokePath(lit, QPen(QColor(255, 150, 40), 2.4, Qt::SolidLine, Qt::RoundCap));
        p.strokePath(lit, QPen(QColor(255, 225, 170), 0.9, Qt::SolidLine, Qt::RoundCap));
    }

    // Shadow under the knob.
    QRadialGradient shadow(Centre + QPointF(0.8, 2.0), 16.0);
    shadow.setColorAt(0.75, QColor(0, 0, 0, 150));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(Centre + QPointF(0.8, 2.0), 16.0, 16.0);

    // Knurled skirt.
    const double r = 13.5;
    // Nine stops alternate light and dark; stops 0 and 8 are both light, so the colour matches
    // where the conical gradient wraps around.
    QConicalGradient skirt(Centre, 90.0);
    for (int i = 0; i <= 8; ++i)
        skirt.setColorAt(i / 8.0, i % 2 ? QColor(46, 48, 52) : QColor(112, 116, 122));
    p.setBrush(skirt);
    p.drawEllipse(Centre, r, r);
    p.setPen(QPen(QColor(0, 0, 0, 90), 0.8));
    // Forty radial lines, 9 degrees apart, go once around the skirt's rim as knurling.
    for (int i = 0; i < 40; ++i) {
        const QPointF d = Direction(i * 9.0);
        p.drawLine(Centre + d * (r - 1.6), Centre + d * (r - 0.2));
    }

    // Machined cap with its sheen.
    const double cap = 10.2;
    QConicalGradient metal(Centre, 60.0);
    metal.setColorAt(0.00, QColor(150, 154, 160));
    metal.setColorAt(0.18, QColor(70, 73, 78));
    metal.setColorAt(0.36, QColor(128, 132, 138));
    metal.setColorAt(0.54, QColor(58, 61, 66));
    metal.setColorAt(0.72, QColor(120, 124, 130));
    metal.setColorAt(0.88, QColor(64, 67, 72));
    metal.setColorAt(1.00, QColor(150, 154, 160));
    p.setPen(QPen(QColor(18, 19, 21), 1.0));
    p.setBrush(metal);
    p.drawEllipse(Centre, cap, cap);
    QRadialGradient dome(Centre + QPointF(-3, -4), cap * 1.4);
    dome.setColorAt(0.0, QColor(255, 255, 255, 50));
    dome.setColorAt(1.0, QColor(0, 0, 0, 60));
    p.setPen(Qt::NoPen);
    p.setBrush(dome);
    p.drawEllipse(Centre, cap, cap);

    // Pointer.
    const QPointF d = Direction(a);
    // A wider dark line under a thinner pale one, the pale one inset half a pixel at each end,
    // outlines the pointer in dark.
    p.setPen(QPen(QColor(20, 20, 22), 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(Centre + d * 3.5, Centre + d * 12.0);
    p.setPen(QPen(QColor(255, 244, 228), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(Centre + d * 4.0, Centre + d * 11.5);
}

// Frame n alone, transparent around the knob.
QImage DrawnFrame(int n)
{
    // Each frame is painted on its own transparent picture, then composited into a strip at its x.
    QImage frame = PictureKit::NewPicture(KnobFrameSize, KnobFrameSize);
    QPainter fp(&frame);
    SkinArt::Prepare(fp);
    DrawFrame(fp, n);
    return frame;
}

} // namespace

int KnobFrameX(int n)
{
    // Example: n 6 gives 360, and n 7 gives 420 - 1 = 419. n 60 gives 3600 - 5 = 3595, and that
    // frame ends at 3595 + 56 = 3651, which is KnobFilmWidth.
    int x = 60 * n;
    for (int threshold : {6, 18, 30, 42, 54})
        if (n > threshold)
            --x;
    return x;
}

QImage DrawKnobFilm()
{
    QImage strip = PictureKit::NewPicture(KnobFilmWidth, KnobFrameSize);
    QPainter p(&strip);
    SkinArt::Prepare(p);
    for (int n = 0; n < KnobFrames; ++n)
        p.drawImage(QPoint(KnobFrameX(n), 0), DrawnFrame(n));
    return strip;
}

void KnobFilm::prepare()
{
    // An existing strip is kept along with its drawn frames. The bitset is cleared only when a new
    // image is made, so its bits describe this image.
    if (!m_image.isNull())
        return;
    m_image = PictureKit::NewPicture(KnobFilmWidth, KnobFrameSize);
    m_drawn.reset();
}

const QImage &KnobFilm::withFrame(int n)
{
    prepare();
    // Out-of-range requests are clamped: -5 paints and marks frame 0, and 99 paints and marks
    // frame 60.
    n = std::clamp(n, 0, KnobFrames - 1);
    // Each frame is painted at most once; a repeated request only returns the strip.
    if (!m_drawn.test(size_t(n))) {
        // The frames lie apart, each on transparent ground: drawn one by one, the strip is the
        // one DrawKnobFilm draws at once.
        QPainter p(&m_image);
        SkinArt::Prepare(p);
        p.drawImage(QPoint(KnobFrameX(n), 0), DrawnFrame(n));
        // The bit is set only after the frame's pixels are in the image.
        m_drawn.set(size_t(n));
    }
    return m_image;
}

void KnobFilm::makeAll()
{
    // Once every bit is set the loop is skipped. Otherwise withFrame repaints nothing already
    // marked and fills only the missing frames.
    if (!m_image.isNull() && m_drawn.all())
        return;
    for (int n = 0; n < KnobFrames; ++n)
        withFrame(n);
}

const QImage &KnobFilmImage()
{
    // Returns the strip held by Back_Module as it stands; it is null until prepared.
    return Back_Module::SharedKnobFilm().image();
}

void PrepareKnobFilm()
{
    Back_Module::SharedKnobFilm().prepare();
}

const QImage &KnobFilmWithFrame(int n)
{
    return Back_Module::SharedKnobFilm().withFrame(n);
}

void MakeKnobFilm()
{
    Back_Module::SharedKnobFilm().makeAll();
}

} // namespace Additions_Module
