#include "editor/Wood_Class.h"

#include "controls/Back_Module.h"
#include "editor/EditX.h"

#include <QPainter>

Wood_Class::Wood_Class(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    resize(DesignWidth, DesignHeight);
}

void Wood_Class::PaintMe(QPainter &g)
{
    if (isHidden())
        return;
    const QImage &wood = Back_Module::Picture(woodType == 0 ? QStringLiteral("Side_Wood_L.png")
                                                            : QStringLiteral("Side_Wood_R.png"));
    if (wood.isNull())
        return;
    // Stretched, not tiled: the 740 rows of grain always cover the cheek's height.
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawImage(QRect(0, 0, DesignWidth, height()), wood, QRect(0, 0, DesignWidth, DesignHeight));
}

void Wood_Class::ScaleMe()
{
    const EditX *window = EditX::existing();
    if (!window || !window->area())
        return;
    const QWidget *area = window->area();
    setGeometry(woodType == 0 ? 0 : area->width() - DesignWidth, 0, DesignWidth, area->height());
}

void Wood_Class::reDraw(bool /*erase*/)
{
    // The cheek paints its whole area opaquely, so erasing first would change nothing.
    update();
}

void Wood_Class::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    PaintMe(g);
}
