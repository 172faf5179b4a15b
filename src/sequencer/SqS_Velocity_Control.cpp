/*
 * Shows the current track's velocities as bars and lets a press and drag set them. PAINT_STEP
 * draws one step into the small PPPS image and copies that image into the 64-column BackGround at
 * the scrolled position. PaintMe does this for every step, and paintEvent only copies BackGround
 * to the screen. The press picks a step (a tied step stands for its root), records the undo step
 * and applies the first value; each move then applies a value through Set_Vel_Value.
 */
#include "sequencer/SqS_Velocity_Control.h"

#include "core/model/newUpdateModule.h"
#include "sequencer/SeqLaneDrawing.h"
#include "sequencer/SeqPolyClass.h"
#include "sequencer/Sequen_Module.h"

#include <QMouseEvent>
#include <QPainter>

using namespace SeqLaneDrawing;

namespace {

const QColor Bar(0x9A9A9A);

} // namespace

SqS_Velocity_Control::SqS_Velocity_Control(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The pictures are made after the resize so they match the 127-pixel height.
    resize(1920, 127);
    makePictures();
}

void SqS_Velocity_Control::makePictures()
{
    // At least one pixel, so a collapsed widget still gets valid pictures.
    const int h = std::max(1, height());
    PPPS = QImage(ColumnWidth, h, QImage::Format_RGB32);
    PPPS.fill(CellBackground);
    BackGround = QImage(ColumnWidth * 64, h, QImage::Format_RGB32);
    BackGround.fill(CellBackground);
}

void SqS_Velocity_Control::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only a height change rebuilds, and the new pictures stay blank until the next PaintMe.
    if (height() != BackGround.height())
        makePictures();
}

qint64 SqS_Velocity_Control::getCol(qint64 x) const { return x / ColumnWidth + pLeft; }

// Example: y 0 gives 127, y 27 gives 100 and y 127 gives 0; a point below the lane gives 0 and one
// above it gives 127.
qint64 SqS_Velocity_Control::getValue(qint64 y) const
{
    if (y > height())
        return 0;
    if (y < 0)
        return 127;
    return std::max<qint64>(127 - y, 0);
}

qint64 SqS_Velocity_Control::Max_HOR() const { return 64 - width() / ColumnWidth; }

void SqS_Velocity_Control::setLeft(qint64 left)
{
    pLeft = left < Max_HOR() ? left : Max_HOR();
    if (pLeft < 0)
        pLeft = 0;
}

void SqS_Velocity_Control::SetPosition(qint64 left)
{
    setLeft(left);
    emit PositionChanged(left);
    emit SetMaxArea(Max_HOR());
    PaintMe(Sequen_Module::Cur_Track());
}

void SqS_Velocity_Control::Seq_SelectPenMode(qint64 mode) { Draw_Mode = mode; }

void SqS_Velocity_Control::upDateLen(qint64 last)
{
    if (last == pLen)
        return;
    pLen = last;
    PaintMe(Sequen_Module::Cur_Track());
}

void SqS_Velocity_Control::PaintMe(qint64 track)
{
    // Right of step 63's column (while scrolled) the cache shows the plain background.
    if (pLeft > 0) {
        QPainter b(&BackGround);
        // Example: with pLeft 4, x 1800 to 1920 is cleared.
        b.fillRect(QRect(int((64 - pLeft) * ColumnWidth), 0, int(pLeft * ColumnWidth), BackGround.height()), CellBackground);
    }
    for (qint64 step = 0; step < 64; ++step)
        PAINT_STEP(track, step, false);
    reDraw(false);
}

void SqS_Velocity_Control::PAINT_STEP(qint64 track, qint64 s, bool refresh)
{
    const int h = PPPS.height();
    PPPS.fill(CellBackground);
    const SeqPolyClass &seq = *Declaration_Module::EVL_SEQ;
    // Steps past the sequence length keep the empty cell.
    if (s <= seq.SequencerLen(Layer_ID, 0)) {
        const bool tied = seq.is_Tie(Layer_ID, track, s);
        const qint64 v = seq.get_Value_Vel(Layer_ID, track, tied ? seq.find_TieRoot(Layer_ID, track, s) : s);
        if (v > 0) {
            // bar = v * h / 127, so at a height of 127 the bar is v pixels tall.
            const int bar = int(float(v) * (float(h) / 127.0f));
            const int top = h - bar;
            const bool next = s < 63 && seq.is_Tie(Layer_ID, track, s + 1);
            QPainter g(&PPPS);
            // drawSeparator runs only on a step whose next step is not tied.
            if (!next)
                drawSeparator(g, h);
            const int x = tied ? 0 : 8;
            // The widths join a chain into one bar: an untied step alone fills x 8-21, a step with
            // a tie after it reaches 29, tied steps start at 0, and the chain's last step ends at
            // 21.
            const int w = tied ? (next ? 30 : 22) : (next ? 22 : 14);
            g.fillRect(x, top, w, bar, Bar);
        }
    }
    const int x = int((s - pLeft) * ColumnWidth);
    QPainter b(&BackGround);
    b.drawImage(x, 0, PPPS);
    if (refresh)
        reDrawRect(x, 0, ColumnWidth, h, false);
}

