/*
 * Draws the sequencer scroll bar into one picture, PIC, and turns pointer input into value
 * changes. Paint_Me rebuilds PIC from the two arrow cells and a track picture from f_Scroll_Ver or
 * f_Scroll_Hor, and paintEvent only copies PIC to the screen, so each state change has to end in
 * Paint_Me. Value moves only through SetPosition, which clamps to 0..Max, signals, scrolls a bound
 * list and repaints; Increase, the mouse handlers and a repeat timer all go through it. The
 * thumb's place comes from ScrollGeometry's single-precision scale, which drawing, hit testing and
 * dragging all share.
 */
#include "controls/SQ_ScrollClass.h"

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

#include <algorithm>

namespace {

const QColor TrackGrey(0x80, 0x80, 0x80);
const QColor TrackFrame(0x38, 0x38, 0x38);
const QColor CaptionBox(0x57, 0x57, 0x57);
constexpr qint64 Cell = SQ_ScrollClass::Thickness;
// The pointer follows the thumb's centre: arrow plus half the thumb.
constexpr qint64 DragGrab = Cell + SQ_ScrollClass::ThumbLength / 2;

// Cell n (0 released, 1 pressed) of an arrow strip at (x, y).
void DrawCell(QPainter &g, const QString &strip, int cell, int x, int y)
{
    // The strip holds its cells side by side, so cell 1 is read from x = 18; m_downDec and
    // m_downInc serve as that index.
    g.drawImage(QRect(x, y, int(Cell), int(Cell)), Back_Module::Picture(strip),
                QRect(int(Cell) * cell, 0, int(Cell), int(Cell)));
}

// Picture sizes are kept within 1..32767, so a bar shorter than its two arrows still gets a valid
// picture: a 30-pixel vertical bar has a track of 30 - 36 = -6, which is drawn 1 pixel high.
int Extent(qint64 v) { return int(std::clamp<qint64>(v, 1, 32767)); }

} // namespace

