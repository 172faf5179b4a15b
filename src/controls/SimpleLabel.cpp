/*
 * Implements a label widget. It either copies a prebuilt picture of its centred caption over
 * BackColor or, when transparent, draws the caption text directly on each paint. InitializeMe
 * stores the look and calls Caption. Caption rebuilds PPP at the widget's current size. setBounds
 * replaces PPP with an empty picture that stays until the next Caption call.
 */
#include "controls/SimpleLabel.h"

#include "controls/PictureKit.h"
#include "controls/SkinFonts.h"

#include <QFontMetrics>
#include <QPainter>

SimpleLabel::SimpleLabel(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
}

void SimpleLabel::InitializeMe(const QString &caption, const QString &font, qint64 size, bool bold, qint64,
                               QColor back, QColor fore, bool transparent)
{
    PPP = PictureKit::NewPicture(width(), height());
    Transp = transparent;
    xCaption = caption;
    TextFont = font;
    FontSize = size;
    ForeColor = fore;
    Bold = bold;
    BackColor = back;
    Caption(xCaption);
}

QFont SimpleLabel::CaptionFont() const
{
    return SkinFonts::Font(TextFont, int(FontSize), Bold);
}

void SimpleLabel::Caption(const QString &text)
{
    // PPP is remade at the widget's size at the time of the call, so Caption should follow any
    // resize for the picture to match.
    PPP = PictureKit::NewPicture(width(), height());
    xCaption = text;
    QPainter p(&PPP);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.fillRect(QRect(0, 0, PPP.width(), PPP.height()), BackColor);
    const QFont f = CaptionFont();
    p.setFont(f);
    p.setPen(ForeColor);
    const int textWidth = QFontMetrics(f).horizontalAdvance(text);
    // For example, width 100 and a text 37 wide give x 31. A text wider than the label gives a
    // negative x, so both ends are clipped.
    const int x = int((width() - textWidth) / 2.0); // truncated toward zero
    p.drawText(QPoint(x, int(FontSize) + 1), text);
    p.end();
    // Only schedules a repaint; paintEvent then copies PPP, or draws the text itself when Transp
    // is set.
    reDraw(false);
}

void SimpleLabel::PaintMe(QPainter &g)
{
    g.drawImage(QPoint(0, 0), PPP);
}

void SimpleLabel::reDraw(bool)
{
    update();
}

void SimpleLabel::setBounds(qint64 left, qint64 top, qint64 width, qint64 height)
{
    setGeometry(int(left), int(top), int(width), int(height));
    PPP = PictureKit::NewPicture(int(width), int(height));
}

void SimpleLabel::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.setRenderHint(QPainter::TextAntialiasing, true);
    // Transparent labels ignore PPP and BackColor and draw the text left-aligned at x 2 rather
    // than centred.
    if (Transp) {
        g.setFont(CaptionFont());
        g.setPen(ForeColor);
        g.drawText(QPoint(2, int(FontSize) + 1), xCaption);
        return;
    }
    PaintMe(g);
}
