/*
 * Holds the geometry and input of the drawn scroll bars. The track lies between 16-pixel end
 * zones, and the thumb's place is Value times a unit step worked out from the free track length
 * and Max. Every move goes through moveTo, which clamps, repaints, may raise Changed and scrolls a
 * bound list after taking its range. Presses on the ends and on the track step the value and are
 * declined; a press on the thumb is taken, so the drag and the MouseUp release follow.
 */
#include "controls/DrawnScrollBar.h"

#include "controls/Back_Module.h"
#include "controls/Migration_Module_Draw.h"
#include "controls/PictureKit.h"
#include "controls/ScrollGeometry.h"
#include "controls/ScrollListLink.h"
#include "controls/SkinFonts.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {

const QColor TrackGrey(0x80, 0x80, 0x80);
const QColor TrackFrame(0x61, 0x61, 0x61);
constexpr qint64 EndZone = 16;

} // namespace

DrawnScrollBar::DrawnScrollBar(qint64 thumbLength, qint64 shortestVerticalTrack, QWidget *parent)
    : DrawnMouseArea(parent), m_thumb(thumbLength), m_shortestVerticalTrack(shortestVerticalTrack)
{
    setFocusPolicy(Qt::NoFocus);
}

qint64 DrawnScrollBar::barLength() const { return horizontal() ? width() : height(); }

qint64 DrawnScrollBar::crossSize() const { return horizontal() ? height() : width(); }

float DrawnScrollBar::unitStep() const
{
    // The free track is the bar minus both end zones and the thumb: a 200-pixel bar with a
    // 42-pixel thumb leaves 126 pixels for the values 0..Max.
    return ScrollGeometry::UnitStep(barLength() - 2 * EndZone - m_thumb, Max);
}

qint64 DrawnScrollBar::ThumbOffset() const { return ScrollGeometry::ThumbOffset(Value, unitStep()); }

qint64 DrawnScrollBar::CalculateTop() const { return ThumbOffset() + EndZone; }

void DrawnScrollBar::reDraw(bool) { update(); }

void DrawnScrollBar::moveTo(qint64 v, bool raise)
{
    // Checked both before and after clamping, so a value already at its limit neither repaints nor
    // raises Changed.
    if (v == Value)
        return;
    v = ScrollGeometry::ClampToRange(v, Max);
    if (v == Value)
        return;
    Value = v;
    reDraw(false);
    if (raise)
        emit Changed();
    if (LSB) {
        // Max and the bar's height are refreshed from the list before the list is scrolled.
        rangeFromList();
        ScrollListLink::ScrollTo(*LSB, Value);
    }
}

void DrawnScrollBar::Increase(qint64 step)
{
    moveTo(ScrollGeometry::ClampToRange(Value + step, Max), true);
}

void DrawnScrollBar::rangeFromList()
{
    if (!LSB)
        return;
    const ScrollListLink::Range r = ScrollListLink::ForList(*LSB);
    Max = r.max;
    setVisible(r.visible);
    resize(width(), LSB->height());
    reDraw(false);
}

bool DrawnScrollBar::Mouse_Down(int x, int y)
{
    rangeFromList();
    const qint64 pos = horizontal() ? x : y;
    const qint64 length = barLength();
    const qint64 cross = crossSize();
    const qint64 top = CalculateTop();
    // The end buttons are measured by the bar's cross size, not by EndZone. On a vertical bar they
    // page by LargeChange; on a horizontal bar they step by 1.
    if (pos < cross) {
        Increase(horizontal() ? -1 : -LargeChange);
        return false;
    }
    if (pos > length - cross) {
        Increase(horizontal() ? 1 : LargeChange);
        return false;
    }
    // Example: Value 0 puts the thumb's top at 16, so with a 42-pixel thumb a press at y = 100
    // lies past 58 and pages forward. Each of these presses returns false and is not taken.
    if (pos < top) {
        Increase(-LargeChange);
        return false;
    }
    if (pos > top + m_thumb) {
        Increase(LargeChange);
        return false;
    }
    return true;
}

void DrawnScrollBar::Mouse_Drag(int x, int y)
{
    const qint64 pos = horizontal() ? x : y;
    // The thumb's centre follows the pointer.
    if (const auto v = ScrollGeometry::DragValue(pos, EndZone + m_thumb / 2, unitStep()))
        moveTo(*v, true);
}

bool DrawnScrollBar::Mouse_Wheel(int, int deltaY)
{
    // A negative deltaY steps one forward and a positive one steps back. Returning false lets the
    // wheel event go on to the parent as well.
    if (deltaY < 0)
        Increase(1);
    else if (deltaY > 0)
        Increase(-1);
    return false;
}

QImage DrawnScrollBar::f_Scroll_Ver()
{
    qint64 track = height() - 2 * EndZone;
    // A bar too short for any track falls back to the length given at construction.
    if (track < 1)
        track = m_shortestVerticalTrack;
    QImage pic = PictureKit::NewPicture(16, int(track));
    pic.fill(TrackGrey);
    QPainter g(&pic);
    g.drawImage(QPoint(0, int(ThumbOffset())), Back_Module::Picture(QStringLiteral("Thumb_Ver.bmp")));
    return pic;
}

QImage DrawnScrollBar::f_Scroll_Hor()
{
    qint64 track = width() - 2 * EndZone;
    if (track < 1)
        track = 1;
    QImage pic = PictureKit::NewPicture(int(track), 16);
    pic.fill(TrackGrey);
    QPainter g(&pic);
    g.setPen(TrackFrame);
    g.setBrush(Qt::NoBrush);
    g.drawRect(0, 0, int(track) - 1, 15);
    const int offset = int(ThumbOffset());
    Migration_Module::draw_picture(g, horizontalThumb(), offset, 0);

    const QString caption = GetCaption ? GetCaption() : QString();
    if (!caption.isEmpty()) {
        const QFont font = SkinFonts::Font(QStringLiteral("System"), 11);
        g.setFont(font);
        g.setPen(QColor(0xFF, 0xFF, 0xFF));
        const int w = QFontMetrics(font).horizontalAdvance(caption);
        // Centred on the thumb with its baseline at 12: a 30-pixel caption on a 60-pixel thumb
        // starts 15 pixels into the thumb.
        g.drawText(offset + (int(m_thumb) - w) / 2, 12, caption);
    }
    return pic;
}

void DrawnScrollBar::paintVerticalEnds(QPainter &g)
{
    g.drawImage(QPoint(0, 0), Back_Module::Picture(QStringLiteral("Top_Ver.png")));
    g.drawImage(QPoint(0, height() - 16), Back_Module::Picture(QStringLiteral("Bottom_Ver.png")));
}

void DrawnScrollBar::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    PaintAll(g);
}

bool DrawnScrollBar::pressAt(QPoint at, bool)
{
    return Mouse_Down(at.x(), at.y());
}

void DrawnScrollBar::dragTo(QPoint at)
{
    Mouse_Drag(at.x(), at.y());
}

void DrawnScrollBar::releaseAt(QPoint at)
{
    emit MouseUp(at.x(), at.y());
}

bool DrawnScrollBar::wheelAt(QPoint, int deltaX, int deltaY)
{
    return Mouse_Wheel(deltaX, deltaY);
}
