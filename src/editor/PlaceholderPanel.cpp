/*
 * A named, unfocusable panel that draws a grey one-pixel frame and its caption inset 8 by 6 at the
 * top left, or draws nothing when the caption is empty.
 */
#include "editor/PlaceholderPanel.h"

#include <QPainter>

PlaceholderPanel::PlaceholderPanel(const QString &name, const QString &caption, QWidget *parent)
    : QWidget(parent)
    , m_caption(caption)
{
    setObjectName(name);
    setFocusPolicy(Qt::NoFocus);
}

void PlaceholderPanel::paintEvent(QPaintEvent *)
{
    if (m_caption.isEmpty())
        return;
    QPainter p(this);
    p.setPen(QColor(0x3a, 0x3c, 0x42));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(QColor(0x6a, 0x6d, 0x75));
    p.drawText(rect().adjusted(8, 6, -8, -6), Qt::AlignLeft | Qt::AlignTop, m_caption);
}
