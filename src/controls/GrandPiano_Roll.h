#pragma once

#include "controls/DrawnMouseArea.h"

#include <QImage>

#include <array>

// The split-point strip: the whole 128-key keyboard in one picture, 63 pixels an octave, that
// the user points at and clicks. It sends nothing: it reports the key under the pointer while no
// button is held (ShowKey), the key pressed (KeyON) and, at the release, every key the press held
// down (KeyOFF). White keys are 9 pixels apart; the black keys' zones, 8 wide, lie in rows 0-28.
class GrandPiano_Roll : public DrawnMouseArea
{
    Q_OBJECT
public:
    explicit GrandPiano_Roll(QWidget *parent = nullptr);

    static constexpr int OctaveWidth = 63;
    static constexpr int LastX = 676;
    static constexpr int BlackRows = 29;

    qint64 xqx = 0;    // x of the press in progress; -1 after a release
    qint64 Value = 0;  // key of the last accepted press
    qint64 CurX = 0;   // left x of the key the last hit test found
    qint64 CurK = 0;   // its shape: 0 C/F, 1 black, 2 D/G/A, 3 E/B
    std::array<bool, 128> KON{};
    qint64 mmValue = 0; // key last reported by ShowKey
    QImage BUFF;

    // The key under a point (up to 129 at the right end), or -1 with x outside 0-676, which
    // leaves CurX and CurK unchanged.
    qint64 PianoZone(qint64 x, qint64 y);
    // Draws the pressed picture of the key the last hit test found and asks for its repaint.
    void PaintKey(qint64 key);
    void reDraw(bool erase = false);
    void reDrawRect(qint64 x, qint64 y, qint64 w, qint64 h, bool erase = false);
    // Draws the keyboard with its held keys into the picture.
    void PaintAll();

    // The mouse, in control coordinates: whether a press is taken, the release, a hover move.
    bool Event_MouseDown(qint64 x, qint64 y);
    void Event_MouseUp();
    void Event_MouseMove(qint64 x, qint64 y);

signals:
    void KeyON(qint64 key);
    void KeyOFF(qint64 key);
    void ShowKey(qint64 key);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool pressAt(QPoint at, bool contextual) override;
    void releaseAt(QPoint at) override;
    void hoverAt(QPoint at) override;
};
