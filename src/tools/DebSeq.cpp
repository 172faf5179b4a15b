/*
 * Displays and edits layer A's poly sequence in the edit buffer as a 25-row, 64-column table. Row
 * 0 holds the step numbers, and each of the six tracks takes four rows: note, its bit-7 flag,
 * velocity, its flag. Popolate and SetParam turn edit-buffer bytes into cells through setCells,
 * which also refreshes the panel above when the byte belongs to the current step and track. A cell
 * click picks the current step and track. The panel's sliders and flag labels call Seqen_Module's
 * change functions and then redraw the touched byte from the edit buffer.
 */
#include "tools/DebSeq.h"

#include "core/app/CaptionModule.h"
#include "core/app/CommandDispatch.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Seqen_Module_Steps.h"
#include "controls/SkinFonts.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QTableWidget>

namespace {

// The layout's sizes are points of a 72-dpi screen: pixel sizes here.
QFont arial(int size)
{
    return SkinFonts::Font(QStringLiteral("Arial"), size);
}

QLabel *valueLabel(QWidget *parent, const char *name, const QRect &bounds, int size, Qt::Alignment align)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(bounds);
    l->setFont(arial(size));
    l->setAlignment(align | Qt::AlignVCenter);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
    return l;
}

} // namespace

void DebSeq::showAndFill()
{
    DebSeq *window = openWindow();
    window->Popolate();
}

DebSeq::DebSeq()
    : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("DebSeq"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Sequencer Note List"));
    resize(855, 597);
    setMinimumSize(64, 64);

    m_seq = new QTableWidget(Rows, Steps, this);
    m_seq->setObjectName(QStringLiteral("seq"));
    m_seq->setGeometry(107, 40, 748, 517);
    m_seq->horizontalHeader()->hide();
    m_seq->verticalHeader()->hide();
    m_seq->verticalHeader()->setDefaultSectionSize(20);
    m_seq->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_seq->horizontalHeader()->setDefaultSectionSize(40);
    m_seq->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_seq->setFont(arial(14));
    m_seq->setSelectionMode(QAbstractItemView::SingleSelection);
    m_seq->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_seq->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_seq->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_seq->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The frame: rows of "0", the step numbers 1-64 in row 0, every cell centred on its row colour.
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < Steps; ++c)
            setCell(r, c, r == 0 ? QString::number(c + 1) : (c == 0 ? QStringLiteral("0") : QString()));
    }
    connect(m_seq, &QTableWidget::cellClicked, this, &DebSeq::seq_CellClick);

    for (int t = 0; t < Tracks; ++t) {
        const QString n = QString::number(t + 1);
        const QString texts[] = {QStringLiteral("Note ") + n, QStringLiteral("Note ") + n + QStringLiteral(" hi bit"),
                                 QStringLiteral("Velocity ") + n,
                                 QStringLiteral("Velocity ") + n + QStringLiteral(" hi bit")};
        for (int k = 0; k < 4; ++k) {
            const int member = 4 * t + k;
            // The labels are spaced like the 20-pixel table rows and start one row down, beside
            // row 1. For example, member 5 ("Note 2 hi bit") sits at y 160, next to row 6.
            QLabel *l = valueLabel(this, "StL", QRect(4, m_seq->y() + 20 + 20 * member, 100, 18), 12, Qt::AlignLeft);
            l->setText(texts[k]);
            m_stl[size_t(member)] = l;
        }
    }
    m_nstat = valueLabel(this, "NStat", QRect(125, 0, 223, 18), 12, Qt::AlignLeft);
    m_nstat->setText(QStringLiteral("Note no"));
    m_noteNo = valueLabel(this, "NoteNo", QRect(120, 20, 40, 18), 14, Qt::AlignHCenter);
    m_noteHB = valueLabel(this, "NoteHB", QRect(170, 20, 40, 18), 14, Qt::AlignHCenter);
    m_noteVel = valueLabel(this, "NoteVel", QRect(360, 18, 40, 18), 14, Qt::AlignHCenter);
    m_noteVelHB = valueLabel(this, "NoteVelHB", QRect(410, 18, 40, 18), 14, Qt::AlignHCenter);
    for (QLabel *l : {m_noteNo, m_noteHB, m_noteVel, m_noteVelHB})
        l->setText(QStringLiteral("-"));
    // A QLabel has no click signal, so presses on the two flag labels are caught in eventFilter.
    m_noteHB->installEventFilter(this);
    m_noteVelHB->installEventFilter(this);
    const auto slider = [this](const char *name, const QRect &bounds, int min, int max) {
        auto *s = new QSlider(Qt::Horizontal, this);
        s->setObjectName(QString::fromLatin1(name));
        s->setGeometry(bounds);
        s->setRange(min, max);
        s->setSingleStep(1);
        s->setPageStep(20);
        s->setTracking(true);
        s->setTickPosition(QSlider::NoTicks);
        return s;
    };
    // The note slider spans 12-108 and the velocity slider 0-127. QSlider clamps any value set
    // outside these ranges.
    m_noteVal = slider("NoteVal", QRect(220, 16, 110, 23), 12, 108);
    m_noteVelVal = slider("NoteVelVal", QRect(460, 16, 110, 23), 0, 127);
    connect(m_noteVal, &QSlider::valueChanged, this, &DebSeq::NoteVal_ValueChanged);
    connect(m_noteVelVal, &QSlider::valueChanged, this, &DebSeq::NoteVelVal_ValueChanged);
    setTabOrder(m_seq, m_noteVal);
    setTabOrder(m_noteVal, m_noteVelVal);
    ResizeMe();
}

