#include "controls/QlbVirContPainter.h"

#include "controls/Back_Module.h"
#include "controls/KnobFilm.h"
#include "controls/PictureKit.h"
#include "controls/ShapedText.h"
#include "controls/SkinFonts.h"
#include "core/model/ControlTypes.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <map>
#include <memory>

namespace {

const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kValueBoxText(0xFF, 0xB0, 0xB0);
const QColor kSplitText(0xB6, 0xFF, 0xFD);

const QImage &pic(const char *name)
{
    return Back_Module::Picture(QLatin1String(name));
}

// The caption and value font of one size, the widths of the texts drawn in it and their glyphs.
// Value texts come from a small fixed set and captions are fixed, so each is measured and
// shaped once.
struct SizedFont
{
    explicit SizedFont(int size)
        : font(SkinFonts::Font(QStringLiteral("System"), size))
        , metrics(font)
        , shaped(font)
    {
    }

    double width(const QString &s)
    {
        if (const auto it = widths.constFind(s); it != widths.constEnd())
            return *it;
        // A bound for texts that are not from the fixed set (such as names typed by the user).
        if (widths.size() > ShapedText::MostTexts)
            widths.clear();
        const double w = metrics.horizontalAdvance(s);
        widths.insert(s, w);
        return w;
    }

    QFont font;
    QFontMetricsF metrics;
    QHash<QString, double> widths;
    ShapedText shaped;
};

SizedFont &sized(int size)
{
    // The records use sizes 10 and 11; others are made on first need. Process-wide: a cache
    // of fonts, the same for every window.
    static std::map<int, std::unique_ptr<SizedFont>> fonts;
    std::unique_ptr<SizedFont> &f = fonts[size];
    if (!f)
        f = std::make_unique<SizedFont>(size);
    return *f;
}

// Text with its left end at x and its baseline at y.
void text(QPainter &p, double x, double y, const QString &s, int size, const QColor &colour)
{
    p.setPen(colour);
    sized(size).shaped.draw(p, QPointF(x, y), s);
}

// The same under a painter that narrows it: laid out as it is drawn.
void narrowedText(QPainter &p, double x, double y, const QString &s, int size, const QColor &colour)
{
    p.setFont(sized(size).font);
    p.setPen(colour);
    p.drawText(QPointF(x, y), s);
}

double textWidth(const QString &s, int size)
{
    return sized(size).width(s);
}

// Left end that centres a text of width w on `span` pixels, truncated towards zero.
double centred(double span, double w)
{
    return static_cast<double>(static_cast<qint64>((span - w) / 2.0));
}

void picture(QPainter &p, const QRectF &target, const QImage &img, const QRectF &source)
{
    if (!img.isNull())
        p.drawImage(target, img, source);
}

void picture(QPainter &p, double x, double y, double w, double h, const QImage &img)
{
    picture(p, QRectF(x, y, w, h), img, QRectF(0, 0, w, h));
}

// An LED of an LED pair or switch: lit or unlit picture by `lit`.
void led(QPainter &p, double x, double y, double w, double h, const char *unlit, const char *litName, bool lit)
{
    picture(p, x, y, w, h, pic(lit ? litName : unlit));
}


} // namespace

// --- Making and placing the picture -----------------------------------------------------------

void QlbVirContPainter::makePicture(const QlbVirCont &r)
{
    const int w = static_cast<int>(std::clamp<qint64>(r.Width, 0, 32767));
    const int h = static_cast<int>(std::clamp<qint64>(r.Height, 0, 32767));
    ImageX = PictureKit::NewPicture(w, h);
}

void QlbVirContPainter::Initialize(QlbVirCont &r)
{
    // The shared skin pictures are made at start; a record made before that makes them.
    Back_Module::SetEditBack();
    makePicture(r);
    if (ImageX.isNull())
        return;
    if (ControlType::isLedStrip(r.CntType)) {
        DrawStripLED(r);
    } else if (r.CntType == ControlType::ThreeState) {
        // The three-state switch is never cleared: it keeps the texture laid here.
        clearToTexture(r);
    }
}

