#pragma once

#include <QWidget>

class QPainter;

// The on/off switch of the MIDI Setup window: an LED picture ("LED_Ch1.bmp" lit,
// "LED_Ch0.bmp" off) centred on the control, nothing else drawn. A press toggles it and then
// raises Clicked; SetValue changes it silently.
class msCheckClass : public QWidget
{
    Q_OBJECT
public:
    explicit msCheckClass(QWidget *parent = nullptr);

    bool mValue = false;

    // The control's opening: it sizes itself to 20 x 20.
    void Open();
    void SetValue(bool value);
    void reDraw(bool erase = false);
    void PaintMe(QPainter &g);

signals:
    void Clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
