/*
 * Implements the arpeggiator editor window: a 32-step note grid (ArpSurf) with a pitch scroller
 * and note labels, a velocity lane (ArpVel), two caption strips, a chord list, and the drawn
 * arpeggiator controls taken from ParV. SetArpeggioA reloads every widget from the edit buffer on
 * each activation and after each commit. Three shift scrollers move the pattern in time, pitch or
 * velocity. Entering one snapshots the pattern into nVal/nValv, each change previews the shifted
 * snapshot on the selected steps with send off, and a release sends those steps, resets the
 * scroller and reloads. One window is held at a time; after it closes, instance() makes a new one.
 */
#include "editor/ArpEdit.h"

#include "controls/KeyboardKeys.h"
#include "core/app/Declaration_Module.h"
#include "controls/ArpCap.h"
#include "controls/ArpNotes.h"
#include "controls/ArpSurf.h"
#include "controls/ArpVel.h"
#include "controls/Back_Module.h"
#include "controls/LscrollClass.h"
#include "controls/PictureKit.h"
#include "controls/QlbVirContPainter.h"
#include "controls/SkinFonts.h"
#include "core/model/PanelGroup.h"
#include "core/model/QlbVirCont.h"
#include "core/model/Ver_2_Module.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>

#include <algorithm>

namespace {

// The note shifter runs 0-100, so Value minus 50 shifts by -50 to +50 semitones.
constexpr qint64 NoteNeutral = 50;
// The velocity shifter runs 0-200, and the shift is 100 - Value: Value 80 adds 20.
constexpr qint64 VelocityNeutral = 100;
constexpr qint64 PositionNeutral = 0;

// A shift scroller that knows whether its thumb is held: only a press on the thumb is followed
// by a release that commits the shift.
class ShiftScroller : public LscrollClass
{
public:
    using LscrollClass::LscrollClass;
    // Taken from the base class's press result, and cleared on every release.
    bool thumbHeld = false;

protected:
    bool pressAt(QPoint at, bool contextual) override
    {
        thumbHeld = LscrollClass::pressAt(at, contextual);
        return thumbHeld;
    }
    void releaseAt(QPoint at) override
    {
        LscrollClass::releaseAt(at);
        thumbHeld = false;
    }
};

// Only for the three shift scrollers, which makeScroller builds as ShiftScroller when shift is
// true.
bool thumbHeld(LscrollClass *scroller) { return static_cast<ShiftScroller *>(scroller)->thumbHeld; }

// The step ruler: the step numbers 1-32 over the columns.
class StepRuler : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter g(this);
        g.setPen(QColor(0xD3, 0xD3, 0xD3));
        g.setFont(SkinFonts::Font(QStringLiteral("System"), 11));
        // Number n is drawn 13 pixels down at rulerX(n), which shifts two-digit numbers left.
        for (qint64 n = 1; n <= ArpEdit::Steps; ++n)
            g.drawText(QPointF(double(ArpEdit::rulerX(n)), 13.0), QString::number(n));
    }
};

// The chords: the intervals after the root and the cycle they repeat in.
struct Chord {
    // Only the intervals are stored; chordNotes derives the cycle as their count plus one.
    std::vector<qint64> intervals;
};

const std::array<Chord, 9> &chords()
{
    // Rows follow ChordNames, so a list row number is the chord index.
    static const std::array<Chord, 9> table{{
        {{4}},
        {{4, 7}},
        {{3, 7}},
        {{7, 12, 16, 19}},
        {{7, 12, 15, 19}},
        {{4, 7, 10}},
        {{3, 7, 10}},
        {{7, 10, 12, 16, 19}},
        {{7, 10, 12, 15, 19}},
    }};
    return table;
}

LscrollClass *makeScroller(QWidget *parent, QRect at, qint64 orient, qint64 max, qint64 large, bool shift)
{
    LscrollClass *bar = shift ? new ShiftScroller(parent) : new LscrollClass(parent);
    bar->Orient = orient;
    bar->Max = max;
    bar->LargeChange = large;
    bar->Value = 0;
    bar->setGeometry(at);
    return bar;
}

} // namespace