void QlbVirContPainter::Rescale(QlbVirCont &r)
{
    makePicture(r);
}

namespace {

// Fills the picture with the panel texture that lies under the control, on the painter given,
// which is left as it was.
void clearToTexture(QImage &image, const QlbVirCont &r, QPainter &p)
{
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    const QRectF source(double(r.Left + r.ParentLeft), double(r.Top + r.ParentTop), double(r.Width), double(r.Height));
    p.fillRect(image.rect(), Qt::transparent);
    if (!Back_Module::Shared().ParGBack.isNull())
        p.drawImage(QRectF(0, 0, double(r.Width), double(r.Height)), Back_Module::Shared().ParGBack, source);
    p.restore();
}

} // namespace

void QlbVirContPainter::clearToTexture(const QlbVirCont &r)
{
    if (ImageX.isNull())
        return;
    QPainter p(&ImageX);
    ::clearToTexture(ImageX, r, p);
}

namespace {

// Records drawn by painters, a change of caption or visibility shown nowhere else.
class PaintedRecords final : public QlbVirContServices
{
public:
    std::unique_ptr<QlbVirContDrawing> MakeDrawing() const override { return std::make_unique<QlbVirContPainter>(); }
    void ShowAgain(QlbVirCont &) const override {}
};

const PaintedRecords paintedRecords;

} // namespace

void QlbVirContPainter::install()
{
    QlbVirCont::installServices(&paintedRecords);
}

QlbVirContPainter *QlbVirContPainter::of(QlbVirCont &r)
{
    return dynamic_cast<QlbVirContPainter *>(r.drawing());
}

void QlbVirContPainter::GetImage(QlbVirCont &r, QPainter &g)
{
    if (!r.Visible)
        return;
    const QlbVirContPainter *painter = of(r);
    if (!painter || painter->ImageX.isNull())
        return;
    g.drawImage(QPointF(double(r.Left), double(r.Top)), painter->ImageX);
}

void QlbVirContPainter::GetImageLT(QlbVirCont &r, QPainter &g, qint64 left, qint64 top)
{
    const qint64 keptLeft = r.Left;
    const qint64 keptTop = r.Top;
    r.Left = left;
    r.Top = top;
    // Shown again so the texture under the new place is laid.
    r.setValueNS(r.xValue);
    if (const QlbVirContPainter *painter = of(r); painter && !painter->ImageX.isNull())
        g.drawImage(QPointF(double(left), double(top)), painter->ImageX);
    r.Left = keptLeft;
    r.Top = keptTop;
}

int QlbVirContPainter::knobFrameX(qint64 n)
{
    return Additions_Module::KnobFrameX(static_cast<int>(std::clamp<qint64>(n, 0, Additions_Module::KnobFrames - 1)));
}

double QlbVirContPainter::switchLedX(qint64 width)
{
    return static_cast<double>(width - 21) / 2.0;
}

// --- Painting -----------------------------------------------------------------------------------

namespace {
bool paintsOnOnePainter(qint64 type);
void paintBody(QImage &image, QlbVirCont &r, QPainter &p);
void paintCaption(const QlbVirCont &r, QPainter &p);
void drawKnob(QImage &image, const QlbVirCont &r, QPainter &p);
void drawLabel(QImage &image, const QlbVirCont &r, QPainter &p);
void drawSplit(QImage &image, const QlbVirCont &r, QPainter &p);
} // namespace

void QlbVirContPainter::Paint(QlbVirCont &r)
{
    if (ImageX.isNull() || !paintsOnOnePainter(r.CntType)) {
        PaintCnt(r);
        PaintCap(r);
        return;
    }
    // Body and caption on one painter; the caption starts from a painter as it was made.
    QPainter p(&ImageX);
    p.save();
    paintBody(ImageX, r, p);
    p.restore();
    paintCaption(r, p);
}