void SqS_Velocity_Control::Set_Vel_Value(qint64 track, qint64 step, qint64 value, bool send)
{
    if (value < 0 || value > 127 || step < 0 || step > 63)
        return;
    SeqPolyClass &seq = *Declaration_Module::EVL_SEQ;
    if (send) {
        // An unchanged value does nothing, not even emit ValueChanged.
        if (seq.get_Value_Vel(Layer_ID, track, step) == value)
            return;
        seq.Send_Sequencer_Velocity(Layer_ID, track, step, value);
    }
    emit ValueChanged(track, step, value);
    PAINT_STEP(track, step, false);
    // The tied steps after it show the same bar, so they are redrawn too.
    while (step < 63 && seq.is_Tie(Layer_ID, track, step + 1)) {
        ++step;
        PAINT_STEP(track, step, false);
    }
    reDraw(false);
}

void SqS_Velocity_Control::reDraw(bool) { update(); }

void SqS_Velocity_Control::reDrawRect(qint64 x, qint64 y, qint64 width, qint64 height, bool)
{
    update(QRect(int(x), int(y), int(width), int(height)));
}

void SqS_Velocity_Control::mousePressEvent(QMouseEvent *event)
{
    // Cleared first, so a rejected press starts no drag.
    m_pressed = false;
    qint64 s = getCol(qint64(event->position().x()));
    const qint64 track = Sequen_Module::Cur_Track();
    const SeqPolyClass &seq = *Declaration_Module::EVL_SEQ;
    // A press past the sequence length is ignored and passes on to the parent.
    if (s < 0 || s > seq.SequencerLen(Layer_ID, 0)) {
        event->ignore();
        return;
    }
    if (seq.is_Tie(Layer_ID, track, s))
        s = seq.find_TieRoot(Layer_ID, track, s);
    const qint64 v = getValue(qint64(event->position().y()));
    CurStep = s;
    newUpdateModule::UNDO_PARAM().Add_mParams(QStringLiteral("Note Velocity"));
    Set_Vel_Value(track, s, v, true);
    // The press is the gesture's first sample: a drag back to a value of an earlier gesture
    // must still apply.
    mC = s;
    mR = v;
    m_pressed = true;
    event->accept();
}

void SqS_Velocity_Control::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    // With Draw_Mode 0 the pressed step is kept, so moving changes only its height.
    qint64 s = Draw_Mode == 0 ? CurStep : getCol(qint64(event->position().x()));
    const qint64 track = Sequen_Module::Cur_Track();
    if (s < 0 || s > 63)
        return;
    const SeqPolyClass &seq = *Declaration_Module::EVL_SEQ;
    if (seq.is_Tie(Layer_ID, track, s))
        s = seq.find_TieRoot(Layer_ID, track, s);
    const qint64 v = getValue(qint64(event->position().y()));
    if (s == mC && v == mR)
        return;
    mC = s;
    mR = v;
    Set_Vel_Value(track, s, v, true);
}

void SqS_Velocity_Control::mouseReleaseEvent(QMouseEvent *) { m_pressed = false; }

void SqS_Velocity_Control::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.drawImage(0, 0, BackGround);
}

NoteVelCntr::NoteVelCntr(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(26, 127);
}

void NoteVelCntr::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    const int w = width();
    const int h = height();
    g.fillRect(0, 0, w, h, QColor(0x423E44));
    g.setPen(QColor(0xFFFFFF));
    struct Tick
    {
        int y, from;
    };
    for (const Tick t : {Tick{0, 10}, Tick{16, 3}, Tick{32, 5}, Tick{48, 3}, Tick{64, 10}, Tick{80, 3}, Tick{96, 5}, Tick{112, 3}})
        g.drawLine(w - t.from, t.y, w - 2, t.y);
    g.drawLine(w - 10, h - 1, w, h - 1);
}
