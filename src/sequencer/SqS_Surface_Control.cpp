/*
 * Draws a piano roll of one layer's six-track sequence and turns mouse gestures on it into edits.
 * Make_Surface paints the whole 64-step by 128-note grid once into PAP. SET_SURFACE copies the
 * visible part of that grid into BSURF and paints every note on top, while Draw_Step and
 * PaintSurface_Col redo single columns. paintEvent only copies BSURF to the screen. The press
 * handler picks a gesture in Drag_Type (5 for a note's right edge, 3 for its body), the move
 * handler carries it out, and the release ends it. Every drawing position subtracts pLeft and
 * pTop, so scrolling must be followed by a rebuild.
 */
#include "sequencer/SqS_Surface_Control.h"

#include "core/app/CaptionModule.h"
#include "core/app/Declaration_Module.h"
#include "core/app/MenuPresenter.h"
#include "core/model/newUpdateModule.h"
#include "sequencer/PolySeqClass.h"
#include "sequencer/SeqPolyClass.h"
#include "sequencer/Sequen_Module.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace {

// Pixel width of one step column; 64 columns make the 1920-pixel background.
constexpr int Col = 30;
// Pixel height of one note row; 128 rows make the 1280-pixel background.
constexpr int Row = 10;
const QColor NoteSurfaceBlackKeyRow(0x504C46);
const QColor NoteSurfaceWhiteKeyRow(0x68645B);
const QColor Grid(0x2D2B26);
// Id of the single entry in the delete and create menus; only a popUp result equal to it carries
// out the edit.
constexpr qint64 MenuTag = 100;

// Dereferences the shared sequence pointer on every call, so Declaration_Module::EVL_SEQ must be
// set before any drawing or editing runs.
SeqPolyClass &seq() { return *Declaration_Module::EVL_SEQ; }

} // namespace

SqS_Surface_Control::SqS_Surface_Control(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    Trk_ON[0] = true;
    // A small placeholder that paintEvent can show until ResizeSurf makes a picture of the
    // widget's real size.
    BSURF = QImage(20, 20, QImage::Format_RGB32);
    BSURF.fill(NoteSurfaceWhiteKeyRow);
    Make_Surface();
    // paintNote draws nothing until this flag is set.
    Initialized = true;
}

void SqS_Surface_Control::Make_Surface()
{
    // a runs 0, 12, ... 120 and marks offsets 1, 3, 6, 8 and 10 of each octave, so the highest
    // mark is 130, past the last note.
    for (int a = 0; a < 127; a += 12)
        for (int i : {1, 3, 6, 8, 10})
            Sharp[size_t(a + i)] = true;
    PAP = QImage(64 * Col, 128 * Row, QImage::Format_RGB32);
    QPainter g(&PAP);
    // Note n fills the row at (127 - n) * Row, so note 127 sits at y 0 and note 0 at y 1270.
    for (int n = 0; n < 128; ++n)
        g.fillRect(0, (127 - n) * Row, 64 * Col, Row, Sharp[size_t(n)] ? NoteSurfaceBlackKeyRow : NoteSurfaceWhiteKeyRow);
    g.setPen(Grid);
    for (int j = 0; j < 64; ++j)
        g.drawLine(Col * j, 0, Col * j, 128 * Row);
    for (int k = 0; k <= 128; ++k)
        g.drawLine(0, Row * k, 64 * Col, Row * k);
}

// ---- Geometry and scrolling ----

qint64 SqS_Surface_Control::getCol(qint64 x) const { return std::min<qint64>(x / Col + pLeft, 63); }

// Example: with pTop 10, y 0 gives note 117 and y 25 gives 115; results below 0 become 0, but
// there is no upper limit, so a negative y gives more than 127.
qint64 SqS_Surface_Control::getRow(qint64 y) const { return std::max<qint64>(127 - y / Row - pTop, 0); }

// A 600-pixel width shows 20 columns and allows a left step of up to 44; a surface wider than 64
// columns gives a negative result.
qint64 SqS_Surface_Control::Max_HOR() const { return 64 - width() / Col; }