const QStringList &ArpEdit::ChordNames()
{
    static const QStringList names{QStringLiteral("Basic"),   QStringLiteral("Major"),       QStringLiteral("Minor"),
                                   QStringLiteral("Major(2)"), QStringLiteral("Minor(2)"),    QStringLiteral("Major 7"),
                                   QStringLiteral("Minor 7"),  QStringLiteral("Major 7 (2)"), QStringLiteral("Minor 7 (2)")};
    return names;
}

ArpEdit *ArpEdit::instance()
{
    // A closed window waits for its deletion: the next use gets a new one.
    if (!held() || held()->m_closed)
        adopt(new ArpEdit);
    return held();
}

// Null for a closed window waiting for deletion, so Toggle never closes it twice.
ArpEdit *ArpEdit::existing() { return held() && !held()->m_closed ? held() : nullptr; }

void ArpEdit::Toggle()
{
    // ArpEdit_ON is set by ShowMe and cleared by closeEvent, so it tells whether a window is open.
    if (Declaration_Module::ArpEdit_ON()) {
        if (ArpEdit *w = existing())
            w->close();
        return;
    }
    instance()->ShowMe();
}

ArpEdit::ArpEdit() : DrawnMouseArea(nullptr)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint);
    // Qt deletes the window after close, which is why closeEvent sets m_closed for instance() and
    // existing().
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setWindowTitle(QStringLiteral("Untitled"));
    // The whole content, warning included, is shown: the window's size is fixed.
    setFixedSize(Width, Height);

    m_surf = new ArpSurf(this);
    m_surf->setGeometry(202, 52, 736, 400);
    m_surf->Cols = 32;
    m_surf->Rows = 36;
    m_surf->Offset = 36;
    m_surf->InitializeMe();
    // Moving a note on the grid rewrites that step's caption in the note-number strip.
    connect(m_surf, &ArpSurf::ValueChanged, this, [this](qint64 note, qint64 step) { m_noteNum->setCaption(step, note); });

    // The pitch scroller's Value is Max - offset; offset 36 shows as Value 56. SetOffset and
    // SetArpPosition convert between the two.
    m_scroller = makeScroller(this, QRect(942, 52, 16, 400), 0, 92, 12, false);
    connect(m_scroller, &LscrollClass::Changed, this, &ArpEdit::SetArpPosition);

    m_vel = new ArpVel(this);
    m_vel->setGeometry(201, 456, 736, 127);
    m_vel->Cols = 32;
    connect(m_vel, &ArpVel::ValueChanged, this, [this](qint64 step, qint64 velocity) { m_cap->setCaption(step, velocity); });

    m_notes = new ArpNotes(this);
    m_notes->setGeometry(169, 52, 30, 400);
    m_notes->Rows = 36;
    m_notes->Offset = 36;
    m_notes->InitializeMe();

    m_ruler = new StepRuler(this);
    m_ruler->setGeometry(201, 4, 736, 14);

    m_cap = new ArpCap(this);
    m_cap->setGeometry(202, 587, 736, 20);
    m_cap->Cols = 32;
    m_cap->ShowNotes = false;

    m_noteNum = new ArpCap(this);
    m_noteNum->setGeometry(202, 21, 736, 27);
    m_noteNum->Cols = 32;
    m_noteNum->ShowNotes = true;
    m_noteNum->setToolTip(QStringLiteral("Click to reset"));
    // Clicking a note caption empties that step (Arp_NoteNum_ValueChanged).
    connect(m_noteNum, &ArpCap::ValueChanged, this, &ArpEdit::Arp_NoteNum_ValueChanged);

    // The position shifter is horizontal, 0 to 32, one step per click, and starts at 0.
    m_adjPos = makeScroller(this, QRect(202, 611, 736, 16), 1, 32, 1, true);
    m_adjPos->Value = PositionNeutral;
    connect(m_adjPos, &LscrollClass::Changed, this, &ArpEdit::Adj_pos_Changed);
    connect(m_adjPos, &LscrollClass::MouseUp, this, &ArpEdit::Adj_pos_MouseUp);
    m_adjNote = makeScroller(this, QRect(148, 52, 16, 400), 0, 100, 1, true);
    m_adjNote->Value = NoteNeutral;
    connect(m_adjNote, &LscrollClass::Changed, this, &ArpEdit::Adj_note_Changed);
    connect(m_adjNote, &LscrollClass::MouseUp, this, &ArpEdit::Adj_note_MouseUp);
    m_adjVel = makeScroller(this, QRect(183, 456, 16, 151), 0, 200, 1, true);
    m_adjVel->Value = VelocityNeutral;
    connect(m_adjVel, &LscrollClass::Changed, this, &ArpEdit::Adj_Vel_Changed);
    connect(m_adjVel, &LscrollClass::MouseUp, this, &ArpEdit::Adj_Vel_MouseUp);
    // Enter events on these scrollers take the snapshot before any drag or click changes them.
    for (QWidget *w : {static_cast<QWidget *>(m_adjPos), static_cast<QWidget *>(m_adjNote), static_cast<QWidget *>(m_adjVel)})
        w->installEventFilter(this);

    m_warning = new QLabel(this);
    m_warning->setGeometry(20, 633, 931, 53);
    m_warning->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_warning->setWordWrap(true);
    m_warning->setFont(SkinFonts::Font(QStringLiteral("Arial"), 12));
    m_warning->setStyleSheet(QStringLiteral("color: #FFFFFF; background: transparent;"));
    m_warning->setText(QStringLiteral("IMPORTANT NOTE: \n"
                                      "With some versions of the instrument's operating system, arpeggiator edits made "
                                      "here do not take effect in real time, only when the program is written to a bank.\n"
                                      "Please do not use this editor until a later operating system update."));

    m_list = new QListWidget(this);
    m_list->setGeometry(20, 360, 100, 128);
    m_list->addItems(ChordNames());
    m_list->setFont(SkinFonts::Font(QStringLiteral("System"), 11));
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setStyleSheet(QStringLiteral("QListWidget { background: #3D3D3D; color: #FFFFFF; }"
                                         "QListWidget::item { height: 13px; border-bottom: 1px solid #2A2A2A; }"
                                         "QListWidget::item:selected { background: #3D3D3D; color: #000000; }"));
    m_list->installEventFilter(this);
    // The clicked row applies that chord from chords().
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        const int row = m_list->row(item);
        if (row >= 0)
            ApplyChord(row);
    });

    m_chords = new QLabel(QStringLiteral("Chords:"), this);
    m_chords->setGeometry(26, 338, 100, 20);
    m_chords->setFont(SkinFonts::Font(QStringLiteral("System"), 12));
    m_chords->setStyleSheet(QStringLiteral("color: #FFFFFF; background: transparent;"));

    // Off-screen picture that PaintBuf redraws and paintEvent copies onto the window.
    BUFF = PictureKit::NewPicture(Width, Height);
}

