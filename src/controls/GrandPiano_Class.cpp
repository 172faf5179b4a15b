/*
 * Draws a piano keyboard into the off-screen picture BUFF and turns mouse input into note signals.
 * kLeft and kIndex, filled once by InitializeMe, give each key's left x and pitch class for both
 * hit testing and drawing. KON records the lit keys. Each paintEvent redraws every visible key
 * from KON before copying BUFF to the screen, so KON decides what shows, not earlier drawing.
 */
#include "controls/GrandPiano_Class.h"

#include "controls/Back_Module.h"
#include "controls/PictureKit.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int WhiteClasses[] = {0, 2, 4, 5, 7, 9, 11};
constexpr int BlackClasses[] = {1, 3, 6, 8, 10};
// Left edge of each pitch class within its octave.
constexpr qint64 Offsets[12] = {0, 11, 18, 32, 36, 54, 65, 72, 84, 90, 104, 108};

// Indexed by pitch class 0-11, not by note; every black key shares one picture pair.
const QImage &keyPicture(qint64 pitchClass, bool down)
{
    static const char *const Names[12][2] = {
        {"key_Cu.png", "key_Cd.png"}, {"key_Su.bmp", "key_Sd.bmp"}, {"key_Du.png", "key_Dd.png"},
        {"key_Su.bmp", "key_Sd.bmp"}, {"key_Eu.png", "key_Ed.png"}, {"key_Fu.png", "key_Fd.png"},
        {"key_Su.bmp", "key_Sd.bmp"}, {"key_Gu.png", "key_Gd.png"}, {"key_Su.bmp", "key_Sd.bmp"},
        {"key_Au.png", "key_Ad.png"}, {"key_Su.bmp", "key_Sd.bmp"}, {"key_Bu.png", "key_Bd.png"},
    };
    return Back_Module::Picture(QString::fromLatin1(Names[pitchClass][down ? 1 : 0]));
}

} // namespace

GrandPiano_Class::GrandPiano_Class(QWidget *parent) : DrawnMouseArea(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    InitializeMe();
}

void GrandPiano_Class::InitializeMe()
{
    // Note 61 (octave 5, C sharp) gets left 630 + 11 = 641 and index 1; the 156 entries cover 13
    // octaves, past note 127.
    for (int octave = 0; octave < 13; ++octave) {
        for (int pc = 0; pc < 12; ++pc) {
            kLeft[std::size_t(12 * octave + pc)] = OctaveWidth * octave + Offsets[pc];
            kIndex[std::size_t(12 * octave + pc)] = pc;
        }
    }
}

qint64 GrandPiano_Class::PianoZone(qint64 x, qint64 y) const
{
    // Example: x = 140, y = 20 gives octave 1 and offset 14, inside the C sharp zone 10-21, so 13.
    // At y = 80 only white zones apply, and offset 14 lies in C's 0-17, giving 12.
    const qint64 octave = qint64(double(x) / OctaveWidth);
    const qint64 offset = x - OctaveWidth * octave;
    const qint64 base = 12 * octave;
    qint64 result = -1;
    if (y < BlackZoneHeight) {
        for (int pc : BlackClasses) {
            // The C sharp zone starts one pixel left of its picture.
            const qint64 left = Offsets[pc] - (pc == 1 ? 1 : 0);
            if (left <= offset && offset < Offsets[pc] + 11)
                result = base + pc;
        }
    }
    // White zones are tried only when no black zone matched, so a black key wins in the top rows;
    // the seven 18-pixel zones cover offsets 0-125 without gaps.
    if (result < 1) {
        for (int pc : WhiteClasses) {
            if (Offsets[pc] <= offset && offset < Offsets[pc] + 18)
                result = base + pc;
        }
    }
    return result;
}

