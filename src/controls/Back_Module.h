#pragma once

#include "controls/KnobFilm.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

// The skin store: every named picture of the windows, drawn in code, plus the
// twelve shared skin pictures built once at start.
namespace Back_Module {

// The shared skin pictures. Empty until SetEditBack has run, then kept for the run.
struct SharedPictures
{
    QImage ParGBack;         // panel texture (tiles seamlessly every 100 pixels)
    QImage Img_Group_L;      // group frame: left end, 20 x 166
    QImage Img_Group_M;      // group frame: middle piece, 200 x 166
    QImage Img_Group_R;      // group frame: right end, 20 x 166
    QImage v2logo;           // the instrument's logo
    QImage StripLed_ArpM;    // LED-strip legends, with their unlit LEDs
    QImage StripLed_ArpO;
    QImage StripLed_GlideM;
    QImage StripLed_LFOSh;
    QImage StripLed_TmSig;
    QImage StripLed_oShape;
    QImage StripLed_SegMode;
};

// The twelve shared pictures, the same for every window.
const SharedPictures &Shared();

// The knobs' film strip, kept with the other drawn pictures (see KnobFilm.h).
Additions_Module::KnobFilm &SharedKnobFilm();

// Builds the twelve shared pictures: each named picture brightened by 15, the
// legends then given their unlit LEDs ("FiltLED_0.bmp", not brightened).
// Runs once; later calls change nothing.
void SetEditBack();

// The picture a window asks for by file name (for example "LED_Ch1.bmp").
// Drawn on the first request and kept for the run: every later request returns
// the same picture. An unknown name gives a null picture.
const QImage &Picture(const QString &name);

// Whether name is a known picture.
bool HasPicture(const QString &name);

// Every picture name, in a stable order.
QStringList PictureNames();

// The size of the named picture without drawing it (invalid for unknown names).
QSize PictureSize(const QString &name);

// Draws the named picture anew, bypassing the store (for measuring the cost).
QImage DrawPicture(const QString &name);

// The brightness raise applied to the shared pictures.
inline constexpr double SkinBrightness = 15.0;

} // namespace Back_Module
