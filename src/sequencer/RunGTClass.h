#pragma once

#include <QImage>
#include <QWidget>

// A thin strip on top of a gated sequencer track that can show the running step as a 6 x 6
// amber square, 30 pixels per step. Its picture is made when the strip is first shown, at the
// size it has then: a dark bar with a light line along its top.
class RunGTClass : public QWidget
{
    Q_OBJECT
public:
    explicit RunGTClass(QWidget *parent = nullptr);

    static constexpr QRgb Background = 0x2A2A2A;
    static constexpr QRgb TopLine = 0xE9E9E9;
    static constexpr QRgb StepSquare = 0xE2B11D;
    static constexpr int StepPitch = 30;

    qint64 run_mLeft = 0; // left edge of the square runner_Pulse painted last
    QImage BUFF;          // the strip's picture

    // Makes the picture at the current size and draws the idle strip.
    void initializeR();
    // The square with its left edge at x, lit / cleared (runner_Stop is runner_OFF).
    void runner_ON(qint64 x);
    void runner_OFF(qint64 x);
    void runner_Stop(qint64 x);
    // Moves the square to the step (0 = the first).
    void runner_Pulse(qint64 step);
    void reDraw(bool erase = false);

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void fillSquare(qint64 x, QRgb colour);
};
