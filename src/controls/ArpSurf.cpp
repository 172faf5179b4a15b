/*
 * Shows and edits one note per arpeggiator step. Value holds each step's note, and each column has
 * its own picture, which PaintColumn renders from Value, Offset and Rows. paintEvent re-renders
 * and copies every column on each paint, so nothing shows before InitializeMe. SetValue and
 * SetValueS change a note, send it through ModuleNew::SendParamChange and raise ValueChanged;
 * pressAt and dragTo turn the pointer into a step and a note for SetValue.
 */
#include "controls/ArpSurf.h"

#include "controls/PictureKit.h"
#include "core/model/ModuleNew.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const QColor CellBack(0x0C, 0x0C, 0x0C);
const QColor GridLine(0x3E, 0x3E, 0x3E);
const QColor LitCell(0xE6, 0xE6, 0xE6);

} // namespace

ArpSurf::ArpSurf(QWidget *parent) : DrawnMouseArea(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

qint64 ArpSurf::columns() const { return std::clamp<qint64>(Cols, 1, Steps); }

float ArpSurf::pitch() const { return float(width()) / float(columns()); }

float ArpSurf::rowHeight() const { return float(height()) / float(std::max<qint64>(1, Rows)); }

void ArpSurf::InitializeMe()
{
    Initialized = true;
    // Columns are one pixel narrower than pitch, which leaves a gap between neighbours.
    const int w = std::max(1, int(pitch() - 1.0f));
    const int h = std::max(1, height());
    for (QImage &picture : PPP) {
        picture = PictureKit::NewPicture(w, h);
        picture.fill(CellBack);
    }
    Selected.fill(true);
}

qint64 ArpSurf::getCol(qint64 x) const
{
    const qint64 col = qint64(float(x) / pitch());
    return std::clamp<qint64>(col, 0, columns() - 1);
}

qint64 ArpSurf::getRow(qint64 y) const
{
    if (y > height() || y < 0)
        return -1;
    const float rh = rowHeight();
    qint64 row = 0;
    // Finds the first boundary below y; each boundary lies two pixels above a row line. With
    // height 120 and 12 rows, rh is 10, so y = 25 passes 8 and 18 and stops at 28, giving row 12 -
    // 3 = 9. A y past the last boundary keeps row 0.
    for (qint64 i = 1; i <= Rows; ++i) {
        if (y < qint64(float(i) * rh - 2.0f)) {
            row = Rows - i;
            break;
        }
    }
    return std::clamp<qint64>(row, 0, 127);
}

void ArpSurf::SetValue(qint64 step, qint64 note, bool send)
{
    if (note < 0 || step < 0 || step >= Steps)
        return;
    if (send && Value[size_t(step)] == note)
        return;
    Value[size_t(step)] = note;
    // Step 3 goes to byte 309 and NRPN 329.
    if (send)
        ModuleNew::SendParamChange(1, FirstByte + step, 0, FirstNrpn + step, Value[size_t(step)], true);
    emit ValueChanged(note, step);
    PaintColumn(step, note, true);
}

void ArpSurf::SetValueS(qint64 step, qint64 note)
{
    if (note < 0 || step < 0 || step >= Steps)
        return;
    Value[size_t(step)] = note;
    ModuleNew::SendParamChange(1, FirstByte + step, 0, FirstNrpn + step, note, true);
    emit ValueChanged(note, step);
    PaintColumn(step, note, true);
}

void ArpSurf::PaintColumn(qint64 step, qint64 note, bool refresh)
{
    Value[size_t(step)] = note;
    QImage &picture = PPP[size_t(step)];
    if (picture.isNull())
        return;
    const float cw = pitch() - 1.0f;
    const float rh = rowHeight();
    const int h = height();
    {
        QPainter g(&picture);
        g.fillRect(QRectF(0, 0, cw, h), CellBack);
        g.setPen(GridLine);
        for (qint64 i = 0; i <= Rows; ++i)
            g.drawLine(QPointF(0, double(i) * rh), QPointF(cw, double(i) * rh));
        // Picture row counted from the top: 12 rows, Offset 48 and note 50 give r = 9. A note
        // below Offset places the cell below the picture, and a note above the top row gives r <
        // 0, so neither lights a cell.
        const qint64 r = Rows - (note - Offset) - 1;
        if (r >= 0)
            g.fillRect(QRectF(0, double(r) * rh + 2.0, cw, rh - 2.0), LitCell);
    }
    if (refresh)
        reDrawRect(qint64(float(step) * pitch()), 0, picture.width(), picture.height(), false);
}

void ArpSurf::PaintMe()
{
    if (!Initialized)
        return;
    for (qint64 step = 0; step < columns(); ++step)
        PaintColumn(step, Value[size_t(step)], true);
}

void ArpSurf::reDrawRect(qint64 x, qint64 y, qint64 w, qint64 h, bool)
{
    update(QRect(int(x), int(y), int(w), int(h)));
}

void ArpSurf::paintEvent(QPaintEvent *)
{
    if (!Initialized)
        return;
    QPainter g(this);
    for (qint64 step = 0; step < columns(); ++step) {
        // Rendered from the current note and offset, also after the owner wrote them directly.
        PaintColumn(step, Value[size_t(step)], false);
        g.drawImage(QPointF(double(step) * pitch(), 0), PPP[size_t(step)]);
    }
}

bool ArpSurf::pressAt(QPoint at, bool)
{
    // With EditOn set, a press only calls MiniPress and changes no note.
    if (EditOn) {
        if (MiniPress)
            MiniPress();
        return false;
    }
    const qint64 row = getRow(at.y());
    if (row < 0)
        return false;
    // The view row plus Offset is the note: row 2 with Offset 48 sets note 50.
    SetValue(getCol(at.x()), row + Offset, true);
    return true;
}

void ArpSurf::dragTo(QPoint at)
{
    // A drag sets notes whatever EditOn is, and a pointer outside the height leaves the notes as
    // they are.
    const qint64 row = getRow(at.y());
    if (row >= 0)
        SetValue(getCol(at.x()), row + Offset, true);
}