void ArpEdit::ShowMe()
{
    Declaration_Module::ArpEdit_ON() = true;
    // CntNo must be rebuilt before the loop below walks it.
    InitializeMe();
    // Each drawn control has its picture of the value it holds.
    for (qint64 index : CntNo) {
        if (QlbVirCont *r = Ver_2_Module::ParV[size_t(index)].get())
            r->setValueNS(r->xValue);
    }
    // Starts from offset 36. The next activation's SetArpeggioA moves it to the lowest note.
    SetOffset(36);
    m_vel->InitializeMe();
    bringToFront(this);
}

void ArpEdit::InitializeMe()
{
    CntNo.clear();
    // Scans records 0-511 for the arpeggiator group. ParEnd is the last position in CntNo, or -1
    // when there is none, so the loops up to ParEnd then run zero times.
    for (qint64 i = 0; i < 512; ++i) {
        const QlbVirCont *r = Ver_2_Module::ParV[size_t(i)].get();
        if (r && r->Group == PanelGroup::Arpeggiator)
            CntNo.push_back(i);
    }
    ParEnd = qint64(CntNo.size()) - 1;
}

ArpEdit::Pattern ArpEdit::notes() const
{
    Pattern p{};
    std::copy(m_surf->Value.begin(), m_surf->Value.end(), p.begin());
    return p;
}

