#pragma once

#include <QImage>
#include <QWidget>
#include <QtGlobal>

#include <array>
#include "core/model/Layer.h"

// The tie row of the poly sequencer editor: one 30-pixel cell per step of the current track,
// "ON" on a tied step, "." where a note starts, "--" on a rest, blank after the sequence. A
// click toggles the step's tie (one undo step "Note Tie" per click); every tie change of the
// editor, dragged note lengths included, is written and sent here.
class SqS_CapTie_control : public QWidget
{
    Q_OBJECT
public:
    explicit SqS_CapTie_control(QWidget *parent = nullptr);

    std::array<QImage, 64> PPP; // one picture per cell
    bool ShowNotes = false;
    qint64 pLeft = 0;
    std::array<qint64, 65> TAG{};
    qint64 pLen = 0;
    Layer Layer_ID = Layer::A;
    QImage BackGround;          // 1920 wide: the cell of step s at (s - pLeft) x 30

    qint64 getCol(qint64 x) const;
    // Scrolls: pLeft bounded to 0..Max_HOR, PositionChanged(left as given), SetMaxArea, repaint.
    void SetPosition(qint64 track, qint64 left);
    // All 64 cells of the current track (the argument is not used), then the whole row.
    void PaintMe(qint64 track);
    // Writes a tie (0 or 1) of a step 0-63, sent with send, and redraws its cell.
    void Set_TieValue(qint64 track, qint64 step, qint64 value, bool send);
    void Set_AllTieValues(qint64 track, bool send);
    void Set_TieCaption(qint64 track, qint64 step, bool refresh);
    // A new last step repaints the row; the same one does nothing.
    void upDateLen(qint64 last);
    // A tie changed elsewhere (a length drag): written and sent unless it is step 0 or after
    // the sequence, then hasChanged.
    void Make_Change_Tie(qint64 track, qint64 step, qint64 value);
    void reDraw(bool erase);
    void reDrawRect(qint64 x, qint64 y, qint64 width, qint64 height, bool erase);

    qint64 Max_HOR() const;

signals:
    void PositionChanged(qint64 left);
    void SetMaxArea(qint64 max);
    void hasChanged(qint64 track, qint64 step);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setLeft(qint64 left);
    void Change_Tie(qint64 track, qint64 step);
    void makePictures();
};
