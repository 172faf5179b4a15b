#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <QtGlobal>

#include <array>
#include "core/model/Layer.h"

class QPainter;

// The note surface of the poly sequencer editor, a piano roll of one layer's sequence: 30-pixel
// step columns, 10-pixel note rows (note 127 on top), the notes of all six tracks as bars, the
// current track's in its own colours. It draws into its own picture (BSURF) and paints by one
// copy. Pointing at a note's right end and dragging changes its length (ties, handed to the
// owner as TieHasChanged); pressing elsewhere on a note and dragging transposes it; a
// contextual click offers to delete a note or create one. Every edit records its undo step
// first, then writes and sends through the poly sequence access.
class SqS_Surface_Control : public QWidget
{
    Q_OBJECT
public:
    explicit SqS_Surface_Control(QWidget *parent = nullptr);

    QImage PAP;                     // 1920 x 1280 background, made once
    std::array<bool, 151> Sharp{};  // black-key notes
    qint64 pLeft = 0;               // first visible step
    qint64 pTop = 0;                // first visible row, from note 127 down
    qint64 Drag_Type = 0;           // 0 none, 3 transpose, 5 length
    qint64 Draw_Mode = 1;
    qint64 CurRow = 0;
    qint64 CurStep = 0;
    Layer Layer_ID = Layer::A;
    std::array<bool, 6> Trk_ON{};
    QImage BSURF;                   // what the paint event shows
    bool Initialized = false;
    bool HasStepsSelected = false;  // a full rebuild highlights the functions' step range
    qint64 SeqLen = 0;
    qint64 edge_Note = -1;
    qint64 edge_Step = -1;
    qint64 b_NoteLength = 0;
    bool tie_changed = false;
    qint64 mC = 0;
    qint64 mR = 0;

    // Scrolls (clamped), PositionChanged with the values as given, SetMaxArea, and with
    // rebuild a full rebuild.
    void SetPosition(qint64 track, qint64 left, qint64 top, bool rebuild);
    // Whole columns and rows of the offered size; an offer below one of each changes nothing.
    void ResizeSurf(qint64 width, qint64 height);
    void PaintSurface_Col(qint64 step);
    void PAINT_NOTE(qint64 step, bool redraw);
    void VisibleTracks(const std::array<bool, 6> &flags);
    void D_R_A_W();
    void reDraw(bool erase);
    // Background, all notes, the range highlight, then a repaint.
    void SET_SURFACE();
    // The step's column and the tied columns after it on the current track.
    void Draw_Step(qint64 step, bool redraw);

    qint64 getRow(qint64 y) const;
    qint64 getCol(qint64 x) const;
    qint64 Max_HOR() const;
    qint64 Max_VER() const;
    // The colour of a note of that velocity on that track.
    static QColor Track_Color(qint64 track, qint64 velocity);

signals:
    void ValueChanged(qint64 note, qint64 step);
    void PositionChanged(qint64 track, qint64 left, qint64 top);
    void SetMaxArea(qint64 maxLeft, qint64 maxTop);
    void Draw_Mode_Change(qint64 mode);
    void WheelScroll(qint64 delta);
    void ChangeCurrentTrack(qint64 track);
    void Update(Layer layer, qint64 track);
    void TextOutput(const QString &text);
    void TieHasChanged(qint64 track, qint64 step, qint64 tie);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void setTOP(qint64 top);
    void setLeft(qint64 left);
    void Make_Surface();
    void PAINT_A_NOTE(qint64 track, qint64 step);
    void paintNote(QPainter &g, qint64 track, qint64 step, qint64 last);
    void Paint_Selected();
    // Walks from the pointer's step back over tied steps; false when it leaves 0-63.
    bool walkToRoot(qint64 track, qint64 &step, qint64 &x) const;
    qint64 FindNoteOnTrack(qint64 track, qint64 x, qint64 y);
    bool FindEdgeOfNote(qint64 track, qint64 x, qint64 y);
    bool action_LocateNoteAndSwitchTrack(qint64 x, qint64 y);
    void Drag_Surface(qint64 track, qint64 x, qint64 y);
    void Set_NoteValue(qint64 track, qint64 step, qint64 note, bool send, bool draw);
    void Set_Ties(qint64 track, qint64 x);
    void Make_Change_Tie(qint64 track, qint64 step, qint64 tie);
    void pop_NoteDelete(qint64 track, qint64 step, qint64 note);
    void Note_Delete(qint64 track, qint64 step);
    void pop_NoteCreate(qint64 track, qint64 step, qint64 note);
    void Note_Create(qint64 track, qint64 step, qint64 note);
    bool WarningMenu(const QString &text);
    int edgeTrack(qint64 x, qint64 y);
};