void QlbVirContPainter::PaintCnt(QlbVirCont &r)
{
    if (ImageX.isNull())
        return;
    switch (r.CntType) {
    case ControlType::StripArpMode:
        Make_ArpM(r);
        break;
    case ControlType::Strip3:
        Make_ArpO(r);
        break;
    case ControlType::StripGlideMode:
        Make_GlideM(r);
        break;
    case ControlType::StripLfoShape:
        Make_LFOSh(r);
        break;
    case ControlType::StripClockDivide:
        Make_TmSig(r);
        break;
    case ControlType::StripOscShape:
        Make_oShape(r);
        break;
    case ControlType::StripSeqType:
        Make_SegMode(r);
        break;
    default:
        if (paintsOnOnePainter(r.CntType)) {
            QPainter p(&ImageX);
            paintBody(ImageX, r, p);
        }
        break;
    }
}

namespace {
// The arrow at the right end of a value box and of the split box.
constexpr double ArrowWidth = 14;
constexpr double SplitBoxWidth = 40;
// A value box's caption stands under its 16-pixel box; a lower picture has no room for it.
constexpr qint64 ValueBoxHeightWithCaption = 30;
} // namespace

QlbVirContPainter::TextRoom QlbVirContPainter::captionRoom(const QlbVirCont &r)
{
    if (r.NoCap)
        return {};
    switch (r.CntType) {
    case ControlType::ValueBox:
        if (r.Height < ValueBoxHeightWithCaption)
            return {};
        return {0, double(r.mWidth)};
    case ControlType::Knob:
    case ControlType::Switch:
    case ControlType::TwoCentreLeds:
    case ControlType::Toggle2:
        return {0, double(r.mWidth)};
    case ControlType::LedCheck:
        return {30, double(r.Width)};
    case ControlType::SplitDisplay:
        return {44, double(r.Width)};
    default:
        return {};
    }
}

QlbVirContPainter::TextRoom QlbVirContPainter::valueRoom(const QlbVirCont &r)
{
    switch (r.CntType) {
    case ControlType::Knob:
        return {0, double(r.mWidth)};
    case ControlType::ValueBox:
        return {0, std::max(0.0, double(r.mWidth) - ArrowWidth)};
    case ControlType::SplitDisplay:
        return {0, SplitBoxWidth - ArrowWidth};
    default:
        return {};
    }
}

int QlbVirContPainter::valueTextSize(const QlbVirCont &r)
{
    return r.CntType == ControlType::SplitDisplay ? 11 : 10;
}

namespace {
// A value text centred on its room; one wider than the room is narrowed to fit (not below
// MinTextSqueeze), so it neither runs into the arrow nor off the picture.
void valueText(QPainter &p, QlbVirContPainter::TextRoom room, double y, const QString &s, int size, const QColor &colour)
{
    const double w = textWidth(s, size);
    if (w <= room.width() || w <= 0) {
        text(p, room.left + centred(room.width(), w), y, s, size, colour);
        return;
    }
    const double squeeze = std::max(room.width() / w, QlbVirContPainter::MinTextSqueeze);
    p.save();
    p.translate(room.left + (room.width() - w * squeeze) / 2.0, y);
    p.scale(squeeze, 1.0);
    narrowedText(p, 0, 0, s, size, colour);
    p.restore();
}
} // namespace