SQ_ScrollClass::SQ_ScrollClass(QWidget *parent) : DrawnMouseArea(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // The bar paints every pixel of itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

float SQ_ScrollClass::unitStep() const
{
    // The thumb travels over the bar minus both arrows and its own length: a 300-pixel bar with
    // Max 100 gives (300 - 36 - 60) / 100 = 2.04 pixels per unit.
    return ScrollGeometry::UnitStep(barLength() - 2 * Cell - ThumbLength, Max);
}

qint64 SQ_ScrollClass::thumbOffset() const { return ScrollGeometry::ThumbOffset(Value, unitStep()); }

qint64 SQ_ScrollClass::CalculateTop() const
{
    // Unlike thumbOffset, this keeps the fraction until the final conversion and adds the first
    // arrow to give bar coordinates: Value 50 on that bar gives 50 x 2.04 + 18 = 120.
    const double top = double(Value) * double(unitStep()) + double(Cell);
    return static_cast<qint64>(std::clamp(top, -1.0e9, 1.0e9));
}

void SQ_ScrollClass::SetPosition(qint64 value, bool raise)
{
    if (value == Value)
        return;
    value = ScrollGeometry::ClampToRange(value, Max);
    // A second check catches input that clamping brings back to Value, such as 150 with Max 100
    // while Value is already 100.
    if (value == Value)
        return;
    Value = value;
    if (raise)
        emit Changed();
    // The range is refreshed from the list first (SetMax ignores its argument when a list is
    // bound), and then the list's top row is set to Value.
    if (LSB) {
        SetMax(0);
        if (LSB)
            ScrollListLink::ScrollTo(*LSB, Value);
    }
    Paint_Me();
}

void SQ_ScrollClass::Increase(qint64 step) { SetPosition(ScrollGeometry::ClampToRange(Value + step, Max), true); }

void SQ_ScrollClass::SetMax(qint64 value)
{
    // A bound list overrides value: its rows and height decide Max and visibility, and the bar
    // takes the list's height.
    if (LSB) {
        const ScrollListLink::Range r = ScrollListLink::ForList(*LSB);
        Max = r.max;
        setVisible(r.visible);
        resize(width(), LSB->height());
    } else {
        Max = value;
    }
    Paint_Me();
}

void SQ_ScrollClass::setBounds(int left, int top, int width, int height)
{
    QRect r = geometry();
    if (r.left() != left)
        r.moveLeft(left);
    if (r.top() != top)
        r.moveTop(top);
    if (r.height() != height)
        r.setHeight(height);
    if (r.width() != width)
        r.setWidth(width);
    setGeometry(r);
    Paint_Me();
}

void SQ_ScrollClass::setSize(int length)
{
    if (length == barLength())
        return;
    if (horizontal())
        resize(length, height());
    else
        resize(width(), length);
    Paint_Me();
}

void SQ_ScrollClass::reDraw(bool) { update(); }

QImage SQ_ScrollClass::f_Scroll_Ver()
{
    QImage pic = PictureKit::NewPicture(int(Cell), Extent(height() - 2 * Cell));
    pic.fill(TrackGrey);
    QPainter g(&pic);
    // The thumb fills the 18 x 60 that the hit test and the scale take it for.
    g.drawImage(QRect(0, int(thumbOffset()), int(Cell), int(ThumbLength)),
                Back_Module::Picture(QStringLiteral("Thumb_Ver.bmp")));
    return pic;
}

QImage SQ_ScrollClass::f_Scroll_Hor()
{
    const int track = Extent(width() - 2 * Cell);
    QImage pic = PictureKit::NewPicture(track, int(Cell));
    pic.fill(TrackGrey);
    QPainter g(&pic);
    g.setPen(TrackFrame);
    g.setBrush(Qt::NoBrush);
    g.drawRect(0, 0, track - 1, int(Cell) - 1);
    const int t = int(thumbOffset());
    g.drawImage(QRect(t, 0, int(ThumbLength), int(Cell)), Back_Module::Picture(QStringLiteral("Thumb_Hor.bmp")));

    // The caption sits on a darker 30 x 11 box in the middle of the 60-pixel thumb (pixels 15 to
    // 45 of it), centred by its measured width with its baseline 12 pixels down.
    const QString caption = GetCaption ? GetCaption() : QString();
    if (!caption.isEmpty()) {
        g.fillRect(QRect(t + 15, 2, 30, 11), CaptionBox);
        const QFont font = SkinFonts::Font(QStringLiteral("System"), 11, true);
        g.setFont(font);
        g.setPen(QColor(0xFF, 0xFF, 0xFF));
        const int w = QFontMetrics(font).horizontalAdvance(caption);
        g.drawText(t + (int(ThumbLength) - w) / 2, 12, caption);
    }
    return pic;
}

void SQ_ScrollClass::Paint_Me()
{
    // A new picture at the current size each time, so a resized bar shows no stale pixels; the
    // track goes between the arrows at offset 18.
    PIC = PictureKit::NewPicture(Extent(width()), Extent(height()));
    {
        QPainter g(&PIC);
        if (horizontal()) {
            DrawCell(g, QStringLiteral("Scroll_Slv_HL.png"), m_downDec, 0, 0);
            DrawCell(g, QStringLiteral("Scroll_Slv_HR.png"), m_downInc, width() - int(Cell), 0);
            Migration_Module::draw_picture(g, f_Scroll_Hor(), int(Cell), 0);
        } else {
            DrawCell(g, QStringLiteral("Scroll_Slv_VT.png"), m_downDec, 0, 0);
            DrawCell(g, QStringLiteral("Scroll_Slv_VB.png"), m_downInc, 0, height() - int(Cell));
            Migration_Module::draw_picture(g, f_Scroll_Ver(), 0, int(Cell));
        }
    }
    reDraw(false);
}

bool SQ_ScrollClass::MouseDown(int x, int y, bool contextual)
{
    // Every press starts with no drag and both arrows released.
    DragON = false;
    m_downDec = 0;
    m_downInc = 0;
    if (contextual) {
        emit Pop_up(x, y);
        return false;
    }
    emit On_mouseDown();
    // The range is refreshed before the hit test, because the list's rows may have changed since
    // the last paint.
    if (LSB)
        SetMax(Max);
    // Regions are tested along the bar in order; on a 300-pixel bar with the thumb at 120, p below
    // 18 steps back, above 282 steps forward, 18..119 pages back, 120..180 grabs the thumb, and
    // the rest pages forward.
    const qint64 p = horizontal() ? x : y;
    const qint64 length = barLength();
    const qint64 c = CalculateTop();
    // Arrow presses are kept and raise Arrow_Start so a repeat timer can run; the arrow is painted
    // pressed before the first step.
    if (p < Cell) {
        m_downDec = 1;
        emit Arrow_Start(-1);
        Paint_Me();
        Increase(-1);
        return true;
    }
    if (p > length - Cell) {
        m_downInc = 1;
        emit Arrow_Start(1);
        Paint_Me();
        Increase(1);
        return true;
    }
    // Track presses page once and are not kept, so no drag or release follows them.
    if (p < c) {
        Increase(-LargeChange);
        return false;
    }
    if (p <= c + ThumbLength) {
        DragON = true;
        return true;
    }
    Increase(LargeChange);
    return false;
}

void SQ_ScrollClass::MouseDrag(int x, int y)
{
    if (!DragON)
        return;
    const qint64 p = horizontal() ? x : y;
    // The pointer stands for the thumb's centre: with scale 2.04, p = 200 gives (200 - 48) / 2.04
    // = 74.5, which is truncated to 74. While the scale is 0 the drag does nothing.
    if (const auto v = ScrollGeometry::DragValue(p, DragGrab, unitStep()))
        SetPosition(*v, true);
}

void SQ_ScrollClass::MouseUp(int, int)
{
    if (DragON)
        return;
    emit On_mouseUp();
    m_downDec = 0;
    m_downInc = 0;
    emit Arrow_Stop();
    Paint_Me();
}

bool SQ_ScrollClass::MouseWheel(int, int deltaY)
{
    emit On_mouseWheel();
    // Negative deltaY (away from the user) steps forward by one, positive steps back, and zero
    // does nothing.
    if (deltaY < 0)
        Increase(1);
    else if (deltaY > 0)
        Increase(-1);
    return false;
}

void SQ_ScrollClass::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.drawImage(QPoint(0, 0), PIC);
}

void SQ_ScrollClass::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The picture may have been built at another size while the bar was hidden.
    if (PIC.size() != size())
        Paint_Me();
}

void SQ_ScrollClass::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Keeps the picture as large as the bar when the owner resizes it the Qt way.
    if (PIC.size() != size())
        Paint_Me();
}

bool SQ_ScrollClass::pressAt(QPoint at, bool contextual)
{
    return MouseDown(at.x(), at.y(), contextual);
}

void SQ_ScrollClass::dragTo(QPoint at)
{
    MouseDrag(at.x(), at.y());
}

void SQ_ScrollClass::releaseAt(QPoint at)
{
    MouseUp(at.x(), at.y());
}

bool SQ_ScrollClass::wheelAt(QPoint, int deltaX, int deltaY)
{
    return MouseWheel(deltaX, deltaY);
}
