#pragma once

#include <QWidget>

// A pair of small step arrows stacked in one control: a press on the upper half emits Up, on the
// lower half Down. It takes no keyboard focus.
class UpDownArrows : public QWidget
{
    Q_OBJECT
public:
    explicit UpDownArrows(QWidget *parent = nullptr);

    // -1 none, 0 the up arrow, 1 the down arrow: the half held down.
    int Pressed = -1;

signals:
    void Up();
    void Down();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