QString DebSeq::FlagOn(qint64 value)
{
    return value > 127 ? QStringLiteral("X") : QStringLiteral(".");
}

QColor DebSeq::rowColour(int row)
{
    if (row == 0)
        return QColor(0xF4F4F4);
    // Rows 1-2 of a track (note and its flag) take one colour, and rows 3-4 (velocity and its
    // flag) take the other. For example, row 7 gives 6 % 4 = 2, which selects the second colour.
    return ((row - 1) % 4) < 2 ? QColor(0xE2ECEF) : QColor(0xD3D3D3);
}

void DebSeq::setCell(int row, int column, const QString &text)
{
    QTableWidgetItem *item = m_seq->item(row, column);
    // Items are made on first use only, so background, alignment and flags are set once and later
    // calls change just the text.
    if (!item) {
        item = new QTableWidgetItem();
        item->setTextAlignment(Qt::AlignCenter);
        item->setBackground(rowColour(row));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_seq->setItem(row, column, item);
    }
    item->setText(text);
}

quint8 DebSeq::editByte(qint64 index)
{
    const QByteArray &data = Declaration_Module::EVL_EDIT().image();
    // Indexes outside the image read as 0.
    return index >= 0 && index < data.size() ? quint8(data.at(index)) : 0;
}

QString DebSeq::velocityText(int track, qint64 value)
{
    const qint64 v = value % 128;
    return track == 0 && v == 0 ? QStringLiteral("Rest") : QString::number(v);
}

void DebSeq::setCells(int track, bool note, int step, qint64 value)
{
    // Example: track 2, velocity gives row 4*2+3 = 11, with its flag in row 12.
    const int row = 4 * track + (note ? 1 : 3);
    setCell(row, step, note ? CaptionModule::KeyListCol(value % 128) : velocityText(track, value));
    setCell(row + 1, step, FlagOn(value));
    // Keeps the panel in step when the byte redrawn is the one it shows.
    if (step == Cur_Step && Cur_Note == track)
        Set_Controls(Cur_Step);
}

void DebSeq::Popolate()
{
    // The notes of track t sit at 256 + 128t + step, and the velocities 64 bytes after them, at
    // 320 + 128t + step.
    for (int s = 0; s < Steps; ++s) {
        for (int t = 0; t < Tracks; ++t)
            setCells(t, true, s, editByte(NoteBase + 128 * t + s));
        for (int t = 0; t < Tracks; ++t)
            setCells(t, false, s, editByte(VelocityBase + 128 * t + s));
    }
}

void DebSeq::SetParam(qint64 index, qint64 value)
{
    if (index < NoteBase || index > 1023)
        return;
    // Example: index 450 gives block (450 - 256) / 64 = 3, which is track 1, velocity, at step 194
    // % 64 = 2; check: 320 + 128 + 2 = 450. The upper bound of 1023 ends the range at block 11.
    const qint64 block = (index - NoteBase) / 64; // 0-11: note 1, velocity 1, note 2, ...
    setCells(int(block / 2), block % 2 == 0, int((index - NoteBase) % 64), value);
}