namespace {

// Whether the body draws on a painter handed to it (every control but the LED strips): Paint
// then draws body and caption on one painter.
bool paintsOnOnePainter(qint64 type)
{
    switch (type) {
    case ControlType::ValueBox:
    case ControlType::LedCheck:
    case ControlType::Knob:
    case ControlType::TwoFixedLeds:
    case ControlType::SplitDisplay:
    case ControlType::ThreeState:
    case ControlType::Switch:
    case ControlType::TwoCentreLeds:
    case ControlType::Toggle2:
        return true;
    default:
        return false; // the LED strips paint on painters of their own
    }
}

// The body of a control of those types, on the picture's painter.
void paintBody(QImage &image, QlbVirCont &r, QPainter &p)
{
    const qint64 v = r.xValue;
    switch (r.CntType) {
    case ControlType::ValueBox:
        drawLabel(image, r, p);
        break;
    case ControlType::LedCheck:
        clearToTexture(image, r, p);
        if (v >= 0 && v <= 2)
            led(p, 0, 3, 20, 20, "LED_V2_sqr_0.bmp", "LED_V2_sqr_1.bmp", v != 0);
        break;
    case ControlType::Knob:
        drawKnob(image, r, p);
        break;
    case ControlType::TwoFixedLeds:
        clearToTexture(image, r, p);
        if (v >= 0 && v <= 2) {
            const QImage &off = pic("LED_Rect0.png");
            const QImage &on = pic("LED_Rect1.png");
            picture(p, QRectF(20, 0, 20, 11), v == 1 ? on : off, QRectF(0, 0, 20, 12));
            picture(p, QRectF(64, 0, 20, 11), v == 2 ? on : off, QRectF(0, 0, 20, 12));
        }
        break;
    case ControlType::SplitDisplay:
        drawSplit(image, r, p);
        break;
    case ControlType::ThreeState:
        // No clearing: the two LEDs cover their places, the texture was laid once.
        led(p, 0, 0, 28, 20, "LED_V2_rect_0.bmp", "LED_V2_rect_1.bmp", v == 2);
        led(p, 0, 26, 28, 20, "LED_V2_rect_0.bmp", "LED_V2_rect_1.bmp", v == 1);
        break;
    case ControlType::Switch:
        clearToTexture(image, r, p);
        if (v >= 0 && v <= 2) {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            led(p, QlbVirContPainter::switchLedX(r.Width), 0, 20, 20, "LED_V2_sqr_0.bmp", "LED_V2_sqr_1.bmp", v != 0);
        }
        break;
    case ControlType::TwoCentreLeds:
        clearToTexture(image, r, p);
        if (v >= 0 && v <= 2) {
            const double x0 = double((r.Width - 30) / 2);
            led(p, x0, 0, 21, 12, "LED_lphp0.bmp", "LED_lphp1.bmp", v == 1);
            led(p, x0 + 20, 0, 21, 12, "LED_lphp0.bmp", "LED_lphp1.bmp", v == 2);
        }
        break;
    case ControlType::Toggle2:
        clearToTexture(image, r, p);
        if (v == 0 || v == 1)
            led(p, double((r.Width - 10) / 2), 0, 21, 12, "LED_lphp0.bmp", "LED_lphp1.bmp", v == 1);
        break;
    default:
        break;
    }
}

// The caption under (or beside) the body.
void paintCaption(const QlbVirCont &r, QPainter &p)
{
    if (r.NoCap)
        return;
    if (r.CntType == ControlType::ValueBox && QlbVirContPainter::captionRoom(r).width() <= 0)
        return; // no room under the box: the caption would cover it
    const double w = textWidth(r.Caption, 10);
    const double x = centred(QlbVirContPainter::captionRoom(r).width(), w);
    p.setRenderHint(QPainter::TextAntialiasing);
    switch (r.CntType) {
    case ControlType::ValueBox:
        text(p, x, double(r.Height - 4), r.Caption, 10, kWhite);
        break;
    case ControlType::LedCheck:
        text(p, 30, 12, r.Caption, 10, kWhite);
        break;
    case ControlType::Knob:
        text(p, x, 61, r.Caption, 10, kWhite);
        break;
    case ControlType::TwoFixedLeds:
        text(p, 17, 28, QStringLiteral("A + B"), 10, kWhite);
        text(p, 61, 28, QStringLiteral("A  |  B"), 10, kWhite);
        break;
    case ControlType::SplitDisplay:
        text(p, 44, 13, r.Caption, 10, kWhite);
        break;
    case ControlType::Switch:
        text(p, x, double(r.Height), r.Caption, 10, kWhite);
        break;
    case ControlType::TwoCentreLeds: {
        const double u = static_cast<double>(r.Width - 30) / 2.0;
        text(p, u - 6, 21, QStringLiteral("Half"), 10, kWhite);
        text(p, u + 18, 21, QStringLiteral("Full"), 10, kWhite);
        text(p, x, 35, r.Caption, 11, kWhite);
        break;
    }
    case ControlType::Toggle2:
        text(p, x, 21, r.Caption, 10, kWhite);
        break;
    default:
        break;
    }
}

void drawKnob(QImage &image, const QlbVirCont &r, QPainter &p)
{
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(image.rect(), Qt::transparent);
    // A knob's background is the texture's own top-left corner, not the piece under it.
    if (!Back_Module::Shared().ParGBack.isNull())
        p.drawImage(QRectF(0, 0, double(r.Width), double(r.Height)), Back_Module::Shared().ParGBack,
                    QRectF(0, 0, double(r.Width), double(r.Height)));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QImage &film =
        Additions_Module::KnobFilmWithFrame(int(std::clamp<qint64>(r.KnobIndex, 0, Additions_Module::KnobFrames - 1)));
    const double frameLeft = double(static_cast<qint64>(double(r.Width - 50) * 0.5));
    picture(p, QRectF(frameLeft, 0, 56, 56), film,
            QRectF(QlbVirContPainter::knobFrameX(r.KnobIndex), 0, 56, 56));
    p.setRenderHint(QPainter::TextAntialiasing);
    valueText(p, QlbVirContPainter::valueRoom(r), 48, r.xCaption, 10, kWhite);
}

void drawLabel(QImage &image, const QlbVirCont &r, QPainter &p)
{
    clearToTexture(image, r, p);
    const double w = double(r.mWidth);
    picture(p, QRectF(0, 0, w, 16), pic("LabelBoxL.png"), QRectF(0, 0, w, 16));
    picture(p, QRectF(w - ArrowWidth, 0, ArrowWidth, 16), pic("LabelBoxR.png"), QRectF(0, 0, ArrowWidth, 16));
    p.setRenderHint(QPainter::TextAntialiasing);
    // Centred left of the arrow, so a long value does not run into it.
    const QString t = r.xCaption.toUpper();
    valueText(p, QlbVirContPainter::valueRoom(r), 12, t, 10, kValueBoxText);
}

void drawSplit(QImage &image, const QlbVirCont &r, QPainter &p)
{
    clearToTexture(image, r, p);
    picture(p, QRectF(0, 0, 40, 18), pic("LabelBoxL.png"), QRectF(0, 0, 40, 18));
    picture(p, QRectF(26, 0, 14, 18), pic("LabelBoxR.png"), QRectF(0, 0, 14, 18));
    p.setRenderHint(QPainter::TextAntialiasing);
    valueText(p, QlbVirContPainter::valueRoom(r), 13, r.xCaption, 11, kSplitText);
}

} // namespace

void QlbVirContPainter::PaintCap(QlbVirCont &r)
{
    if (ImageX.isNull() || r.NoCap)
        return;
    QPainter p(&ImageX);
    paintCaption(r, p);
}

void QlbVirContPainter::Draw_Knob(QlbVirCont &r)
{
    QPainter p(&ImageX);
    drawKnob(ImageX, r, p);
}

void QlbVirContPainter::Draw_Label(QlbVirCont &r)
{
    QPainter p(&ImageX);
    drawLabel(ImageX, r, p);
}

void QlbVirContPainter::Draw_Split(QlbVirCont &r)
{
    QPainter p(&ImageX);
    drawSplit(ImageX, r, p);
}