ArpEdit::Pattern ArpEdit::velocities() const
{
    Pattern p{};
    std::copy(m_vel->Value.begin(), m_vel->Value.end(), p.begin());
    return p;
}

// Reads Steps note bytes from ArpSurf::FirstByte and velocity bytes from ArpVel::FirstByte.
// Example: notes 60, 64 and empty steps above 127 give lowest 60 and scroller Value 32. With every
// step empty, lowest stays 127 and is capped to Max 92.
void ArpEdit::SetArpeggioA()
{
    const V2_program &edit = Declaration_Module::EVL_EDIT();
    qint64 lowest = 127;
    for (qint64 s = 0; s < Steps; ++s) {
        const qint64 n = edit.byteAt(ArpSurf::FirstByte + s);
        m_surf->Value[size_t(s)] = n;
        m_noteNum->setCaption(s, n);
        const qint64 v = edit.byteAt(ArpVel::FirstByte + s);
        m_vel->Value[size_t(s)] = v;
        m_cap->setCaption(s, v);
        if (n < lowest && n < 128)
            lowest = n;
    }
    SetOffset(lowest < m_scroller->Max ? lowest : m_scroller->Max);
    m_surf->PaintMe();
    m_vel->update();
    m_notes->update();
    m_scroller->update();
}

// Stores the offset only; callers repaint.
void ArpEdit::SetOffset(qint64 offset)
{
    Offset = offset;
    m_scroller->Value = m_scroller->Max - offset;
    m_notes->Offset = offset;
    m_surf->Offset = offset;
}

void ArpEdit::SetArpPosition()
{
    // Example: Value 56 gives offset 92 - 56 = 36, the lowest note row shown.
    const qint64 o = m_scroller->Max - m_scroller->Value;
    m_notes->Offset = o;
    m_surf->Offset = o;
    m_notes->update();
    m_surf->PaintMe();
}

void ArpEdit::Par_SetValue(qint64 index, qint64 value)
{
    // Indices outside this window's controls are ignored.
    if (std::find(CntNo.begin(), CntNo.end(), index) == CntNo.end())
        return;
    QlbVirCont *r = Ver_2_Module::ParV[size_t(index)].get();
    if (!r)
        return;
    r->setValueNS(value);
    {
        // The painter is scoped so it releases BUFF before the repaint is requested.
        QPainter g(&BUFF);
        QlbVirContPainter::GetImage(*r, g);
    }
    reDrawRect(r->Left, r->Top, r->Width, r->Height, false);
}

// Only steps selected on the note grid change. send picks SetValueS over SetValue(..., false).
void ArpEdit::Arp_Change_Notes(const Pattern &values, bool send)
{
    for (qint64 s = 0; s < Steps; ++s) {
        if (!m_surf->Selected[size_t(s)])
            continue;
        if (send)
            m_surf->SetValueS(s, values[size_t(s)]);
        else
            m_surf->SetValue(s, values[size_t(s)], false);
    }
}

// The note grid's selection also decides which velocities change.
void ArpEdit::Arp_Change_Velocities(const Pattern &values, bool send)
{
    for (qint64 s = 0; s < Steps; ++s) {
        if (!m_surf->Selected[size_t(s)])
            continue;
        if (send)
            m_vel->SetValueS(s, values[size_t(s)]);
        else
            m_vel->SetValue(s, values[size_t(s)], false);
    }
}

