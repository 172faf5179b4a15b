/*
 * Implements the gated "Sequencer Functions" tool window. The track buttons, the From and To
 * sliders and the shared Seq_Module values choose one track and a step range of 0–15, and the
 * gated window highlights that range. A click in the chord or function list, or on the arrows,
 * first stores the track's 16 old values as an undo record through startAction. It then writes new
 * values through ChangeStep, which clamps them to 0–125 and sends them to EVL_GATE(). Undo pops
 * the records in reverse order, and closing the window drops them.
 */
#include "sequencer/SeqGFun.h"

#include "controls/KeyboardKeys.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Declaration_Module_Sequencers.h"
#include "core/app/Seq_Module.h"
#include "controls/UpDownArrows.h"
#include "core/model/SeqGateClass.h"
#include "sequencer/SeqCON.h"
#include "sequencer/SeqClass.h"
#include "sequencer/SeqFunSheets.h"
#include "sequencer/SeqGATE.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSlider>

#include <algorithm>
#include <vector>

namespace {

// Chord patterns: intervals in semitones, written doubled.
const std::vector<std::vector<qint64>> Chords = {
    {0, 4},        {0, 4, 7},         {0, 3, 7},          {0, 7, 12, 16, 19}, {0, 7, 12, 15, 19},
    {0, 4, 7, 10}, {0, 3, 7, 10},     {0, 7, 10, 12, 16, 19}, {0, 7, 10, 12, 15, 19},
};

using SeqFunSheets::label;

// The lists never take keyboard focus, so typed keys go on reaching the window's own key handlers.
QListWidget *makeList(QWidget *parent, QRect bounds, const QStringList &rows)
{
    QListWidget *list = SeqFunSheets::sheet(parent, bounds);
    list->addItems(rows);
    list->setFocusPolicy(Qt::NoFocus);
    // Cells on a dark ground: white text, black on the selected row.
    list->setStyleSheet(QStringLiteral("QListWidget { background: #3D3D3D; color: #FFFFFF; }"
                                       "QListWidget::item { height: 16px; border-bottom: 1px dotted #808080; }"
                                       "QListWidget::item:selected { color: #000000; background: #B0C8E8; }"));
    return list;
}

} // namespace

// A parentless tool window that is deleted on close. When the gated window is open, the new window
// is centred on it.
SeqGFun::SeqGFun() : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Sequencer Functions"));
    setFixedSize(WindowWidth, WindowHeight);
    CreateControls();
    if (SeqGATE *gated = SeqGATE::existing())
        move(gated->geometry().center() - QPoint(WindowWidth / 2, WindowHeight / 2));
    // The flag set here is what existing() checks. closeEvent and the destructor clear it again.
    Declaration_Module::sequencers().SeqGFun_Win = true;
}

SeqGFun::~SeqGFun()
{
    // Only the held window clears the flag and the shared undo list, so a stale window deleted
    // later cannot wipe a newer window's state.
    if (held() == this) {
        Declaration_Module::sequencers().SeqGFun_Win = false;
        Seq_Module::SeqGFunUndo().clear();
    }
}

SeqGFun *SeqGFun::existing() { return Declaration_Module::sequencers().SeqGFun_Win ? held() : nullptr; }

void SeqGFun::showFor(Layer layer)
{
    SeqGFun *w = instance();
    w->ShowMe(layer);
    w->raise();
    w->activateWindow();
}

