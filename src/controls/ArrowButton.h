#pragma once

#include <QWidget>

class QPainter;

// A plain push button with a left or right arrow on a dark face. A click (a
// release strictly inside, any mouse button) emits Action.
class ArrowButton : public QWidget {
    Q_OBJECT
public:
    explicit ArrowButton(QWidget *parent = nullptr);

    bool Arbdowm = false; // pressed, from the press to its release
    int Facing = 0;       // 0: arrow to the left; 1: to the right; else no arrow

    // Asks for a repaint of the whole button later.
    void reDraw(bool eraseBackground = false);
    // Paints the whole button into g.
    void PaintMe(QPainter &g);

signals:
    void Action();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