// Example: Major (intervals 4, 7; cycle 3) on root 60 fills steps 1-2, 4-5 … 19-20 with +4 and +7.
// Every other step gets the root, since cycles start only up to step 18. Basic may start cycles up
// to step 31, so every odd step gets +4. Steps empty in current stay empty.
std::optional<ArpEdit::Pattern> ArpEdit::chordNotes(const Pattern &current, qint64 chord)
{
    if (chord < 0 || chord >= qint64(chords().size()))
        return std::nullopt;
    const qint64 root = current[0];
    // Without a note on step 0 there is no root to build on.
    if (root > 127)
        return std::nullopt;
    const std::vector<qint64> &intervals = chords()[size_t(chord)].intervals;
    const qint64 cycle = qint64(intervals.size()) + 1;
    const qint64 lastStart = chord == 0 ? Steps - 1 : 20;
    Pattern interval{};
    for (qint64 start = 0; start <= lastStart; start += cycle) {
        for (qint64 j = 0; j < qint64(intervals.size()); ++j) {
            const qint64 s = start + 1 + j;
            if (s < Steps)
                interval[size_t(s)] = intervals[size_t(j)];
        }
    }
    Pattern result{};
    for (qint64 s = 0; s < Steps; ++s) {
        if (current[size_t(s)] > 127) {
            result[size_t(s)] = current[size_t(s)];
            continue;
        }
        qint64 n = root + interval[size_t(s)];
        // A single octave down: root 120 plus 7 gives 127, which becomes 115.
        if (n > 126)
            n -= 12;
        result[size_t(s)] = n;
    }
    return result;
}

// Rotates left by `by`: with by 3, step 0 takes step 3 and step 29 takes step 0. With by 32, s +
// 32 wraps back to s.
ArpEdit::Pattern ArpEdit::shiftedPosition(const Pattern &snapshot, qint64 by)
{
    Pattern result{};
    for (qint64 s = 0; s < Steps; ++s) {
        qint64 source = s + by;
        if (source > Steps - 1)
            source -= Steps;
        result[size_t(s)] = snapshot[size_t(std::clamp<qint64>(source, 0, Steps - 1))];
    }
    return result;
}

// Emptiness is judged on current and values come from the snapshot. A note pushed outside 0-127
// becomes NoNote rather than clamping.
ArpEdit::Pattern ArpEdit::shiftedNotes(const Pattern &snapshot, const Pattern &current, qint64 by)
{
    Pattern result{};
    for (qint64 s = 0; s < Steps; ++s) {
        if (current[size_t(s)] > 127) {
            result[size_t(s)] = current[size_t(s)];
            continue;
        }
        qint64 n = snapshot[size_t(s)] + by;
        if (n < 0 || n > 127)
            n = ArpSurf::NoNote;
        result[size_t(s)] = n;
    }
    return result;
}

// Velocities clamp to 0-127, so a shift that hits a limit loses the difference for good.
ArpEdit::Pattern ArpEdit::shiftedVelocities(const Pattern &snapshot, qint64 by)
{
    Pattern result{};
    for (qint64 s = 0; s < Steps; ++s)
        result[size_t(s)] = std::clamp<qint64>(snapshot[size_t(s)] + by, 0, 127);
    return result;
}

qint64 ArpEdit::rulerX(qint64 n)
{
    // 736 / 32 gives 23 pixels per step. n 1 draws at x 8, n 10 at 215, and n 11 at 233, because
    // two-digit numbers start 5 pixels further left.
    const float pitch = 736.0f / float(Steps);
    return qint64(float(n - 1) * pitch) + (n <= 10 ? 8 : 3);
}

void ArpEdit::ApplyChord(qint64 chord)
{
    const std::optional<Pattern> result = chordNotes(notes(), chord);
    if (!result)
        return;
    // Sends the chord to the selected steps, then reloads so every widget shows the buffer.
    Arp_Change_Notes(*result, true);
    SetArpeggioA();
}

void ArpEdit::Arp_NoteNum_ValueChanged(qint64 step)
{
    m_surf->SetValue(step, ArpSurf::NoNote, true);
    m_noteNum->setCaption(step, ArpSurf::NoNote);
}

// --- Shift scrollers ---------------------------------------------------------------------

void ArpEdit::Adj_pos_MouseEnter()
{
    // The position shift needs both lanes, so it snapshots notes into nVal and velocities into
    // nValv.
    BlockMe = false;
    nVal = notes();
    nValv = velocities();
}

