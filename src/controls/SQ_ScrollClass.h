#pragma once

#include "controls/DrawnMouseArea.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QTableView>
#include <QWidget>

#include <functional>

class QPainter;

// The scroll bar of the poly sequencer editor: 18 pixels thick, an arrow cell
// at each end (drawn pressed while held), a grey track and a 60-pixel thumb
// that can carry a short caption. It tells its owner about every change and
// about every arrow press and release, so that the owner can repeat a held
// arrow with a Scroll_Timer.
class SQ_ScrollClass : public DrawnMouseArea {
    Q_OBJECT
public:
    static constexpr qint64 Thickness = 18;
    static constexpr qint64 ThumbLength = 60;

    explicit SQ_ScrollClass(QWidget *parent = nullptr);

    qint64 Value = 0;
    qint64 Max = 100;              // may be written directly (no repaint, Value not clamped)
    qint64 Orient = 0;             // 0 vertical, 1 horizontal
    QPointer<QTableView> LSB;      // optional bound list
    qint64 LargeChange = 10;       // step of a press on the track
    qint64 Min = 0;                // for the owner only; the bar's lower bound is always 0
    QImage PIC;                    // the whole bar, rebuilt by Paint_Me
    bool DragON = false;           // the press landed on the thumb

    // The caption of a horizontal bar's thumb, asked at every repaint.
    std::function<QString()> GetCaption;

    // Moves to value, clamped to 0..Max. A change raises Changed when raise is
    // true, brings a bound list along and repaints.
    virtual void SetPosition(qint64 value, bool raise);
    // SetPosition(Value + step clamped, true): arrows, track, wheel and the repeat timer.
    virtual void Increase(qint64 step);
    virtual void setBounds(int left, int top, int width, int height);
    // Sets the length (width of a horizontal bar, height of a vertical one);
    // repaints only when it changes.
    virtual void setSize(int length);
    virtual void reDraw(bool erase = false);

    void Paint_Me();
    // Without a bound list, Max = value; with one, Max, visibility and height
    // come from the list. Repaints.
    void SetMax(qint64 value);
    // The thumb's first pixel along the bar.
    qint64 CalculateTop() const;
    QImage f_Scroll_Ver();
    QImage f_Scroll_Hor();

    // The mouse, in bar coordinates. A press answers whether it is kept (only
    // then do drags and the release follow); contextual is a right-button
    // press or its platform equivalent.
    bool MouseDown(int x, int y, bool contextual);
    void MouseDrag(int x, int y);
    void MouseUp(int x, int y);
    // Positive deltaY toward the user. Never handled.
    bool MouseWheel(int deltaX, int deltaY);

    int DownINC() const { return m_downInc; }
    int DownDEC() const { return m_downDec; }

signals:
    void Changed();
    void Arrow_Start(int step);
    void Arrow_Stop();
    void On_mouseDown();
    void On_mouseUp();
    void On_mouseWheel();
    void Pop_up(int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool pressAt(QPoint at, bool contextual) override;
    void dragTo(QPoint at) override;
    void releaseAt(QPoint at) override;
    bool wheelAt(QPoint at, int deltaX, int deltaY) override;

private:
    bool horizontal() const { return Orient != 0; }
    qint64 barLength() const { return horizontal() ? width() : height(); }
    float unitStep() const;
    qint64 thumbOffset() const;

    int m_downInc = 0;
    int m_downDec = 0;
};
