#pragma once

#include <QImage>

#include <bitset>

// The knob film strip: 61 frames of 56 x 56 in one row, frame 0 the knob at
// its lowest value, frame 60 at its highest. Transparent around the knob.
namespace Additions_Module {

inline constexpr int KnobFrames = 61;
inline constexpr int KnobFrameSize = 56;
inline constexpr int KnobFilmWidth = 3651;

// A strip whose frames are drawn when first asked for. The knobs share one (the functions
// below); a strip of its own starts with no frame drawn.
class KnobFilm
{
public:
    // The strip at its size, transparent, when it does not exist yet.
    void prepare();
    // The strip with frame n (0-60, clamped) drawn.
    const QImage &withFrame(int n);
    // The strip with every frame drawn; once they are, later calls change nothing.
    void makeAll();
    // The strip as it is: null before prepare.
    const QImage &image() const { return m_image; }

private:
    QImage m_image;
    std::bitset<KnobFrames> m_drawn;
};

// The knobs' strip.
const QImage &KnobFilmImage();

// Builds KnobFilmImage once, every frame drawn; later calls change nothing.
void MakeKnobFilm();

// Makes KnobFilmImage at its size, transparent, when it does not exist yet; its frames are
// drawn when first asked for (KnobFilmWithFrame) or all at once (MakeKnobFilm).
void PrepareKnobFilm();

// KnobFilmImage with frame n (0-60, clamped) drawn: each frame is drawn on its first request,
// so the start-up draws only the frames the values on the screen show.
const QImage &KnobFilmWithFrame(int n);

// Draws a fresh strip (not stored).
QImage DrawKnobFilm();

// Source x of frame n (0-60) in the strip: 60n less one pixel for each of the
// thresholds 6, 18, 30, 42 and 54 that n exceeds.
int KnobFrameX(int n);

} // namespace Additions_Module