void SeqGFun::CreateControls()
{
    // Track buttons 0–3 sit 32 pixels apart. Each one passes its index as the track to
    // SeqNu_Click.
    for (int i = 0; i < 4; ++i) {
        auto *button = new QPushButton(QStringLiteral("Seq %1").arg(i + 1), this);
        button->setGeometry(16, 12 + 32 * i, 69, 20);
        button->setFont(SeqFunSheets::font(11));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, i] { SeqNu_Click(i); });
        m_seqNu[std::size_t(i)] = button;
    }
    // Rows 0–8 of this list are the indexes into Chords that ApplyChord expects.
    m_list1 = makeList(this, QRect(336, 13, 100, 148),
                       {QStringLiteral("Basic"), QStringLiteral("Major"), QStringLiteral("Minor"),
                        QStringLiteral("Major(2)"), QStringLiteral("Minor(2)"), QStringLiteral("Major 7"),
                        QStringLiteral("Minor 7"), QStringLiteral("Major 7 (2)"), QStringLiteral("Minor 7 (2)")});
    // Rows 0–7 are the codes in ApplyFunction's switch. The blank ninth row, code 8, reaches the
    // default case and only leaves an undo record.
    m_list2 = makeList(this, QRect(448, 13, 100, 148),
                       {QStringLiteral("Copy"), QStringLiteral("Paste"), QStringLiteral("Reverse"),
                        QStringLiteral("Invert"), QStringLiteral("Randomize"), QStringLiteral("Randomize Q"),
                        QStringLiteral("Step Up"), QStringLiteral("Step Q"), QStringLiteral(" ")});
    connect(m_list1, &QListWidget::itemPressed, this, [this](QListWidgetItem *item) { List1_CellClick(m_list1->row(item)); });
    connect(m_list2, &QListWidget::itemPressed, this, [this](QListWidgetItem *item) { List2_CellClick(m_list2->row(item)); });
    label(this, QStringLiteral("Chords"), QRect(336, -4, 100, 20), 12, false, Qt::AlignLeft);
    label(this, QStringLiteral("Functions"), QRect(448, -4, 100, 20), 12, false, Qt::AlignLeft);
    label(this, QStringLiteral("From Step"), QRect(105, 43, 73, 20), 12, false, Qt::AlignLeft);
    label(this, QStringLiteral("To Step"), QRect(105, 70, 73, 20), 12, false, Qt::AlignLeft);
    // The From slider runs 0–14 and the To slider runs 1–15, so From can stay below To. Example:
    // slider 0 gets range 0–14 and starts at 0, slider 1 gets range 1–15 and starts at 1.
    for (int i = 0; i < 2; ++i) {
        auto *slider = new QSlider(Qt::Horizontal, this);
        slider->setGeometry(168, i == 0 ? 45 : 73, 100, 16);
        slider->setRange(i, 14 + i);
        slider->setValue(i);
        slider->setSingleStep(1);
        slider->setPageStep(1);
        slider->setTickPosition(QSlider::NoTicks);
        slider->setTracking(true);
        connect(slider, &QSlider::valueChanged, this, [this, i] { qSv_ValueChanged(i); });
        m_qSv[std::size_t(i)] = slider;
    }
    // These labels show the 1-based step numbers that qSv_ValueChanged writes.
    for (int i = 0; i < 2; ++i)
        m_qsp[std::size_t(i)] = label(this, QStringLiteral("-"), QRect(274, i == 0 ? 41 : 69, 30, 20), 12, false, Qt::AlignHCenter);
    label(this, QStringLiteral("Sequencer Functions"), QRect(126, 13, 186, 20), 14, true, Qt::AlignLeft);
    label(this, QStringLiteral("Control Adjust"), QRect(547, -4, 93, 20), 12, false, Qt::AlignLeft);
    m_pushU = new QPushButton(QStringLiteral("Undo"), this);
    m_pushU->setGeometry(616, 101, 80, 20);
    m_pushU->setFont(SeqFunSheets::font(11));
    m_pushU->setAutoDefault(false);
    connect(m_pushU, &QPushButton::clicked, this, &SeqGFun::PushU_Action);
    m_pushD = new QPushButton(QStringLiteral("Done"), this);
    m_pushD->setGeometry(616, 128, 80, 20);
    m_pushD->setFont(SeqFunSheets::font(11));
    m_pushD->setDefault(true);
    connect(m_pushD, &QPushButton::clicked, this, &SeqGFun::PushD_Action);
    m_arrows = new UpDownArrows(this);
    m_arrows->setGeometry(568, 28, 13, 23);
    // The arrows raise or lower every step in the range by one, through codes 101 and 102.
    connect(m_arrows, &UpDownArrows::Up, this, [this] { ApplyFunction(101); });
    connect(m_arrows, &UpDownArrows::Down, this, [this] { ApplyFunction(102); });
}

void SeqGFun::ShowMe(Layer layer) { Layer_ID = layer; }

// Unhighlights every step, 0–15, of all four tracks.
void SeqGFun::clearHighlights()
{
    // Only an open gated window is reached; none is made here.
    if (SeqGATE *gated = SeqGATE::existing()) {
        for (int t = 0; t < 4; ++t)
            gated->SeqGE()->SeqC(t)->SelectSliders(0, 15, false);
    }
}

// Only the chosen track keeps a highlight. All tracks are cleared first, then the range is marked
// on the chosen one.
void SeqGFun::SeqNu_Click(qint64 track)
{
    Seq_Module::SeqGFunSeq() = track;
    clearHighlights();
    if (SeqGATE *gated = SeqGATE::existing()) {
        if (SeqClass *strip = gated->SeqGE()->SeqC(track))
            strip->SelectSliders(Seq_Module::SeqGFunFrom(), Seq_Module::SeqGFunTo(), true);
    }
}