// A 400-pixel height shows 40 rows and allows a top of up to 88.
qint64 SqS_Surface_Control::Max_VER() const { return 128 - height() / Row; }

void SqS_Surface_Control::setLeft(qint64 left)
{
    // Clamped to 0..Max_HOR; when Max_HOR is negative the lower bound wins and pLeft is 0.
    pLeft = left < Max_HOR() ? left : Max_HOR();
    if (pLeft < 0)
        pLeft = 0;
}

void SqS_Surface_Control::setTOP(qint64 top)
{
    pTop = top < Max_VER() ? top : Max_VER();
    if (pTop < 0)
        pTop = 0;
}

void SqS_Surface_Control::SetPosition(qint64 track, qint64 left, qint64 top, bool rebuild)
{
    setLeft(left);
    setTOP(top);
    emit PositionChanged(track, left, top);
    // The maxima depend on the current widget size, so they are sent again with each position
    // change.
    emit SetMaxArea(Max_HOR(), Max_VER());
    if (rebuild)
        SET_SURFACE();
}

void SqS_Surface_Control::ResizeSurf(qint64 w, qint64 h)
{
    // Rounded down to whole cells: an offer of 615 x 405 becomes 600 x 400.
    w = w / Col * Col;
    h = h / Row * Row;
    if (w < 1 || h < 1)
        return;
    resize(int(w), int(h));
    // BSURF gets the widget's exact size, so paintEvent copies it at the origin without scaling.
    BSURF = QImage(int(w), int(h), QImage::Format_RGB32);
    BSURF.fill(NoteSurfaceWhiteKeyRow);
    SET_SURFACE();
}

void SqS_Surface_Control::VisibleTracks(const std::array<bool, 6> &flags) { Trk_ON = flags; }

// ---- Drawing ----

void SqS_Surface_Control::SET_SURFACE()
{
    SeqLen = seq().SequencerLen(Layer_ID, 0);
    QPainter g(&BSURF);
    // Past the background's edge (a surface wider than 64 columns) the plain row colour shows.
    g.fillRect(BSURF.rect(), NoteSurfaceWhiteKeyRow);
    // Every column of the background looks alike: the 64 columns are one copy.
    const int columns = int(std::max<qint64>(64 - pLeft, 0)) * Col;
    // The copy starts at the scroll offset in the background: with pLeft 44 and pTop 88 it starts
    // at pixel (1320, 880), and it takes at most the 64 - pLeft columns that remain.
    g.drawImage(QPoint(0, 0), PAP, QRect(int(pLeft * Col), int(pTop * Row), std::min(columns, BSURF.width()), BSURF.height()));
    // Within each step, tracks are painted from 0 to 5, so a higher track's bar covers a lower
    // one's in a shared cell. paintNote drops the notes that lie off screen.
    for (qint64 s = 0; s < 64; ++s)
        for (qint64 track = 0; track < 6; ++track)
            paintNote(g, track, s, SeqLen);
    // Ended here because Paint_Selected opens its own QPainter on BSURF, and an image can have
    // only one active painter.
    g.end();
    if (HasStepsSelected)
        Paint_Selected();
    D_R_A_W();
}

void SqS_Surface_Control::PaintSurface_Col(qint64 step)
{
    // Example: step 10 with pLeft 4 lies at x 180; steps scrolled off either side are skipped.
    const qint64 dx = (step - pLeft) * Col;
    if (dx < 0 || dx >= BSURF.width())
        return;
    QPainter g(&BSURF);
    // Laying a clean background column over the old one erases the notes drawn there, so they can
    // be painted again.
    g.drawImage(QPoint(int(dx), 0), PAP, QRect(int(pLeft * Col), int(pTop * Row), Col, BSURF.height()));
}

QColor SqS_Surface_Control::Track_Color(qint64 track, qint64 v)
{
    // Example: velocity 100 gives dim 14, so a note on the current track is (228, 14, 55) and one
    // on another track is (14, 14, 228).
    const int dim = int(64.0 - double(v) / 2.0);
    if (track == Sequen_Module::Cur_Track())
        return QColor(int(v + 128), dim, int(255 - 2 * v));
    return QColor(dim, dim, int(v + 128));
}

