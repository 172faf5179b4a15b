#include "banks/CatBankCont.h"

#include <QPainter>

CatBankCont::CatBankCont(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CatBank"));
    setFocusPolicy(Qt::NoFocus);
}

void CatBankCont::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.fillRect(rect(), QColor::fromRgb(0x202124));
}
