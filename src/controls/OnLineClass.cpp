/*
 * Draws text only. Each paint reads the current on-line text, centres it horizontally near the
 * bottom edge in light grey, and records what it drew in m_shown. Status only schedules that
 * paint.
 */
#include "controls/OnLineClass.h"

#include "controls/SkinFonts.h"
#include "core/midi/N_o_t_e_s.h"

#include <QFontMetrics>
#include <QPainter>

OnLineClass::OnLineClass(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
    // The widget is not marked opaque, so the parent's background shows around the text.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void OnLineClass::Status()
{
    update();
}

void OnLineClass::PaintMe(QPainter &g)
{
    const QString text = N_o_t_e_s::OnLineText();
    const QFont font = SkinFonts::Font(QStringLiteral("System"), 8, true);
    g.save();
    g.setRenderHint(QPainter::TextAntialiasing, true);
    g.setFont(font);
    g.setPen(QColor(QRgb(0xF0F0F0)));
    // Truncated toward zero, so a text wider than the control starts left of 0.
    const int x = int((width() - QFontMetrics(font).horizontalAdvance(text)) / 2.0);
    // The baseline sits two pixels above the bottom edge.
    g.drawText(QPoint(x, height() - 2), text);
    g.restore();
    m_shown = text;
}

void OnLineClass::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    PaintMe(g);
}