void SqS_Surface_Control::PAINT_A_NOTE(qint64 track, qint64 step)
{
    QPainter g(&BSURF);
    paintNote(g, track, step, seq().SequencerLen(Layer_ID, 0));
}

void SqS_Surface_Control::paintNote(QPainter &g, qint64 track, qint64 step, qint64 last)
{
    if (!Initialized || step > last)
        return;
    const bool tied = seq().is_Tie(Layer_ID, track, step);
    // A tied step takes its pitch and velocity from the first step of its chain, so the whole
    // chain is drawn in one row and one colour.
    const qint64 root = tied ? seq().find_TieRoot(Layer_ID, track, step) : step;
    const qint64 note = seq().get_Value_Note(Layer_ID, track, root);
    const qint64 X = (step - pLeft) * Col + 1;
    const qint64 T = (127 - note - pTop) * Row + 1;
    // Bars more than one column outside the view, or above its top row, are skipped; bars below
    // the bottom fall outside BSURF and the painter clips them.
    if (X < -Col || X >= width() + Col || T < 0)
        return;
    const qint64 v = seq().get_Value_Vel(Layer_ID, track, root);
    // Velocity 0 marks an empty step, which gets no bar.
    if (v == 0)
        return;
    const QColor colour = Track_Color(track, v);
    // Tied bars reach one pixel into the previous column, so a chain reads as one bar: with pLeft
    // 0, an untied step 4 fills x 122-148 and a tied step 5 carries on at 149-178.
    if (tied)
        g.fillRect(int(X - 2), int(T + 1), 30, 7, colour);
    else
        g.fillRect(int(X + 1), int(T + 1), 27, 7, colour);
}

void SqS_Surface_Control::PAINT_NOTE(qint64 step, bool redraw)
{
    {
        QPainter g(&BSURF);
        const qint64 last = seq().SequencerLen(Layer_ID, 0);
        for (qint64 track = 0; track < 6; ++track)
            paintNote(g, track, step, last);
    }
    if (redraw)
        D_R_A_W();
}

void SqS_Surface_Control::Draw_Step(qint64 step, bool redraw)
{
    PaintSurface_Col(step);
    PAINT_NOTE(step, false);
    // Only ties on the current track are followed, so a note changed there is redrawn over its
    // whole length; the walk stops at step 63.
    while (step < 63 && seq().is_Tie(Layer_ID, Sequen_Module::Cur_Track(), step + 1)) {
        ++step;
        PaintSurface_Col(step);
        PAINT_NOTE(step, false);
    }
    if (redraw)
        D_R_A_W();
}

void SqS_Surface_Control::Paint_Selected()
{
    // 0x0080C0 through a mask of grey 0xE4: 255 - 0xE4 = 27 of 255 opaque.
    QPainter g(&BSURF);
    const QColor tint(0x00, 0x80, 0xC0, 255 - 0xE4);
    for (qint64 i = 0; i < 64; ++i) {
        // Columns scrolled off the left get a negative x and are clipped.
        if (seq().SeqFunStart <= i && i <= seq().SeqFunEnd)
            g.fillRect(int((i - pLeft) * Col), 0, Col, BSURF.height(), tint);
    }
}

// Both names end in update(), which only schedules a paint event; the erase flag has no effect.
void SqS_Surface_Control::D_R_A_W() { reDraw(false); }

void SqS_Surface_Control::reDraw(bool) { update(); }

void SqS_Surface_Control::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.drawImage(0, 0, BSURF);
}

// ---- Hit tests ----

bool SqS_Surface_Control::walkToRoot(qint64 track, qint64 &step, qint64 &x) const
{
    if (step < 0 || step > 63)
        return false;
    while (seq().is_Tie(Layer_ID, track, step)) {
        // A tie on step 0 has no earlier step to belong to, so no root is found.
        if (step == 0)
            return false;
        --step;
        // x moves back one column with each step, keeping the pointer's offset from the root's
        // column: x 185 over step 6 becomes 155 at step 5.
        x -= Col;
    }
    return true;
}

