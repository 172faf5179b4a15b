#pragma once

#include <QPoint>
#include <QWidget>

// The mouse routing every drawn control shares. A press the control takes keeps the drag and
// the release that follow it; a press it does not take goes on to the parent (unless the
// control keeps every press). Moves without a taken press are hover moves. The wheel turn is
// handed over in the drawn controls' sense: positive when scrolling toward the user, which is
// Qt's angle delta negated.
class DrawnMouseArea : public QWidget
{
protected:
    using QWidget::QWidget;

    // A right click, or Ctrl-click on macOS: the contextual click.
    static bool isContextual(const QMouseEvent *event);

    // True when the control takes the press and with it the drag and the release.
    virtual bool pressAt(QPoint at, bool contextual) = 0;
    virtual void dragTo(QPoint) {}
    virtual void hoverAt(QPoint) {}
    virtual void releaseAt(QPoint) {}
    // True when the turn was used.
    virtual bool wheelAt(QPoint, int, int) { return false; }

    // A control over other controls keeps presses it does not take from reaching its parent.
    void setKeepsEveryPress(bool keeps) { m_keepsEveryPress = keeps; }

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    bool m_pressTaken = false;
    bool m_keepsEveryPress = false;
};
