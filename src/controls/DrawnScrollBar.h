#pragma once

#include "controls/DrawnMouseArea.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QTableView>
#include <QWidget>

#include <functional>

class QPainter;

// What the two drawn scroll bars, LscrollClass and HorScrollClass, share: a
// value 0..Max shown as a thumb in a grey track between two 16-pixel end zones,
// moved by presses on the ends and the track, by dragging the thumb and by the
// wheel, optionally bound to a list whose top row it then sets.
//
// Owners write Value, Max, Orient, LSB and LargeChange directly; such a write
// repaints nothing, raises nothing and shows at the next paint.
class DrawnScrollBar : public DrawnMouseArea {
    Q_OBJECT
public:
    qint64 Value = 0;
    qint64 Max = 100;
    qint64 Orient = 0;          // 0 vertical, any other value horizontal
    QPointer<QTableView> LSB;   // the bound list, or none
    qint64 LargeChange = 10;    // page step of the track

    // The text drawn on the thumb of a horizontal bar, asked at every paint.
    // Empty: no text.
    std::function<QString()> GetCaption;

    // Length of the thumb in pixels (42 or 60).
    qint64 ThumbLength() const { return m_thumb; }
    // The thumb's first pixel along the bar: 16 + Value x unit step, truncated.
    qint64 CalculateTop() const;
    // The thumb's offset in the track.
    qint64 ThumbOffset() const;

    // A press at (x, y); true when it lands on the thumb and the drag follows.
    bool Mouse_Down(int x, int y);
    // A drag of the thumb to (x, y) (only after a press on the thumb).
    void Mouse_Drag(int x, int y);
    // A wheel turn; deltas as the platform reports them, positive deltaY
    // toward the user. Answers whether it was handled (never).
    bool Mouse_Wheel(int deltaX, int deltaY);

    // Asks for a repaint of the whole bar later.
    void reDraw(bool erase = false);
    // Paints the whole bar into g, as the paint event does.
    virtual void PaintAll(QPainter &g) = 0;

    QImage f_Scroll_Ver();
    QImage f_Scroll_Hor();

signals:
    // The value has changed through SetPosition.
    void Changed();
    // The release that ends a press on the thumb (the only press the bar keeps).
    void MouseUp(int x, int y);

protected:
    DrawnScrollBar(qint64 thumbLength, qint64 shortestVerticalTrack, QWidget *parent);

    bool horizontal() const { return Orient != 0; }
    qint64 barLength() const;
    qint64 crossSize() const;
    float unitStep() const;

    // SetPosition: clamps, stores, repaints, raises Changed when asked and
    // brings a bound list along.
    void moveTo(qint64 v, bool raise);
    // Moves by step from Value, clamped, raising Changed.
    void Increase(qint64 step);
    // Max, visibility and height from the bound list (nothing without one).
    void rangeFromList();

    // The thumb of a horizontal bar.
    virtual QImage horizontalThumb() = 0;
    // The two end pictures of a vertical bar.
    void paintVerticalEnds(QPainter &g);

    void paintEvent(QPaintEvent *event) override;
    bool pressAt(QPoint at, bool contextual) override;
    void dragTo(QPoint at) override;
    void releaseAt(QPoint at) override;
    bool wheelAt(QPoint at, int deltaX, int deltaY) override;

private:
    qint64 m_thumb;
    qint64 m_shortestVerticalTrack;
};