qint64 SqS_Surface_Control::FindNoteOnTrack(qint64 track, qint64 x, qint64 y)
{
    qint64 r = getCol(x);
    qint64 xs = x;
    if (!walkToRoot(track, r, xs) || !seq().is_Note(Layer_ID, track, r))
        return -1;
    const qint64 n = seq().get_Value_Note(Layer_ID, track, r);
    const qint64 X = (r - pLeft) * Col + 1;
    const qint64 T = (127 - n - pTop) * Row + 1;
    // xs is the pointer moved back with the walk, so it keeps its place relative to the note.
    if (r >= pLeft && X < width() - 20 && n <= 127 - pTop && X <= xs && xs <= X + 30 && T - 3 < y && y <= T + 13)
        return n;
    return -1;
}

bool SqS_Surface_Control::FindEdgeOfNote(qint64 track, qint64 x, qint64 y)
{
    const qint64 d = getCol(x);
    // Cleared first, so a miss leaves -1, which Set_Ties treats as no edge.
    edge_Note = -1;
    edge_Step = -1;
    // A tie on the next step means the pointer is not on the last column of the chain, and only
    // that column carries the edge.
    if (d < 63 && seq().is_Tie(Layer_ID, track, d + 1))
        return false;
    qint64 r = d;
    qint64 xs = x;
    if (!walkToRoot(track, r, xs) || !seq().is_Note(Layer_ID, track, r))
        return false;
    const qint64 g = seq().get_Value_Note(Layer_ID, track, r);
    const double X = double((r - pLeft) * Col + 1);
    const qint64 T = (127 - g - pTop) * Row + 1;
    // Example: for a chain over steps 5-7 with pLeft 0, X is 151, and a pointer in step 7 hits
    // from x 231 to the column's end.
    if (r >= pLeft && X < width() - 20 && g <= 127 - pTop && X + 19.8 <= double(xs) && double(xs) <= X + 30 && T <= y
        && y <= T + 10) {
        edge_Note = g;
        edge_Step = r;
        return true;
    }
    return false;
}

int SqS_Surface_Control::edgeTrack(qint64 x, qint64 y)
{
    // Tracks in drawing order from the top: the note seen is the note taken.
    for (int track = 5; track >= 0; --track)
        if (FindEdgeOfNote(track, x, y))
            return track;
    return -1;
}

bool SqS_Surface_Control::action_LocateNoteAndSwitchTrack(qint64 x, qint64 y)
{
    for (qint64 track = 5; track >= 0; --track) {
        if (FindNoteOnTrack(track, x, y) != -1) {
            if (track != Sequen_Module::Cur_Track())
                Sequen_Module::SetCurTrack(track);
            return true;
        }
    }
    return false;
}

// ---- Mouse ----

void SqS_Surface_Control::mouseMoveEvent(QMouseEvent *event)
{
    const qint64 x = qint64(event->position().x());
    const qint64 y = qint64(event->position().y());
    // A held button continues the gesture chosen at the press; other values of Drag_Type do
    // nothing.
    if (event->buttons() != Qt::NoButton) {
        if (Drag_Type == 3) {
            Drag_Surface(Sequen_Module::Cur_Track(), x, y);
        } else if (Drag_Type == 5) {
            // The undo step for a length drag is recorded once, at the first move; the press
            // resets tie_changed.
            if (!tie_changed) {
                newUpdateModule::UNDO_PARAM().Add_mParams(QStringLiteral("Change Note Tie"));
                tie_changed = true;
            }
            Set_Ties(Sequen_Module::Cur_Track(), x);
        }
        return;
    }
    if (edgeTrack(x, y) >= 0) {
        setCursor(Qt::SizeHorCursor);
        return;
    }
    emit TextOutput(QString());
    setCursor(Qt::ArrowCursor);
}

