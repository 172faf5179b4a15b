/*
 * A canvas widget that paints its picture PPP at its top-left corner; setBounds moves and resizes
 * it and replaces PPP with a black picture of the new size.
 */
#include "generator/MorphScreenClass.h"

#include <QPainter>

MorphScreenClass::MorphScreenClass(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MorphScreenClass::setBounds(int left, int top, int width, int height)
{
    setGeometry(left, top, width, height);
    PPP = QImage(std::max(1, width), std::max(1, height), QImage::Format_ARGB32);
    PPP.fill(Qt::black);
}

void MorphScreenClass::paintEvent(QPaintEvent *)
{
    if (PPP.isNull())
        return;
    QPainter g(this);
    g.drawImage(0, 0, PPP);
}