void SeqGFun::qSv_ValueChanged(int slider)
{
    // The two sliders push each other so that From stays below To. Example: with From 5 and To 6,
    // moving From to 6 sets the To slider to 7. That re-enters this method for slider 1 and stores
    // To 7 before the labels are written.
    if (slider == 0) {
        Seq_Module::SeqGFunFrom() = qSv(0)->value();
        if (Seq_Module::SeqGFunFrom() >= Seq_Module::SeqGFunTo())
            qSv(1)->setValue(qSv(0)->value() + 1);
    } else {
        Seq_Module::SeqGFunTo() = qSv(1)->value();
        if (Seq_Module::SeqGFunTo() <= Seq_Module::SeqGFunFrom())
            qSv(0)->setValue(qSv(1)->value() - 1);
    }
    Qsp(0)->setText(QString::number(Seq_Module::SeqGFunFrom() + 1));
    Qsp(1)->setText(QString::number(Seq_Module::SeqGFunTo() + 1));
    SeqNu_Click(Seq_Module::SeqGFunSeq());
}

// A stored To of 0 counts as unset and becomes 15, the whole track. Setting the sliders can run
// qSv_ValueChanged, and the last call redraws the highlight even when nothing moved.
void SeqGFun::Event_Activate()
{
    if (Seq_Module::SeqGFunTo() == 0)
        Seq_Module::SeqGFunTo() = 15;
    const qint64 to = Seq_Module::SeqGFunTo();
    qSv(0)->setValue(int(Seq_Module::SeqGFunFrom()));
    qSv(1)->setValue(int(to));
    SeqNu_Click(Seq_Module::SeqGFunSeq());
}

void SeqGFun::Event_Deactivate() { clearHighlights(); }

// The index is 16 × track + step. Nothing is sent while EVL_GATE() is null.
void SeqGFun::ChangeStep(qint64 index, qint64 value)
{
    if (Declaration_Module::EVL_GATE())
        Declaration_Module::EVL_GATE()->Send_SeqStep(Layer_ID, index, std::clamp<qint64>(value, 0, 125));
}

// The undo record is 17 bytes: the track number, then the 16 step values, each in one byte.
// Without EVL_GATE() the old values read as 0.
std::array<qint64, 16> SeqGFun::startAction()
{
    const qint64 track = Seq_Module::SeqGFunSeq();
    std::array<qint64, 16> old{};
    QByteArray record(17, '\0');
    record[0] = char(track);
    for (int s = 0; s < 16; ++s) {
        old[std::size_t(s)] = Declaration_Module::EVL_GATE() ? Declaration_Module::EVL_GATE()->get_StepValue(Layer_ID, track, s) : 0;
        record[s + 1] = char(old[std::size_t(s)]);
    }
    Seq_Module::SeqGFunUndo().append(record);
    m_pushU->setEnabled(true);
    return old;
}

// Every code, Copy and unknown codes included, appends an undo record before anything is written.
void SeqGFun::ApplyFunction(qint64 code)
{
    const std::array<qint64, 16> old = startAction();
    const qint64 track = Seq_Module::SeqGFunSeq();
    const qint64 from = Seq_Module::SeqGFunFrom();
    const qint64 to = Seq_Module::SeqGFunTo();
    // Step Up and Step Q count from the track's first step, old[0], not from the first step of the
    // range.
    const qint64 start = old[0];
    const auto write = [&](qint64 s, qint64 value) { ChangeStep(16 * track + s, value); };
    QRandomGenerator &random = *QRandomGenerator::global();
    switch (code) {
    case 0:
        CopyST = old;
        break;
    case 1:
        // Paste writes the values of the same step positions from the last Copy. Those are all 0
        // before the first Copy.
        for (qint64 s = from; s <= to; ++s)
            write(s, CopyST[std::size_t(s)]);
        break;
    case 2:
        // Mirrored about the middle of the whole track.
        for (qint64 s = from; s <= to; ++s)
            write(s, old[std::size_t(15 - s)]);
        break;
    case 3:
        // Invert mirrors each value inside 0–125, so 0 becomes 125 and 40 becomes 85.
        for (qint64 s = from; s <= to; ++s)
            write(s, 125 - old[std::size_t(s)]);
        break;
    case 4:
        for (qint64 s = from; s <= to; ++s)
            write(s, random.bounded(126));
        break;
    case 5:
        // "Randomize Q" gives only even values from 0 to 100.
        for (qint64 s = from; s <= to; ++s)
            write(s, 2 * random.bounded(51));
        break;
    case 6:
    case 7:
        // Step Up adds 1 per step and Step Q adds 2 per step, stopping at the first value over
        // 125. Example: with old[0] 120, from 2 and code 7, the code writes 120, 122 and 124 to
        // steps 2–4, stops at 126, and leaves the rest of the range as it was.
        for (qint64 s = from; s <= to; ++s) {
            const qint64 value = start + (code == 6 ? 1 : 2) * (s - from);
            if (value > 125)
                break;
            write(s, value);
        }
        break;
    case 101:
        // A value already at 125 stays at 125, and one already at 0 stays at 0 when lowered.
        for (qint64 s = from; s <= to; ++s)
            write(s, std::min<qint64>(old[std::size_t(s)] + 1, 125));
        break;
    case 102:
        for (qint64 s = from; s <= to; ++s)
            write(s, std::max<qint64>(old[std::size_t(s)] - 1, 0));
        break;
    default:
        break;
    }
}

