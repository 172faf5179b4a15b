/*
 * Draws the 128-key split-point strip and maps the pointer to keys. PianoZone returns the key
 * under a point and also leaves that key's shape and left x in CurK and CurX. PaintKey then draws
 * from those, so a press must run the hit test right before painting. KON holds the keys the
 * current press holds, and PaintAll rebuilds BUFF on every paint from the full-keyboard picture
 * plus each held key.
 */
#include "controls/GrandPiano_Roll.h"

#include "controls/Back_Module.h"
#include "controls/PictureKit.h"

#include <QPainter>

#include <algorithm>

namespace {

struct Semitone {
    qint64 offset;
    qint64 shape;
    qint64 zoneFrom, zoneTo; // inclusive, within the octave
};

// Neighbouring white zones share a boundary pixel (C 0-9, D 9-18); the loops stop at the first
// match, so offset 9 is C.
constexpr Semitone Semitones[12] = {
    {0, 0, 0, 9},   {6, 1, 6, 13},  {9, 2, 9, 18},  {15, 1, 15, 22}, {18, 3, 18, 27}, {27, 0, 27, 36},
    {33, 1, 33, 40}, {36, 2, 36, 45}, {42, 1, 42, 49}, {45, 2, 45, 54}, {51, 1, 51, 58}, {54, 3, 54, 63},
};
constexpr int BlackOrder[] = {1, 3, 6, 8, 10};
constexpr int WhiteOrder[] = {0, 2, 4, 5, 7, 9, 11};

const QImage &pressedPicture(qint64 shape)
{
    static const char *const Names[4] = {"keyGC.bmp", "keyGS.bmp", "keyGD.bmp", "keyGB.bmp"};
    return Back_Module::Picture(QString::fromLatin1(Names[shape]));
}

qint64 leftOf(qint64 key) { return GrandPiano_Roll::OctaveWidth * (key / 12) + Semitones[key % 12].offset; }

} // namespace

GrandPiano_Roll::GrandPiano_Roll(QWidget *parent) : DrawnMouseArea(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
}

qint64 GrandPiano_Roll::PianoZone(qint64 x, qint64 y)
{
    if (x < 0 || x > LastX)
        return -1;
    const qint64 octave = x / OctaveWidth;
    // Example: x = 70, y = 10 gives octave 1 and d = 7, inside C sharp's 6-13, so CurK 1, CurX 69
    // and key 13. The white zones cover d 0-62, so found is always set before it is used.
    const qint64 d = x - OctaveWidth * octave;
    int found = -1;
    if (y < BlackRows) {
        for (int s : BlackOrder) {
            if (d >= Semitones[s].zoneFrom && d <= Semitones[s].zoneTo) {
                found = s;
                break;
            }
        }
    }
    if (found < 0) {
        for (int s : WhiteOrder) {
            if (d >= Semitones[s].zoneFrom && d <= Semitones[s].zoneTo) {
                found = s;
                break;
            }
        }
    }
    CurK = Semitones[found].shape;
    CurX = OctaveWidth * octave + Semitones[found].offset;
    return 12 * octave + found;
}

// The argument is ignored: the key drawn is the one the last PianoZone call left in CurK and CurX.
void GrandPiano_Roll::PaintKey(qint64)
{
    if (CurK < 0 || CurK > 3)
        return;
    if (BUFF.isNull())
        PaintAll();
    const QImage &picture = pressedPicture(CurK);
    {
        QPainter g(&BUFF);
        g.drawImage(QPoint(int(CurX), 0), picture);
    }
    reDrawRect(CurX, 0, picture.width(), picture.height(), false);
}

void GrandPiano_Roll::reDraw(bool) { update(); }

void GrandPiano_Roll::reDrawRect(qint64 x, qint64 y, qint64 w, qint64 h, bool)
{
    update(QRect(int(x), int(y), int(w), int(h)));
}

void GrandPiano_Roll::PaintAll()
{
    if (BUFF.isNull() || BUFF.size() != size())
        BUFF = PictureKit::NewPicture(std::max(1, width()), std::max(1, height()));
    QPainter g(&BUFF);
    g.drawImage(QPoint(0, 0), Back_Module::Picture(QStringLiteral("OctaveLG127.bmp")));
    for (qint64 key = 0; key < 128; ++key) {
        if (KON[size_t(key)])
            g.drawImage(QPoint(int(leftOf(key)), 0), pressedPicture(Semitones[key % 12].shape));
    }
}

bool GrandPiano_Roll::Event_MouseDown(qint64 x, qint64 y)
{
    // A press at the x of the press still held is refused; the release sets xqx to -1, after which
    // any x is taken.
    if (x == xqx)
        return false;
    xqx = x;
    const qint64 key = PianoZone(x, y);
    if (key < 0 || key > 127)
        return false;
    // PaintKey relies on the CurK and CurX that PianoZone just set; KeyON goes out after the key
    // is drawn.
    Value = key;
    KON[size_t(key)] = true;
    PaintKey(key);
    emit KeyON(key);
    return true;
}

void GrandPiano_Roll::Event_MouseUp()
{
    // The owner may close its window from KeyOFF: the window goes away later, from the event
    // loop, so these steps still run on a live control.
    for (qint64 key = 0; key < 128; ++key) {
        if (KON[size_t(key)]) {
            emit KeyOFF(key);
            KON[size_t(key)] = false;
        }
    }
    reDraw(false);
    xqx = -1;
}

void GrandPiano_Roll::Event_MouseMove(qint64 x, qint64 y)
{
    const qint64 key = PianoZone(x, y);
    // ShowKey fires only on a change of key and never for 128 or 129 at the right end; mmValue
    // starts at 0, so key 0 is not reported until another key was.
    if (key >= 0 && key <= 127 && key != mmValue) {
        mmValue = key;
        emit ShowKey(key);
    }
}

void GrandPiano_Roll::paintEvent(QPaintEvent *)
{
    PaintAll();
    QPainter g(this);
    g.drawImage(QPoint(0, 0), BUFF);
}

bool GrandPiano_Roll::pressAt(QPoint at, bool) { return Event_MouseDown(at.x(), at.y()); }

void GrandPiano_Roll::releaseAt(QPoint) { Event_MouseUp(); }

void GrandPiano_Roll::hoverAt(QPoint at) { Event_MouseMove(at.x(), at.y()); }
