#pragma once

#include "controls/DrawnMouseArea.h"

#include <QImage>

#include <array>
#include <functional>

// The arpeggiator's velocity lane: one column per step (at most 32) with a bar rising from the
// bottom edge by the step's velocity. In edit mode a press or drag sets the step under the
// pointer to the velocity of the pointer's height (one per pixel from the top: 127 at the top),
// written into the edit buffer's pattern and sent to the instrument. In mini mode a press only
// opens or closes the arpeggiator editor (MiniPress).
class ArpVel : public DrawnMouseArea
{
    Q_OBJECT
public:
    static constexpr int Steps = 32;
    // The pattern's velocities in the program image, and the NRPNs of those bytes.
    static constexpr qint64 FirstByte = 338;
    static constexpr qint64 FirstNrpn = 358;

    explicit ArpVel(QWidget *parent = nullptr);

    // What a press in mini mode does, as ArpSurf::MiniPress.
    std::function<void()> MiniPress;

    std::array<QImage, Steps> PPP;
    std::array<qint64, Steps> Value{};
    bool Initialized = false;
    qint64 Cols = Steps;
    bool EditOn = false;
    QImage BUFF; // the whole lane, copied to the screen in one piece

    // Makes new, empty column pictures; Value stays.
    void InitializeMe();
    qint64 getCol(qint64 x) const;
    // The velocity of a pointer height: 127 - y, 127 above the lane, 0 below it.
    qint64 getValue(qint64 y) const;
    // Sets a step's velocity (outside 0-127 ignored). With send an unchanged velocity does
    // nothing; a changed one is written into the edit buffer and sent. ValueChanged comes first.
    void SetValue(qint64 step, qint64 velocity, bool send);
    // As SetValue, always written and sent.
    void SetValueS(qint64 step, qint64 velocity);
    void reDrawRect(qint64 x, qint64 y, qint64 w, qint64 h, bool erase = false);

    float pitch() const;

signals:
    void ValueChanged(qint64 step, qint64 velocity);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool pressAt(QPoint at, bool contextual) override;
    void dragTo(QPoint at) override;

private:
    void PaintColumn(qint64 step, qint64 velocity, bool refresh);
    qint64 columns() const;
    void makeBuffer();
};