void ArpEdit::Adj_note_MouseEnter()
{
    BlockMe = false;
    // The note and velocity shifters share nVal, so entering one replaces the other's snapshot.
    nVal = notes();
}

void ArpEdit::Adj_Vel_MouseEnter()
{
    BlockMe = false;
    nVal = velocities();
}

void ArpEdit::finishCommit(LscrollClass *scroller, qint64 neutral)
{
    // BlockMe is still true here, so a Changed raised by resetting the scroller is ignored.
    scroller->SetPosition(neutral);
    BlockMe = false;
    // The edit buffer holds what was sent; a velocity the lane refused shows where it is.
    SetArpeggioA();
}

void ArpEdit::Adj_pos_Changed()
{
    if (BlockMe)
        return;
    const qint64 by = m_adjPos->Value;
    const Pattern n = shiftedPosition(nVal, by);
    const Pattern v = shiftedPosition(nValv, by);
    // All steps of both lanes are overwritten with the rotated snapshot. The two calls after it
    // then apply only the selected steps.
    std::copy(n.begin(), n.end(), m_surf->Value.begin());
    std::copy(v.begin(), v.end(), m_vel->Value.begin());
    Arp_Change_Notes(notes(), false);
    Arp_Change_Velocities(velocities(), false);
    // A step by an arrow, the track or the wheel has no release to wait for: committed now,
    // and the next step starts from the pattern as it is then.
    if (!thumbHeld(m_adjPos)) {
        Adj_pos_MouseUp();
        Adj_pos_MouseEnter();
    }
}

void ArpEdit::Adj_note_Changed()
{
    if (BlockMe)
        return;
    // Value 53 shifts every non-empty step up 3 semitones from the snapshot.
    Arp_Change_Notes(shiftedNotes(nVal, notes(), m_adjNote->Value - NoteNeutral), false);
    if (!thumbHeld(m_adjNote)) {
        Adj_note_MouseUp();
        Adj_note_MouseEnter();
    }
}

void ArpEdit::Adj_Vel_Changed()
{
    if (BlockMe)
        return;
    const Pattern v = shiftedVelocities(nVal, VelocityNeutral - m_adjVel->Value);
    std::copy(v.begin(), v.end(), m_vel->Value.begin());
    Arp_Change_Velocities(velocities(), false);
    if (!thumbHeld(m_adjVel)) {
        Adj_Vel_MouseUp();
        Adj_Vel_MouseEnter();
    }
}

void ArpEdit::Adj_pos_MouseUp()
{
    // Set first, so nothing the commit triggers can apply another shift.
    BlockMe = true;
    Arp_Change_Notes(notes(), true);
    Arp_Change_Velocities(velocities(), true);
    finishCommit(m_adjPos, PositionNeutral);
}

void ArpEdit::Adj_note_MouseUp()
{
    BlockMe = true;
    Arp_Change_Notes(notes(), true);
    finishCommit(m_adjNote, NoteNeutral);
}

void ArpEdit::Adj_Vel_MouseUp()
{
    BlockMe = true;
    Arp_Change_Velocities(velocities(), true);
    finishCommit(m_adjVel, VelocityNeutral);
}

// --- Window --------------------------------------------------------------------------------

qint64 ArpEdit::FindControl(qint64 x, qint64 y) const
{
    // Edges are excluded by the strict comparisons. The first match in CntNo order wins, and -1
    // means no control.
    for (qint64 i = 0; i <= ParEnd; ++i) {
        const QlbVirCont *p = Ver_2_Module::ParV[size_t(CntNo[size_t(i)])].get();
        if (p && p->Left < x && x < p->Left + p->Width && p->Top < y && y < p->Top + p->Height)
            return CntNo[size_t(i)];
    }
    return -1;
}

void ArpEdit::PaintRect(QPainter &g)
{
    const QImage &back = Back_Module::Shared().ParGBack;
    if (back.isNull())
        return;
    g.drawImage(QPoint(0, 0), back);
    // A 60-pixel band cut at y 280 is repeated every 40 pixels from y 320, so the copies overlap
    // by 20.
    const QImage strip = back.copy(0, 280, 950, 60);
    for (int y = 320; y < 950; y += 40)
        g.drawImage(QPoint(0, y), strip);
}

