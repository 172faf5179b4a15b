/*
 * Shows and edits the tie row of the current track, one cell per step. Each cell is drawn into its
 * own picture in PPP and then copied into BackGround at its scrolled x, and paintEvent only blits
 * BackGround. Writes go to Declaration_Module::EVL_SEQ through Set_TieValue, either sent or only
 * stored. Clicks and outside changes both pass through the same step-0 and length checks before
 * writing, and then emit hasChanged.
 */
#include "sequencer/SqS_CapTie_control.h"

#include "controls/SkinFonts.h"
#include "core/model/newUpdateModule.h"
#include "sequencer/SeqLaneDrawing.h"
#include "sequencer/SeqPolyClass.h"
#include "sequencer/Sequen_Module.h"

#include <QMouseEvent>
#include <QPainter>

using namespace SeqLaneDrawing;

SqS_CapTie_control::SqS_CapTie_control(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // 1920 = 64 columns × 30.
    resize(1920, 20);
    makePictures();
}

void SqS_CapTie_control::makePictures()
{
    // Made at the row's height when it opens; they keep that height.
    const int h = std::max(1, height());
    for (QImage &cell : PPP) {
        cell = QImage(ColumnWidth, h, QImage::Format_RGB32);
        cell.fill(CellBackground);
    }
    BackGround = QImage(ColumnWidth * 64, h, QImage::Format_RGB32);
    BackGround.fill(CellBackground);
}

void SqS_CapTie_control::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The pictures follow a new height; the editor repaints the row after laying it out.
    if (height() != BackGround.height())
        makePictures();
}

// For example, x 95 with pLeft 4 gives 95 / 30 + 4 = 7.
qint64 SqS_CapTie_control::getCol(qint64 x) const { return x / ColumnWidth + pLeft; }

// The last left step that still fills the width; a width of 900 shows 30 columns and gives 34.
qint64 SqS_CapTie_control::Max_HOR() const { return 64 - width() / ColumnWidth; }

void SqS_CapTie_control::setLeft(qint64 left)
{
    // The value is capped at Max_HOR first and then raised to 0, so a row wider than 64 columns
    // stays at step 0.
    pLeft = left < Max_HOR() ? left : Max_HOR();
    if (pLeft < 0)
        pLeft = 0;
}

void SqS_CapTie_control::SetPosition(qint64 track, qint64 left)
{
    setLeft(left);
    emit PositionChanged(left);
    emit SetMaxArea(Max_HOR());
    PaintMe(track);
}

void SqS_CapTie_control::PaintMe(qint64)
{
    // Right of step 63's column (while scrolled) the picture shows the plain background.
    if (pLeft > 0) {
        QPainter b(&BackGround);
        // The strip from x (64 − pLeft) × 30 to the right edge has no step, so stale cells there
        // are cleared.
        b.fillRect(QRect(int((64 - pLeft) * ColumnWidth), 0, int(pLeft * ColumnWidth), BackGround.height()), CellBackground);
    }
    // Cells scrolled off to the left get negative x and are clipped when drawn.
    for (qint64 step = 0; step < 64; ++step)
        Set_TieCaption(Sequen_Module::Cur_Track(), step, false);
    reDraw(false);
}

void SqS_CapTie_control::Set_TieCaption(qint64 track, qint64 step, bool refresh)
{
    if (step < 0 || step > 63)
        return;
    QImage &cell = PPP[size_t(step)];
    cell.fill(CellBackground);
    const SeqPolyClass &seq = *Declaration_Module::EVL_SEQ;
    // A step after the sequence keeps the plain background, which is still copied so that it
    // erases an old caption.
    if (seq.SequencerLen(Layer_ID, 0) >= step) {
        QPainter g(&cell);
        QString text;
        // A tie is tested before a note, so a tied step shows "ON".
        if (seq.is_Tie(Layer_ID, track, step))
            text = QStringLiteral("ON");
        else if (seq.is_Note(Layer_ID, track, step))
            text = QStringLiteral(".");
        else
            text = QStringLiteral("--");
        drawCellText(g, text);
        drawSeparator(g, cell.height());
    }
    const int x = int((step - pLeft) * ColumnWidth);
    QPainter b(&BackGround);
    b.drawImage(x, 0, cell);
    if (refresh)
        reDrawRect(x, 0, ColumnWidth, cell.height(), false);
}

void SqS_CapTie_control::Set_TieValue(qint64 track, qint64 step, qint64 value, bool send)
{
    if (value < 0 || value > 1 || step < 0 || step > 63)
        return;
    SeqPolyClass &seq = *Declaration_Module::EVL_SEQ;
    // send also sends the change; otherwise it is only stored.
    if (send)
        seq.Send_Sequencer_Tie(Layer_ID, track, step, value);
    else
        seq.set_Value_TIE(Layer_ID, track, step, value);
    Set_TieCaption(track, step, true);
}

void SqS_CapTie_control::Set_AllTieValues(qint64 track, bool send)
{
    // Rewrites each step's current tie through Set_TieValue. A stored value outside 0-1 is skipped
    // there.
    for (qint64 step = 0; step < 64; ++step)
        Set_TieValue(track, step, Declaration_Module::EVL_SEQ->get_Value_Tie(Layer_ID, track, step), send);
}

void SqS_CapTie_control::upDateLen(qint64 last)
{
    if (last == pLen)
        return;
    pLen = last;
    PaintMe(Sequen_Module::Cur_Track());
}

void SqS_CapTie_control::Change_Tie(qint64 track, qint64 step)
{
    const SeqPolyClass &seq = *Declaration_Module::EVL_SEQ;
    // Step 0 and steps after the sequence's last are ignored. The current tie is toggled, so 1
    // becomes 0 and anything else becomes 1.
    if (step == 0 || seq.SequencerLen(Layer_ID, 0) < step)
        return;
    Set_TieValue(track, step, seq.is_Tie(Layer_ID, track, step) ? 0 : 1, true);
    emit hasChanged(track, step);
}

void SqS_CapTie_control::Make_Change_Tie(qint64 track, qint64 step, qint64 value)
{
    if (step == 0 || Declaration_Module::EVL_SEQ->SequencerLen(Layer_ID, 0) < step)
        return;
    Set_TieValue(track, step, value, true);
    emit hasChanged(track, step);
}

void SqS_CapTie_control::reDraw(bool) { update(); }

void SqS_CapTie_control::reDrawRect(qint64 x, qint64 y, qint64 width, qint64 height, bool)
{
    update(QRect(int(x), int(y), int(width), int(height)));
}

void SqS_CapTie_control::mousePressEvent(QMouseEvent *event)
{
    // The undo entry is added on every press, before Change_Tie decides whether it writes.
    newUpdateModule::UNDO_PARAM().Add_mParams(QStringLiteral("Note Tie"));
    Change_Tie(Sequen_Module::Cur_Track(), getCol(qint64(event->position().x())));
    event->accept();
}

void SqS_CapTie_control::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.drawImage(0, 0, BackGround);
}
