/*
 * Draws a tab button from two skin pictures chosen by Style, tracks a left-button press and emits
 * Changed when that press is released over the button. Each paint builds a fresh face image the
 * size of the widget, passed through PictureKit::ChangeBrightnessAbsolute with 15, puts the left
 * piece at its left edge and the right piece against its right edge, and darkens the whole face by
 * a further -30 while Down. The caption is drawn over the face at CaptionX, on the baseline
 * topOffset + FontSize. Open puts the look back to its starting state and raises OpenMe.
 */
#include "editor/MSButton.h"

#include "controls/Back_Module.h"
#include "controls/PictureKit.h"
#include "controls/SkinFonts.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int CaptionSize = 11;
constexpr int RightPieceWidth = 10;

QFont captionFont()
{
    return SkinFonts::Font(QStringLiteral("System"), CaptionSize);
}

} // namespace

MSButton::MSButton(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void MSButton::Open()
{
    ForeColor = QColor(0, 0, 0);
    topOffset = 0;
    Down = false;
    emit OpenMe();
}

void MSButton::SetCaption(const QString &text)
{
    Caption = text;
    reDraw(false);
}

QImage MSButton::LeftPiece(qint64 style)
{
    if (style == 16)
        return Back_Module::Picture(QStringLiteral("msButtSlvL.png"));
    if (style == 18)
        return Back_Module::Picture(QStringLiteral("msButtSlvL18.png"));
    return {};
}

QImage MSButton::RightPiece(qint64 style)
{
    if (style == 16)
        return Back_Module::Picture(QStringLiteral("msButtSlvR.png"));
    if (style == 18)
        return Back_Module::Picture(QStringLiteral("msButtSlvR18.png"));
    return {};
}

int MSButton::CaptionX() const
{
    const int textWidth = QFontMetrics(captionFont()).horizontalAdvance(Caption);
    // For example, a 100-pixel button with a 37-pixel caption starts it at 31, and a 110-pixel
    // caption starts at -5.
    return (width() - textWidth) / 2; // integer division truncates toward zero
}

void MSButton::PaintMe(QPainter &g)
{
    g.setFont(captionFont());
    const int x = CaptionX();
    // The font is set and x is computed before this check, but an unknown style returns here, so
    // neither a face nor the caption is painted.
    if (Style != 16 && Style != 18)
        return;
    const QImage left = LeftPiece(Style);
    const QImage right = RightPiece(Style);
    if (left.isNull() || right.isNull())
        return; // nothing reaches the screen; the next paint tries again

    QImage face = PictureKit::ChangeBrightnessAbsolute(PictureKit::NewPicture(width(), height()), 15);
    {
        QPainter p(&face);
        p.drawImage(QPoint(0, 0), left);
        // The right piece sits flush with the right edge: on an 80-pixel button it starts at x 70.
        p.drawImage(QPoint(width() - RightPieceWidth, 0), right);
    }
    if (Down)
        face = PictureKit::ChangeBrightnessAbsolute(face, -30);
    g.drawImage(QPoint(0, 0), face);

    g.setPen(ForeColor);
    // After Open, topOffset 0 with the default FontSize 12 puts the baseline at y 12.
    g.drawText(QPoint(x, int(topOffset + FontSize)), Caption);
}

void MSButton::Clicked()
{
    emit Changed();
}

void MSButton::reDraw(bool)
{
    update();
}

void MSButton::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    PaintMe(g);
}

void MSButton::mousePressEvent(QMouseEvent *event)
{
    // Other buttons are ignored so that the event goes on to the parent widget.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    Down = true;
    reDraw(false);
    event->accept();
}

void MSButton::mouseReleaseEvent(QMouseEvent *event)
{
    // A release with no press on this button first (Down false) is passed on and never counts as a
    // click.
    if (event->button() != Qt::LeftButton || !Down) {
        event->ignore();
        return;
    }
    Down = false;
    reDraw(false);
    const QPoint at = event->position().toPoint();
    // The release counts from the second column to one past the last, both ends included.
    if (at.x() >= 1 && at.x() <= width() && at.y() >= 0 && at.y() <= height())
        Clicked();
}
