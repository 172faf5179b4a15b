/*
 * Draws the step header: a 1920-pixel strip with 64 numbered columns, built once, of which
 * PaintBUFF copies the part from pLeft into BUFF on each paint. It then stretches the shade over
 * the steps after the sequence and draws the play cursor. The runner functions move run_mLeft and
 * m_cursor and repaint only the cursor's strip.
 */
#include "sequencer/SqS_Hor_Control.h"

#include "controls/SkinFonts.h"
#include "sequencer/SeqPolyClass.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

const QColor Strip(0x423E44);
const QColor Line(0x2D2B26);
const QColor Label(0xF4F4F4);
const QColor Cursor(0xE2B11D);
constexpr int StripHeight = 19;

} // namespace

SqS_Hor_Control::SqS_Hor_Control(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    resize(900, StripHeight);
    Make_Header();
    // BUFF is at least 1 × 1 so that it is never null.
    BUFF = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
}

void SqS_Hor_Control::Make_Header()
{
    PANEL_T = QImage(1920, StripHeight, QImage::Format_RGB32);
    PANEL_T.fill(Strip);
    QPainter g(&PANEL_T);
    g.setPen(Line);
    for (int i = 0; i < 64; ++i)
        g.drawLine(30 * i, 0, 30 * i, StripHeight);
    const QFont font = SkinFonts::Font(QStringLiteral("System"), 10);
    g.setFont(font);
    g.setPen(Label);
    const QFontMetricsF metrics(font);
    for (int j = 0; j < 64; ++j) {
        const QString label = QString::number(j + 1);
        const int w = int(metrics.horizontalAdvance(label));
        // Labels are centred in their column with the baseline at y 12. For example, label 12 with
        // a width of 12 sits at 330 + 9.
        g.drawText(30 * j + (30 - w) / 2, 12, label);
    }
    g.end();
    // Black through a mask of grey 0xC0: 255 - 0xC0 = 63 of 255 opaque.
    MSK = QImage(30, StripHeight, QImage::Format_ARGB32_Premultiplied);
    MSK.fill(QColor(0, 0, 0, 255 - 0xC0));
}

qint64 SqS_Hor_Control::Max_HOR() const { return 64 - width() / 30; }

void SqS_Hor_Control::setLeft(qint64 left)
{
    pLeft = left < Max_HOR() ? left : Max_HOR();
    if (pLeft < 0)
        pLeft = 0;
}

void SqS_Hor_Control::SetPosition(qint64 first, bool redraw)
{
    setLeft(first);
    emit PositionChanged(first);
    emit SetMaxArea(Max_HOR());
    if (redraw)
        reDraw(false);
}

void SqS_Hor_Control::ResizeMe(qint64 w)
{
    pLeft = 0;
    // At least one column: a control without width has no picture to draw into.
    resize(int(std::max<qint64>(w / 30, 1) * 30), height());
    BUFF = QImage(width(), std::max(1, height()), QImage::Format_RGB32);
}

void SqS_Hor_Control::upDateLen(qint64 last)
{
    if (last == pLen)
        return;
    pLen = last;
    reDraw(false);
}

void SqS_Hor_Control::runner_ON(qint64 x)
{
    run_mLeft = x;
    m_cursor = true;
    // The repaint rect matches the cursor's fillRect in PaintBUFF.
    reDrawRect(x, 10, 2, 20, false);
}

void SqS_Hor_Control::runner_OFF(qint64 x)
{
    // The cursor is hidden only if x is where it stands, but x is repainted either way.
    if (x == run_mLeft)
        m_cursor = false;
    reDrawRect(x, 10, 2, 20, false);
}

void SqS_Hor_Control::runner_Stop() { runner_OFF(run_mLeft); }

void SqS_Hor_Control::runner_Pulse(qint64 step)
{
    runner_OFF(run_mLeft);
    // For example, step 10 with pLeft 4 puts the cursor at x 180.
    runner_ON(30 * (step - pLeft));
}

void SqS_Hor_Control::reDraw(bool) { update(); }

void SqS_Hor_Control::reDrawRect(qint64 x, qint64 y, qint64 width, qint64 height, bool)
{
    update(QRect(int(x), int(y), int(width), int(height)));
}

void SqS_Hor_Control::PaintBUFF()
{
    if (BUFF.size() != size() && width() > 0 && height() > 0)
        BUFF = QImage(size(), QImage::Format_RGB32);
    BUFF.fill(Strip);
    QPainter g(&BUFF);
    g.drawImage(QPoint(0, 0), PANEL_T, QRect(int(30 * pLeft), 0, width(), height()));
    // Without a sequence, last is 63, which leaves no shade.
    const qint64 last = Declaration_Module::EVL_SEQ ? Declaration_Module::EVL_SEQ->SequencerLen(Layer_ID, 0) : 63;
    // For example, last 15 with pLeft 4 gives x0 = 480; a negative x0 starts the shade at 0.
    const qint64 x0 = 30 * (last + 1 - pLeft);
    if (x0 < width()) {
        const int from = int(std::max<qint64>(x0, 0));
        // The 30-pixel mask is stretched over everything from x0 to the right edge.
        g.drawImage(QRect(from, 0, width() - from, height()), MSK, QRect(0, 0, 30, MSK.height()));
    }
    if (m_cursor)
        g.fillRect(int(run_mLeft), 10, 2, 20, Cursor);
}

void SqS_Hor_Control::paintEvent(QPaintEvent *)
{
    PaintBUFF();
    QPainter g(this);
    g.drawImage(0, 0, BUFF);
}

void SqS_Hor_Control::mousePressEvent(QMouseEvent *event) { event->ignore(); }