void SqS_Surface_Control::mousePressEvent(QMouseEvent *event)
{
    const qint64 x = qint64(event->position().x());
    const qint64 y = qint64(event->position().y());
    const bool contextual = event->button() == Qt::RightButton;
    Drag_Type = 0;
    CurStep = getCol(x);
    CurRow = getRow(y);
    // Ignored until a gesture claims it, so other presses also reach the parent widget.
    event->ignore();
    if (CurRow < 0 || CurRow > 120 || CurStep < 0 || CurStep > 63)
        return;
    // The edge is tested before the body, so a pointer on a note's end lengthens the note and does
    // not transpose it.
    const int edge = edgeTrack(x, y);
    if (edge >= 0) {
        setCursor(Qt::SizeHorCursor);
        if (edge != Sequen_Module::Cur_Track())
            Sequen_Module::SetCurTrack(edge);
        tie_changed = false;
        b_NoteLength = SeqX_Module::SEQ_EDIT ? SeqX_Module::SEQ_EDIT->get_NoteLength(Layer_ID, edge, edge_Step) : 0;
        Drag_Type = 5;
        event->accept();
        return;
    }
    if (action_LocateNoteAndSwitchTrack(x, y)) {
        if (contextual) {
            const qint64 n = FindNoteOnTrack(Sequen_Module::Cur_Track(), x, y);
            // CurStep is the pressed column; Note_Delete walks it back to the root of the chain.
            pop_NoteDelete(Sequen_Module::Cur_Track(), CurStep, n);
            return;
        }
        // Recorded at the press, before any move changes the pitch.
        newUpdateModule::UNDO_PARAM().Add_mParams(QStringLiteral("Transpose Note"));
        Drag_Type = 3;
        event->accept();
        return;
    }
    if (contextual)
        pop_NoteCreate(Sequen_Module::Cur_Track(), CurStep, CurRow);
}

void SqS_Surface_Control::mouseReleaseEvent(QMouseEvent *event)
{
    if (SeqX_Module::SEQ_EDIT)
        SeqX_Module::SEQ_EDIT->Play_Note_OFF();
    if (Drag_Type == 5)
        Set_Ties(Sequen_Module::Cur_Track(), qint64(event->position().x()));
    // -1 matches no cell, so the first sample of the next drag is always applied.
    mC = -1;
    mR = -1;
}

void SqS_Surface_Control::wheelEvent(QWheelEvent *event)
{
    const int dy = event->angleDelta().y();
    // Only the direction is passed on: any upward turn gives 1.
    emit WheelScroll(dy > 0 ? 1 : dy < 0 ? -1 : 0);
    event->ignore();
}

// ---- Editing ----

void SqS_Surface_Control::Drag_Surface(qint64 track, qint64 x, qint64 y)
{
    const qint64 c = getCol(x);
    const qint64 r = getRow(y);
    // Samples in the same cell as the last one change nothing.
    if (c == mC && r == mR)
        return;
    mC = c;
    mR = r;
    // Only the row comes from the pointer; the note stays at the pressed step, so moving sideways
    // still transposes the same note.
    if (r < 0 || r > 120 || CurStep < 0 || CurStep > 63)
        return;
    qint64 s = CurStep;
    if (seq().is_Tie(Layer_ID, track, s))
        s = seq().find_TieRoot(Layer_ID, track, s);
    const qint64 v = seq().get_Value_Vel(Layer_ID, track, s);
    Set_NoteValue(track, s, r, true, true);
    // The preview sounds the pitch the note now has.
    if (SeqX_Module::SEQ_EDIT)
        SeqX_Module::SEQ_EDIT->Play_Note_ON(seq().get_Value_Note(Layer_ID, track, s), v);
}

void SqS_Surface_Control::Set_NoteValue(qint64 track, qint64 step, qint64 note, bool send, bool draw)
{
    if (note < 0 || step < 0)
        return;
    // With send, an unchanged pitch is not written, redrawn, sent or emitted; without send it is
    // written anyway.
    if (send && seq().get_Value_Note(Layer_ID, track, step) == note)
        return;
    seq().set_Value_Note(Layer_ID, track, step, note);
    if (draw)
        Draw_Step(step, true);
    if (send)
        seq().Send_Sequencer_Note(Layer_ID, track, step, note);
    emit ValueChanged(note, step);
}

