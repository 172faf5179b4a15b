// The pictures of the intro and About panel: the splash picture composed for each showing, and
// the panel's dimming backdrop.
#include "editor/IntroCon.h"

#include "controls/Back_Module.h"
#include "controls/PictureKit.h"
#include "controls/SkinFonts.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

// The mask as the picture's alpha: black opaque, white fully transparent, greys in between.
QImage MaskAsAlpha(const QImage &mask)
{
    QImage alpha(mask.size(), QImage::Format_ARGB32_Premultiplied);
    const QImage src = mask.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < src.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(alpha.scanLine(y));
        for (int x = 0; x < src.width(); ++x)
            out[x] = qRgba(0, 0, 0, 255 - qGray(in[x]));
    }
    return alpha;
}

} // namespace

void IntroCon::InitSplash()
{
    const QImage &splash = Back_Module::Picture(QStringLiteral("Ver2_Splash_Screen.bmp"));
    const QImage &mask = Back_Module::Picture(QStringLiteral("Ver2_Splash_Screen_Mask.bmp"));
    if (splash.isNull() || mask.isNull()) {
        // Without its picture the showing stops before the panel moves or shows.
        Pic = QImage();
        return;
    }

    Pic = PictureKit::NewPicture(splash.width(), splash.height());
    QPainter p(&Pic);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(0, 0), splash);
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.drawImage(QPoint(0, 0), MaskAsAlpha(mask));

    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(SkinFonts::Font(QStringLiteral("System"), 12, true));
    p.setPen(QColor(0xFF, 0xFF, 0xFF));
    p.drawText(QPoint(Version_Left, Version_Top), VersionLine());
    p.drawText(QPoint(Copyright_Left, Copyright_Top), NoticeLine());
}

void IntroCon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // A black layer whose mask is 0x808040 dims the window below it channel by channel:
    // red and green to half, blue to a quarter.
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    p.fillRect(rect(), QColor(0x80, 0x80, 0x40));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);

    // In the About view, a dark box behind the support caption and the link below it.
    if (SoftSupCap()->isVisibleTo(this)) {
        const QRect cap = SoftSupCap()->geometry();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0));
        p.drawRoundedRect(QRectF(cap.left(), cap.top() - 6, cap.width(), 60), 2.5, 2.5);
    }
}