void DebSeq::seq_CellClick(int row, int column)
{
    Set_Current(row, column);
}

void DebSeq::Set_Current(int row, int column)
{
    Cur_Step = qBound(0, column, Steps - 1);
    // Row 0 gives -0.25, truncated to 0, and row 24 gives 5.75, truncated to 5. The clamp keeps
    // every result within tracks 0-5.
    Cur_Note = qBound(0, int(double(row - 1) / 4.0), Tracks - 1);
    Set_Controls(Cur_Step);
}

void DebSeq::Set_Controls(qint64 step)
{
    m_nstat->setText(QStringLiteral("Step %1   Note %2").arg(step + 1).arg(Cur_Note + 1));
    // Nogo stays set while the sliders are moved to the stored values, so their change handlers
    // send nothing back.
    Nogo = true;
    // The velocity of the same step and track lies 64 bytes later, so it is read at noteIndex +
    // 64.
    const qint64 noteIndex = NoteBase + 128 * Cur_Note + step;
    const quint8 n = editByte(noteIndex);
    m_noteNo->setText(CaptionModule::KeyListCol(n % 128));
    m_noteHB->setText(FlagOn(n));
    m_noteVal->setValue(n % 128);
    const quint8 v = editByte(noteIndex + 64);
    m_noteVel->setText(velocityText(int(Cur_Note), v));
    m_noteVelHB->setText(FlagOn(v));
    m_noteVelVal->setValue(v % 128);
    // What the sliders show counts as applied: moving one back to a value applied elsewhere
    // is then not lost.
    nNoteVal = n % 128;
    nVelVal = v % 128;
    Nogo = false;
}

void DebSeq::NoteHB_MouseDown()
{
    const qint64 index = NoteBase + 128 * Cur_Note + Cur_Step;
    // Passes whether bit 7 is currently clear, so each press asks for the opposite state. The byte
    // is then read back from the edit buffer to redraw its cells.
    Seqen_Module::Change_Note_Number_Flag(Cur_Note, Cur_Step, editByte(index) < 128, true);
    SetParam(index, editByte(index));
}

void DebSeq::NoteVelHB_MouseDown()
{
    const qint64 index = VelocityBase + 128 * Cur_Note + Cur_Step;
    Seqen_Module::Change_Note_Velocity_Flag(Cur_Note, Cur_Step, editByte(index) < 128, true);
    SetParam(index, editByte(index));
}

void DebSeq::NoteVal_ValueChanged(int value)
{
    // Skipped while Set_Controls loads the slider, and when the value equals the last one applied,
    // so the same value is not sent twice.
    if (Nogo || value == nNoteVal)
        return;
    nNoteVal = value;
    Seqen_Module::Change_Note_Number(Cur_Note, Cur_Step, value, true);
    const qint64 index = NoteBase + 128 * Cur_Note + Cur_Step;
    SetParam(index, editByte(index));
}

void DebSeq::NoteVelVal_ValueChanged(int value)
{
    if (Nogo || value == nVelVal)
        return;
    nVelVal = value;
    Seqen_Module::Change_Note_Velocity(Cur_Note, Cur_Step, value, true);
    const qint64 index = VelocityBase + 128 * Cur_Note + Cur_Step;
    SetParam(index, editByte(index));
}

bool DebSeq::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == m_noteHB)
            NoteHB_MouseDown();
        else if (watched == m_noteVelHB)
            NoteVelHB_MouseDown();
    }
    return QWidget::eventFilter(watched, event);
}

void DebSeq::ResizeMe()
{
    // Only the width follows the window; the table keeps its height.
    m_seq->resize(width() - m_seq->x(), m_seq->height());
}

void DebSeq::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ResizeMe();
}

void DebSeq::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    // White boxes with a black frame are painted behind the four value labels. The frame is shrunk
    // by one pixel so its right and bottom edges stay inside each label's rectangle.
    const QLabel *boxes[] = {m_noteNo, m_noteHB, m_noteVel, m_noteVelHB};
    for (const QLabel *l : boxes)
        g.fillRect(l->geometry(), Qt::white);
    g.setPen(Qt::black);
    g.setBrush(Qt::NoBrush);
    for (const QLabel *l : boxes)
        g.drawRect(l->geometry().adjusted(0, 0, -1, -1));
}