void SqS_Surface_Control::Set_Ties(qint64 track, qint64 x)
{
    Q_UNUSED(track);
    if (edge_Step < 0)
        return;
    const qint64 t = Sequen_Module::Cur_Track();
    const qint64 col = getCol(x);
    // From the note's second step to the pointer or the present end of its tie chain, whichever
    // lies further: a drag back within one press unties what it tied.
    const qint64 chainEnd = edge_Step + seq().get_NoteLength(Layer_ID, t, edge_Step);
    // Example: with edge_Step 10 and edge_Step plus the note length at 12, a pointer at step 15
    // ties steps 11-15. Once the chain reaches 15, a pointer back at 12 keeps 11-12 tied and
    // unties 13-15.
    const qint64 last = std::min<qint64>(std::max(col, chainEnd), 63);
    for (qint64 i = edge_Step + 1; i <= last; ++i)
        Make_Change_Tie(t, i, i <= col ? 1 : 0);
}

void SqS_Surface_Control::Make_Change_Tie(qint64 track, qint64 step, qint64 tie)
{
    if (step == 0 || step > seq().SequencerLen(Layer_ID, 0))
        return;
    // Only a real change is emitted; this widget never writes the tie itself.
    if (seq().get_Value_Tie(Layer_ID, track, step) != tie)
        emit TieHasChanged(track, step, tie);
}

bool SqS_Surface_Control::WarningMenu(const QString &text)
{
    MenuNode menu;
    menu.children.push_back(MenuNode::entry(text, 0));
    // The entry's id is 0, so any result of 0 or more counts as a yes.
    return MenuPresenter::popUp(menu, 0) >= 0;
}

void SqS_Surface_Control::pop_NoteDelete(qint64 track, qint64 step, qint64 note)
{
    MenuNode menu;
    // Steps are shown counted from 1.
    menu.children.push_back(MenuNode::entry(
        QStringLiteral("Delete note ") + CaptionModule::KeyListCol(note) + QStringLiteral(" on Step ") + QString::number(step + 1),
        MenuTag));
    if (MenuPresenter::popUp(menu, 0) == MenuTag)
        Note_Delete(track, step);
}

void SqS_Surface_Control::Note_Delete(qint64 track, qint64 step)
{
    qint64 root = step;
    // x is needed only by the walk.
    qint64 x = 0;
    if (!walkToRoot(track, root, x))
        return;
    newUpdateModule::UNDO_PARAM().Add_mParams(QStringLiteral("Delete Note"));
    seq().Note_xDelete(Layer_ID, track, root);
    emit Update(Layer_ID, track);
}

void SqS_Surface_Control::pop_NoteCreate(qint64 track, qint64 step, qint64 note)
{
    if (step > seq().SequencerLen(Layer_ID, 0))
        return;
    MenuNode menu;
    menu.children.push_back(MenuNode::entry(
        QStringLiteral("Create note ") + CaptionModule::KeyListCol(note) + QStringLiteral(" on Step ") + QString::number(step + 1),
        MenuTag));
    if (MenuPresenter::popUp(menu, 0) == MenuTag)
        Note_Create(track, step, note);
}

void SqS_Surface_Control::Note_Create(qint64 track, qint64 step, qint64 note)
{
    if (step > seq().SequencerLen(Layer_ID, 0))
        return;
    auto free = [&](qint64 t) { return !seq().is_Note(Layer_ID, t, step) && !seq().is_Tie(Layer_ID, t, step); };
    qint64 t = track;
    // When the wanted track already has a note or tie at this step, the first free track from 0 up
    // takes the note; if all six are busy, nothing is created.
    if (!free(track)) {
        t = -1;
        for (qint64 k = 0; k < 6 && t < 0; ++k)
            if (free(k))
                t = k;
        if (t < 0)
            return;
        // The unison question is asked only when the note lands on a track other than 0.
        if (t > 0 && Declaration_Module::EVL_EDIT().is_Unison(Layer_ID)
            && !WarningMenu(QStringLiteral("Unison Mode ON - Create anyway?")))
            return;
    }
    newUpdateModule::UNDO_PARAM().Add_mParams(QStringLiteral("Create a Note"));
    seq().Note_xCreate(Layer_ID, t, step, note);
    Sequen_Module::SetCurTrack(t);
}