void ArpEdit::PaintBuf()
{
    // Rebuilt when the window size differs, at least 1 by 1.
    if (BUFF.size() != size())
        BUFF = PictureKit::NewPicture(std::max(1, width()), std::max(1, height()));
    QPainter g(&BUFF);
    PaintRect(g);
    for (qint64 i = 0; i <= ParEnd; ++i) {
        if (QlbVirCont *r = Ver_2_Module::ParV[size_t(CntNo[size_t(i)])].get())
            QlbVirContPainter::GetImage(*r, g);
    }
}

void ArpEdit::reDrawRect(qint64 x, qint64 y, qint64 w, qint64 h, bool)
{
    // The whole BUFF is rebuilt in paintEvent; only the rectangle is marked for repaint.
    update(QRect(int(x), int(y), int(w), int(h)));
}

void ArpEdit::paintEvent(QPaintEvent *)
{
    PaintBuf();
    QPainter g(this);
    // The opaque-paint attribute needs every pixel painted, even when no background image is
    // available.
    g.fillRect(rect(), QColor(0x51, 0x51, 0x51));
    g.drawImage(QPoint(0, 0), BUFF);
}

bool ArpEdit::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate) {
        // Each activation reloads the pattern, so edits made elsewhere show up here.
        setWindowTitle(QStringLiteral("ARPEGGIATOR"));
        SetArpeggioA();
        setFocus(Qt::ActiveWindowFocusReason);
    }
    return DrawnMouseArea::event(event);
}

bool ArpEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter) {
        if (watched == m_adjPos)
            Adj_pos_MouseEnter();
        else if (watched == m_adjNote)
            Adj_note_MouseEnter();
        else if (watched == m_adjVel)
            Adj_Vel_MouseEnter();
    } else if (watched == m_list && event->type() == QEvent::Leave) {
        // Leaving the list drops its highlight.
        m_list->setCurrentRow(-1);
        m_list->clearSelection();
    }
    return DrawnMouseArea::eventFilter(watched, event);
}

void ArpEdit::closeEvent(QCloseEvent *event)
{
    // Marked before deletion so instance() and existing() stop handing out this window.
    m_closed = true;
    Declaration_Module::ArpEdit_ON() = false;
    DrawnMouseArea::closeEvent(event);
}

void ArpEdit::keyPressEvent(QKeyEvent *event)
{
    KeyboardKeys::keyDown(*event, true);
    // Accepted so the key goes no further than the keyboard handler.
    event->accept();
}

bool ArpEdit::pressAt(QPoint at, bool)
{
    const qint64 c = FindControl(at.x(), at.y());
    if (c < 0)
        return false;
    // Remembered for the drag and release that follow. Coordinates are passed relative to the
    // control.
    CurControl = c;
    QlbVirCont *r = Ver_2_Module::ParV[size_t(c)].get();
    return r->MouseDown(at.x() - r->Left, at.y() - r->Top);
}

void ArpEdit::dragTo(QPoint at)
{
    if (QlbVirCont *r = Ver_2_Module::ParV[size_t(CurControl)].get())
        r->MouseDrag(at.x() - r->Left, at.y() - r->Top);
}

void ArpEdit::releaseAt(QPoint at)
{
    if (QlbVirCont *r = Ver_2_Module::ParV[size_t(CurControl)].get())
        r->MouseUp(at.x() - r->Left, at.y() - r->Top);
}

void ArpEdit::hoverAt(QPoint at)
{
    // wheelAt hit-tests at this last hover point, not at the wheel event's own position.
    msX = at.x();
    msY = at.y();
}

bool ArpEdit::wheelAt(QPoint, int, int deltaY)
{
    const qint64 c = FindControl(msX, msY);
    if (c < 0)
        return false;
    return Ver_2_Module::ParV[size_t(c)]->MouseWheel(deltaY);
}