void GrandPiano_Class::drawKey(qint64 note, bool down, bool refresh)
{
    if (note < 0 || note > 127)
        return;
    const QImage &picture = keyPicture(kIndex[std::size_t(note)], down);
    // A size change rebuilds the picture in black, dropping every key drawn so far; paintEvent
    // restores them from KON.
    if (BUFF.isNull() || BUFF.size() != size()) {
        BUFF = PictureKit::NewPicture(std::max(1, width()), std::max(1, height()));
        BUFF.fill(Qt::black);
    }
    {
        QPainter g(&BUFF);
        g.drawImage(QPoint(int(kLeft[std::size_t(note)]), 0), picture);
    }
    // Clearing any key resets LastN to -1, even when another key was lit last.
    LastN = down ? note : -1;
    KON[std::size_t(note)] = down;
    if (refresh)
        reDrawRect(kLeft[std::size_t(note)], 0, picture.width(), picture.height(), false);
}

void GrandPiano_Class::PaintKeyDN(qint64 note, bool refresh) { drawKey(note, true, refresh); }

void GrandPiano_Class::PaintKeyUP(qint64 note, bool refresh) { drawKey(note, false, refresh); }

void GrandPiano_Class::PaintKeyALL()
{
    if (BUFF.isNull() || BUFF.size() != size()) {
        BUFF = PictureKit::NewPicture(std::max(1, width()), std::max(1, height()));
        BUFF.fill(Qt::black);
    }
    QPainter g(&BUFF);
    for (qint64 note = 0; note < 128; ++note) {
        // At width 800, octave 6 starts at 756, so only keys 72-76 of it are drawn.
        if (kLeft[std::size_t(note)] >= width())
            continue;
        g.drawImage(QPoint(int(kLeft[std::size_t(note)]), 0), keyPicture(kIndex[std::size_t(note)], KON[std::size_t(note)]));
    }
}

void GrandPiano_Class::reDraw(bool) { update(); }

void GrandPiano_Class::reDrawRect(qint64 x, qint64 y, qint64 w, qint64 h, bool)
{
    const auto px = [](qint64 v) { return int(std::clamp<qint64>(v, -100000, 100000)); };
    update(QRect(px(x), px(y), px(w), px(h)));
}

bool GrandPiano_Class::outside(qint64 x, qint64 y) const
{
    return x < 0 || x > width() - 1 || y < 0 || y > LowestTakenRow;
}

bool GrandPiano_Class::Event_MouseDown(qint64 x, qint64 y)
{
    if (outside(x, y))
        return false;
    xqx = x;
    const qint64 note = PianoZone(x, y);
    if (note < 0 || note > 127)
        return false;
    // Every press strikes its key, also the one lit last (by an incoming note, say): LastN only
    // keeps a drag from striking the key it is still on.
    emit Key_ON(note);
    PaintKeyDN(note, true);
    return true;
}

void GrandPiano_Class::Event_MouseDrag(qint64 x, qint64 y)
{
    if (!DragMe || x == xqx || outside(x, y))
        return;
    xqx = x;
    const qint64 note = PianoZone(x, y);
    // Only the last lit key is remembered, so a drag back onto an earlier key strikes it again.
    if (note == LastN)
        return;
    if (note >= 0 && note <= 127) {
        emit Key_ON(note);
        PaintKeyDN(note, true);
    }
}

void GrandPiano_Class::Event_MouseUp()
{
    // PaintKeyUP clears KON before each Key_OFF goes out; keys the owner lit are cleared too, and
    // one full repaint follows.
    for (qint64 note = 0; note < 128; ++note) {
        if (KON[std::size_t(note)]) {
            PaintKeyUP(note, false);
            emit Key_OFF(note);
        }
    }
    reDraw(false);
    xqx = -1;
}

void GrandPiano_Class::paintEvent(QPaintEvent *)
{
    PaintKeyALL();
    QPainter g(this);
    g.drawImage(QPoint(0, 0), BUFF);
}

bool GrandPiano_Class::pressAt(QPoint at, bool) { return Event_MouseDown(at.x(), at.y()); }

void GrandPiano_Class::dragTo(QPoint at) { Event_MouseDrag(at.x(), at.y()); }

void GrandPiano_Class::releaseAt(QPoint) { Event_MouseUp(); }
