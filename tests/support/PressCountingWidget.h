#pragma once

#include <QMouseEvent>
#include <QWidget>

// Counts the mouse presses and releases that reach it: the parent beneath a control, for tests
// that ask which clicks the control lets through.
class PressCountingWidget : public QWidget
{
public:
    using QWidget::QWidget;

    int presses = 0;
    int releases = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
    void mouseReleaseEvent(QMouseEvent *) override { ++releases; }
};
