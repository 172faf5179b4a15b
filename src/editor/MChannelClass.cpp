/*
 * A hand-drawn channel picker: a press pops up a menu whose tags are the channel plus 100. PopChan
 * turns the chosen tag back into a channel, raises it as Changed and then shows it. Painting goes
 * through PaintMe, which draws the box, the caption and the arrow.
 */
#include "editor/MChannelClass.h"

#include "core/app/MenuPresenter.h"
#include "controls/SkinFonts.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// Menu tags are channel + FirstTag, so PopChan gets the channel back by subtracting it: tag 105
// gives channel 5, shown as "Channel 5".
constexpr qint64 FirstTag = 100;

} // namespace

MChannelClass::MChannelClass(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void MChannelClass::Open()
{
    emit OpenMe();
    resize(110, 18);
}

void MChannelClass::SetChannel(qint64 channel)
{
    Cap = channel == 0 ? QStringLiteral("All Channels") : QStringLiteral("Channel ") + QString::number(channel);
    reDraw(false);
}

MenuNode MChannelClass::ChannelMenu()
{
    MenuNode root;
    root.children.push_back(MenuNode::entry(QStringLiteral("All Channels"), FirstTag));
    for (qint64 n = 1; n <= 16; ++n)
        root.children.push_back(MenuNode::entry(QStringLiteral("Channel ") + QString::number(n), FirstTag + n));
    return root;
}

void MChannelClass::PopChan()
{
    // A negative tag ends the call with nothing changed, and so does any tag outside 100-116 after
    // the subtraction.
    const qint64 tag = MenuPresenter::popUp(ChannelMenu(), 0);
    if (tag < 0)
        return;
    const qint64 channel = tag - FirstTag;
    if (channel < 0 || channel > 16)
        return;
    // Changed goes out before the caption is updated, and SetChannel itself raises nothing, so
    // listeners hear each choice once.
    emit Changed(channel);
    SetChannel(channel);
}

void MChannelClass::DrawArrDown(QPainter &g, int x, int y)
{
    // Five rows, each one pixel shorter at both ends: widths 9, 7, 5, 3 and 1 pixels from y down
    // to y + 4, a downward triangle.
    for (int i = 0; i <= 4; ++i)
        g.drawLine(x + i, y + i, x + 8 - i, y + i);
}

void MChannelClass::reDraw(bool)
{
    update();
}

void MChannelClass::PaintMe(QPainter &g)
{
    g.fillRect(rect(), QColor(0x00, 0x00, 0x00));
    g.setPen(QColor(0xB6, 0xB6, 0xB6));
    g.drawRect(QRect(0, 0, width() - 1, height() - 1));
    g.setPen(QColor(0xFF, 0xFF, 0xFF));
    g.setFont(SkinFonts::Font(QStringLiteral("System"), 12));
    g.drawText(QPoint(5, 14), Cap);
    g.setPen(QColor(0xC0, 0xC0, 0xC0));
    DrawArrDown(g, 96, 7);
}

void MChannelClass::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    PaintMe(g);
}

void MChannelClass::mousePressEvent(QMouseEvent *event)
{
    // The press is marked ignored, so Qt may pass it on to the parent as well; the menu pops up
    // either way.
    event->ignore();
    PopChan();
}