// An undo record is stored even for a code outside 0–8, and then the method returns.
void SeqGFun::ApplyChord(qint64 code)
{
    const std::array<qint64, 16> old = startAction();
    if (code < 0 || code >= qint64(Chords.size()))
        return;
    const std::vector<qint64> &intervals = Chords[std::size_t(code)];
    const qint64 track = Seq_Module::SeqGFunSeq();
    const qint64 from = Seq_Module::SeqGFunFrom();
    // The base is the old value at From. The pattern's intervals repeat across the range, each one
    // doubled and added to the base. Example: Major {0, 4, 7} with base 40 from step 0 writes 40,
    // 48, 54, 40, 48 and so on. ChangeStep caps anything over 125.
    const qint64 base = old[std::size_t(std::clamp<qint64>(from, 0, 15))];
    for (qint64 s = from; s <= Seq_Module::SeqGFunTo(); ++s) {
        const qint64 k = s - from;
        ChangeStep(16 * track + s, base + 2 * intervals[std::size_t(k % qint64(intervals.size()))]);
    }
}

// Clearing the other list leaves a selection in one list at most.
void SeqGFun::List1_CellClick(int row)
{
    m_list2->clearSelection();
    m_list2->setCurrentRow(-1);
    if (row >= 0)
        ApplyChord(row);
}

void SeqGFun::List2_CellClick(int row)
{
    m_list1->clearSelection();
    m_list1->setCurrentRow(-1);
    if (row >= 0)
        ApplyFunction(row);
}

// Each click undoes one action, newest first, and rewrites all 16 steps of the track the record
// names. The button is disabled once the list is empty.
void SeqGFun::PushU_Action()
{
    QList<QByteArray> &undo = Seq_Module::SeqGFunUndo();
    if (undo.isEmpty())
        return;
    const QByteArray record = undo.takeLast();
    const qint64 track = quint8(record.at(0));
    // Written back raw, 126 and 127 included.
    for (int s = 0; s < 16 && Declaration_Module::EVL_GATE(); ++s)
        Declaration_Module::EVL_GATE()->Send_SeqStep(Layer_ID, s + 16 * track, quint8(record.at(s + 1)));
    if (undo.isEmpty())
        m_pushU->setEnabled(false);
}

// Closing runs closeEvent, which drops the undo list.
void SeqGFun::PushD_Action()
{
    clearHighlights();
    close();
}

// Activation restores the sliders and the highlight. Deactivation removes the highlight and tells
// KeyboardKeys the keyboard is lost.
bool SeqGFun::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        Event_Activate();
    else if (event->type() == QEvent::WindowDeactivate) {
        Event_Deactivate();
        KeyboardKeys::keyboardLost();
    }
    return QWidget::event(event);
}

void SeqGFun::closeEvent(QCloseEvent *event)
{
    Seq_Module::SeqGFunUndo().clear();
    Declaration_Module::sequencers().SeqGFun_Win = false;
    QWidget::closeEvent(event);
}

// Every other key goes on to KeyboardKeys and is accepted here.
void SeqGFun::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter press "Done", the default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_pushD->click();
        return;
    }
    KeyboardKeys::keyDown(*event, true);
    event->accept();
}

void SeqGFun::keyReleaseEvent(QKeyEvent *event)
{
    KeyboardKeys::keyUp(*event);
    event->accept();
}
