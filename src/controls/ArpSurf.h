#pragma once

#include "controls/DrawnMouseArea.h"

#include <QImage>

#include <array>
#include <functional>

// The arpeggiator's note grid: one column per step (at most 32), one row per note from Offset
// (the bottom row) up; each step's note is one lit cell in its column. In edit mode a press or
// drag sets the step under the pointer to the note of the row under it, written into the edit
// buffer's pattern and sent to the instrument. In mini mode a press only opens the arpeggiator
// editor, or closes it when it is open.
class ArpSurf : public DrawnMouseArea
{
    Q_OBJECT
public:
    static constexpr int Steps = 32;
    // The pattern's notes in the program image, and the NRPNs of those bytes.
    static constexpr qint64 FirstByte = 306;
    static constexpr qint64 FirstNrpn = 326;
    static constexpr qint64 NoNote = 128;

    explicit ArpSurf(QWidget *parent = nullptr);

    // What a press in mini mode does: opens the arpeggiator editor, or closes it when it is
    // open. The layer panel that shows the miniature sets it; unset, a press does nothing.
    std::function<void()> MiniPress;

    std::array<QImage, Steps> PPP;
    std::array<qint64, Steps> Value{};
    bool Initialized = false;
    qint64 Offset = 0;
    qint64 Rows = 1;
    qint64 Cols = Steps;
    bool EditOn = false;
    std::array<bool, Steps> Selected{};

    // Makes the column pictures and selects every step; renders nothing.
    void InitializeMe();
    // The step under x, kept to 0 .. Cols - 1.
    qint64 getCol(qint64 x) const;
    // The view row (0 = bottom) under y, or -1 outside 0 .. height; each boundary lies two
    // pixels above the line between two rows.
    qint64 getRow(qint64 y) const;
    // Sets a step's note (a negative one is ignored). With send an unchanged note does nothing;
    // a changed one is written into the edit buffer and sent. ValueChanged follows.
    void SetValue(qint64 step, qint64 note, bool send);
    // As SetValue, always written and sent.
    void SetValueS(qint64 step, qint64 note);
    // Renders every column from Value and Offset.
    void PaintMe();
    void reDrawRect(qint64 x, qint64 y, qint64 w, qint64 h, bool erase = false);

    float pitch() const;
    float rowHeight() const;

signals:
    void ValueChanged(qint64 note, qint64 step);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool pressAt(QPoint at, bool contextual) override;
    void dragTo(QPoint at) override;

private:
    void PaintColumn(qint64 step, qint64 note, bool refresh);
    qint64 columns() const;
};
