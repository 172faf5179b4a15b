#pragma once

#include "controls/SingleWindow.h"
#include "controls/DrawnMouseArea.h"

#include <QImage>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

class ArpCap;
class ArpNotes;
class ArpSurf;
class ArpVel;
class LscrollClass;
class QLabel;
class QListWidget;
class QWidget;

// The arpeggiator editor: the 32-step pattern of layer A (notes in bytes 306-337, velocities in
// 338-369) on a note grid with its key legend, a velocity lane and two caption strips; three
// shift scrollers (position, note, velocity) and a list of chords rewrite the whole pattern, and
// the five arpeggiator settings of layer A are drawn on the window and edited there. Every
// change goes into the edit buffer and out to the instrument at once; no undo step is recorded.
// One window at a time, opened by ShowMe; closing deletes it.
class ArpEdit : public DrawnMouseArea, public SingleWindow<ArpEdit>
{
    Q_OBJECT
public:
    static constexpr int Width = 978;
    static constexpr int Height = 686;
    static constexpr int Steps = 32;
    using Pattern = std::array<qint64, Steps>;

    // The chord list's rows.
    static const QStringList &ChordNames();

    // The window, created when none is open.
    static ArpEdit *instance();
    // The open window, or null.
    static ArpEdit *existing();
    // The mini-mode press: opens the window, or closes it when it is open.
    static void Toggle();

    qint64 ParEnd = -1;
    qint64 CurControl = 0;
    std::vector<qint64> CntNo;
    Pattern nVal{};
    Pattern nValv{};
    bool BlockMe = false;
    qint64 Offset = 0;
    QImage BUFF;
    qint64 msX = 0;
    qint64 msY = 0;

    ArpSurf *Arp_Surf() const { return m_surf; }
    LscrollClass *Scroller() const { return m_scroller; }
    ArpVel *Arp_Vel() const { return m_vel; }
    ArpNotes *Arp_Note() const { return m_notes; }
    QWidget *Canvas1() const { return m_ruler; }
    ArpCap *Arp_Cap() const { return m_cap; }
    ArpCap *Arp_NoteNum() const { return m_noteNum; }
    LscrollClass *Adj_pos() const { return m_adjPos; }
    LscrollClass *Adj_note() const { return m_adjNote; }
    LscrollClass *Adj_Vel() const { return m_adjVel; }
    QLabel *StaticText1() const { return m_warning; }
    QListWidget *List1() const { return m_list; }

    // Opens the window: the drawn controls collected, the grid at note 36, shown in front.
    void ShowMe();
    // Loads the pattern from the edit buffer and puts the grid on its lowest note.
    void SetArpeggioA();
    void SetOffset(qint64 offset);
    void SetArpPosition();
    // Collects the drawn parameter controls (group 13 among entries 0-511).
    void InitializeMe();
    // The drawn control holding the point (strictly inside), or -1.
    qint64 FindControl(qint64 x, qint64 y) const;
    // Shows a change of one drawn parameter; other parameters are ignored.
    void Par_SetValue(qint64 index, qint64 value);
    void Arp_Change_Notes(const Pattern &values, bool send);
    void Arp_Change_Velocities(const Pattern &values, bool send);
    // Fills the notes from step 0's by the chord and sends them; nothing when step 0 has none.
    void ApplyChord(qint64 chord);
    void PaintBuf();

    // The chord's notes from the current ones, or none when step 0 holds no note.
    static std::optional<Pattern> chordNotes(const Pattern &current, qint64 chord);
    // Rotations and shifts of a snapshot (see the scrollers).
    static Pattern shiftedPosition(const Pattern &snapshot, qint64 by);
    static Pattern shiftedNotes(const Pattern &snapshot, const Pattern &current, qint64 by);
    static Pattern shiftedVelocities(const Pattern &snapshot, qint64 by);
    // x of step number n (1-32) on the step ruler.
    static qint64 rulerX(qint64 n);

    // The shift scrollers: the pointer entering (snapshot), a change (preview, or for a step by
    // an arrow, the track or the wheel a commit at once), the release of the thumb (commit).
    void Adj_pos_MouseEnter();
    void Adj_note_MouseEnter();
    void Adj_Vel_MouseEnter();
    void Adj_pos_Changed();
    void Adj_note_Changed();
    void Adj_Vel_Changed();
    void Adj_pos_MouseUp();
    void Adj_note_MouseUp();
    void Adj_Vel_MouseUp();
    void Arp_NoteNum_ValueChanged(qint64 step);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool pressAt(QPoint at, bool contextual) override;
    void dragTo(QPoint at) override;
    void hoverAt(QPoint at) override;
    void releaseAt(QPoint at) override;
    bool wheelAt(QPoint at, int deltaX, int deltaY) override;

private:
    ArpEdit();
    void PaintRect(QPainter &g);
    void reDrawRect(qint64 x, qint64 y, qint64 w, qint64 h, bool erase = false);
    Pattern notes() const;
    Pattern velocities() const;
    // The end of a commit: the scroller back at its neutral place, the pattern reloaded.
    void finishCommit(LscrollClass *scroller, qint64 neutral);

    ArpSurf *m_surf;
    LscrollClass *m_scroller;
    ArpVel *m_vel;
    ArpNotes *m_notes;
    QWidget *m_ruler;
    ArpCap *m_cap;
    ArpCap *m_noteNum;
    LscrollClass *m_adjPos;
    LscrollClass *m_adjNote;
    LscrollClass *m_adjVel;
    QLabel *m_warning;
    QLabel *m_chords;
    QListWidget *m_list;
    bool m_closed = false;
};
