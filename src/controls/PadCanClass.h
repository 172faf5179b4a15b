#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

// The drawn surface of the X-Y pad: an off-screen picture the owner paints into (through
// Paint_Me at the start of every paint), copied to the screen at its own size, and the mouse
// press, drag and release handed to the owner in canvas pixels, unclamped.
class PadCanClass : public QWidget
{
    Q_OBJECT

public:
    explicit PadCanClass(QWidget *parent = nullptr);

    // Remakes the picture at the canvas's current size (a resize alone keeps the old one).
    void InitializeMe();
    const QImage &BUFF() const { return m_buff; }

    // The owner's handlers. A press is followed by its drags and release only when Mouse_Down
    // returns true (false without a handler).
    std::function<bool(int x, int y)> Mouse_Down;
    std::function<void(int x, int y)> Mouse_Drag;
    std::function<void(int x, int y)> Mouse_Up;
    std::function<void(QPainter &g)> Paint_Me;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage m_buff;
    bool m_tracking = false;
};
