// LED strips: the legend is drawn once into the record's picture; a change of value draws only
// the LEDs that change.
#include "controls/QlbVirContPainter.h"

#include "controls/Back_Module.h"
#include "core/model/ControlTypes.h"

#include <QPainter>
#include <QPoint>

namespace {

const QImage &unlitLed()
{
    return Back_Module::Picture(QStringLiteral("FiltLED_0.bmp"));
}

const QImage &litLed()
{
    return Back_Module::Picture(QStringLiteral("FiltLED_1.bmp"));
}

// One 10 x 10 LED at p, lit or unlit.
void drawLed(QImage &img, QPoint p, bool lit)
{
    // Each call opens its own painter on the picture, so one LED is drawn and ended before the
    // next; a null picture or a missing LED image draws nothing.
    const QImage &led = lit ? litLed() : unlitLed();
    if (img.isNull() || led.isNull())
        return;
    QPainter g(&img);
    g.drawImage(QRect(p, QSize(10, 10)), led, QRect(0, 0, 10, 10));
}

// Each place function gives an LED's top-left for value v, e.g. arpModePlace(2) is (4, 2 + 16 × 2)
// = (4, 34).
QPoint arpModePlace(qint64 v) { return {4, int(16 * v + 2)}; }
QPoint arpOctavePlace(qint64 v) { return {3, int(17 * v + 3)}; }
QPoint glideModePlace(qint64 v) { return {4, int(18 * v)}; }
QPoint lfoShapePlace(qint64 v) { return {4, int(16 * v + 2)}; }
QPoint clockDividePlace(qint64 v)
{
    // Two columns: values 0 to 6 go down the column at x 48, and later values restart at the top
    // of the column at x 66, e.g. v 8 gives (66, 16 + 2) = (66, 18).
    return v < 7 ? QPoint(48, int(16 * v + 2)) : QPoint(66, int(16 * (v - 7) + 2));
}

const QImage *legendOf(qint64 type)
{
    // A type that is not an LED strip gets nullptr, so DrawStripLED draws nothing for it.
    switch (type) {
    case ControlType::StripArpMode:
        return &Back_Module::Shared().StripLed_ArpM;
    case ControlType::Strip3:
        return &Back_Module::Shared().StripLed_ArpO;
    case ControlType::StripGlideMode:
        return &Back_Module::Shared().StripLed_GlideM;
    case ControlType::StripLfoShape:
        return &Back_Module::Shared().StripLed_LFOSh;
    case ControlType::StripClockDivide:
        return &Back_Module::Shared().StripLed_TmSig;
    case ControlType::StripOscShape:
        return &Back_Module::Shared().StripLed_oShape;
    case ControlType::StripSeqType:
        return &Back_Module::Shared().StripLed_SegMode;
    default:
        return nullptr;
    }
}

} // namespace

void QlbVirContPainter::DrawStripLED(QlbVirCont &r)
{
    const QImage *legend = legendOf(r.CntType);
    if (!legend || legend->isNull() || ImageX.isNull())
        return;
    // Not cleared first: the legend covers the record.
    QPainter p(&ImageX);
    p.drawImage(QPoint(0, 0), *legend);
}

template <typename Place>
void QlbVirContPainter::relight(QlbVirCont &r, Place place)
{
    // The old LED is unlit before the new one is lit, so when bValue equals xValue the LED ends up
    // lit; bValue then takes xValue so the next call knows which LED to unlight.
    drawLed(ImageX, place(r.bValue), false);
    drawLed(ImageX, place(r.xValue), true);
    r.bValue = r.xValue;
}

void QlbVirContPainter::Make_ArpM(QlbVirCont &r) { relight(r, arpModePlace); }
void QlbVirContPainter::Make_ArpO(QlbVirCont &r) { relight(r, arpOctavePlace); }
void QlbVirContPainter::Make_GlideM(QlbVirCont &r) { relight(r, glideModePlace); }
void QlbVirContPainter::Make_LFOSh(QlbVirCont &r) { relight(r, lfoShapePlace); }
void QlbVirContPainter::Make_TmSig(QlbVirCont &r) { relight(r, clockDividePlace); }

void QlbVirContPainter::Make_oShape(QlbVirCont &r)
{
    // All four LEDs are unlit first, so no bValue is needed; xValue 0 leaves all four unlit, and
    // xValue 3 lights the LED at y 18 × 2 = 36.
    for (int i = 0; i < 4; ++i)
        drawLed(ImageX, QPoint(4, 18 * i), false);
    if (r.xValue != 0)
        drawLed(ImageX, QPoint(4, int(18 * (r.xValue - 1))), true);
}

void QlbVirContPainter::Make_SegMode(QlbVirCont &r)
{
    // xValue 0 lights the upper LED at y 3; any other value lights the lower one at y 20.
    const bool upper = r.xValue == 0;
    drawLed(ImageX, QPoint(6, 3), upper);
    drawLed(ImageX, QPoint(6, 20), !upper);
}
