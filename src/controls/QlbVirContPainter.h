#pragma once

#include "core/model/QlbVirCont.h"

#include <QImage>
#include <QString>

class QPainter;

// The picture of one parameter record and how the record paints into it: knobs from the film
// strip, value boxes, the split box, switches and LED pairs, the LED strips with their legends,
// and the captions. Each record keeps one finished picture of its own Width x Height; it is
// repainted only when the record shows a value, and panels copy it with GetImage.
class QlbVirContPainter : public QlbVirContDrawing
{
public:
    // The record's own picture, Width x Height, 32 bits with alpha.
    QImage ImageX;

    void Initialize(QlbVirCont &r) override;
    void Rescale(QlbVirCont &r) override;
    void Paint(QlbVirCont &r) override;
    void PaintCnt(QlbVirCont &r) override;

    // The caption under (or beside) the body.
    void PaintCap(QlbVirCont &r);
    // Bodies of the knob (3), value box (0) and split box (12).
    void Draw_Knob(QlbVirCont &r);
    void Draw_Label(QlbVirCont &r);
    void Draw_Split(QlbVirCont &r);

    // LED strips: the legend of the record's strip type, drawn once.
    void DrawStripLED(QlbVirCont &r);
    // Relighting: only the LEDs that change are drawn.
    void Make_ArpM(QlbVirCont &r);
    void Make_ArpO(QlbVirCont &r);
    void Make_GlideM(QlbVirCont &r);
    void Make_LFOSh(QlbVirCont &r);
    void Make_TmSig(QlbVirCont &r);
    void Make_oShape(QlbVirCont &r);
    void Make_SegMode(QlbVirCont &r);

    // Makes every record with a place on a panel draw through a QlbVirContPainter, in the
    // running session; a change of caption or visibility is shown nowhere else (the program's
    // start-up installs services that also show it).
    static void install();

    // The painter of a record (made on first need), or nullptr for a record without a picture.
    static QlbVirContPainter *of(QlbVirCont &r);

    // Copies the record's picture into a panel's picture at (Left, Top); nothing when the
    // record is hidden or has no picture.
    static void GetImage(QlbVirCont &r, QPainter &g);
    // Shows the record as if it stood at (left, top) and copies it there, visible or not;
    // Left and Top are put back afterwards.
    static void GetImageLT(QlbVirCont &r, QPainter &g, qint64 left, qint64 top);

    // The horizontal room of a text the record draws, in its picture: the text is centred on
    // [left, right) (or starts at left). Empty (left == right) when the record draws no such text.
    struct TextRoom
    {
        double left = 0;
        double right = 0;
        double width() const { return right - left; }
    };
    // The caption's room: the record's width, beside the LED for an LED check box; none for a
    // value box too low to hold a caption under its box.
    static TextRoom captionRoom(const QlbVirCont &r);
    // The value text's room: under a knob its width, in a value box or the split box the part
    // left of the arrow.
    static TextRoom valueRoom(const QlbVirCont &r);
    // Pixel size of the value text.
    static int valueTextSize(const QlbVirCont &r);
    // A value text wider than its room is narrowed to fit, down to this share of its width.
    static constexpr double MinTextSqueeze = 0.75;

    // Source x of frame n (0-60) in the knob film strip.
    static int knobFrameX(qint64 n);
    // Where a switch 101 of the given width draws its LED (half pixels stay).
    static double switchLedX(qint64 width);

private:
    // Fills the picture with the panel texture that lies under the control.
    void clearToTexture(const QlbVirCont &r);
    void makePicture(const QlbVirCont &r);
    // Strips 305-309: unlight the LED of bValue, light the one of xValue.
    template <typename Place>
    void relight(QlbVirCont &r, Place place);
};
