#pragma once

#include "controls/DrawnMouseArea.h"

#include <QColor>
#include <QImage>

#include <array>

// A drawn piano keyboard of up to 128 keys, counted from its left edge (0 = the leftmost C), 126
// pixels an octave: seven white keys 18 apart and five black keys 11 wide whose hit zone is the
// top 63 pixels. A mouse press on a key raises Key_ON and lights it; with DragMe a drag lights
// every key entered (other than the one lit last); the release puts every lit key out, each with
// its Key_OFF. The owner lights and clears keys with PaintKeyDN and PaintKeyUP. The off-screen
// picture follows the control's size.
class GrandPiano_Class : public DrawnMouseArea
{
    Q_OBJECT
public:
    explicit GrandPiano_Class(QWidget *parent = nullptr);

    static constexpr int OctaveWidth = 126;
    static constexpr int BlackZoneHeight = 63;
    static constexpr int LowestTakenRow = 95;

    bool DragMe = false;
    qint64 LastN = -1;  // the key lit last; -1 after any PaintKeyUP
    qint64 xqx = 0;     // x of the last accepted press or drag; -1 after a release
    QColor Backcolor{0, 0, 0};
    std::array<bool, 128> KON{};
    std::array<qint64, 156> kLeft{};
    std::array<qint64, 156> kIndex{};
    QImage BUFF;

    // The key under a point (not limited to 0-127).
    qint64 PianoZone(qint64 x, qint64 y) const;
    // Lights / clears a key; keys outside 0-127 are ignored. With refresh its rectangle is
    // repainted.
    void PaintKeyDN(qint64 note, bool refresh);
    void PaintKeyUP(qint64 note, bool refresh);
    // Draws every key shown at the current width into the picture.
    void PaintKeyALL();
    void reDraw(bool erase = false);
    void reDrawRect(qint64 x, qint64 y, qint64 w, qint64 h, bool erase = false);

    // The mouse, in control coordinates: whether a press is taken, a drag, a release.
    bool Event_MouseDown(qint64 x, qint64 y);
    void Event_MouseDrag(qint64 x, qint64 y);
    void Event_MouseUp();

signals:
    void Key_ON(qint64 note);
    void Key_OFF(qint64 note);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool pressAt(QPoint at, bool contextual) override;
    void dragTo(QPoint at) override;
    void releaseAt(QPoint at) override;

private:
    void InitializeMe();
    void drawKey(qint64 note, bool down, bool refresh);
    bool outside(qint64 x, qint64 y) const;
};
