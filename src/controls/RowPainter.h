#pragma once

#include <QPointF>
#include <QRect>
#include <QRgb>
#include <QString>

class QPainter;

// The colours of the program rows of the bank lists and the library list.
namespace RowColours {

inline constexpr QRgb SelectedBand = 0x0078D7;
inline constexpr QRgb SelectedCompactBand = 0x000000;
inline constexpr QRgb NumberSelected = 0xF0C646;
inline constexpr QRgb NumberPlain = 0xECB613;
inline constexpr QRgb NameSelected = 0xFFFFFE;
inline constexpr QRgb NamePlain = 0xF4F4F4;
inline constexpr QRgb LayerBSelected = 0xF4F4F4;
inline constexpr QRgb LayerBPlain = 0xC0C0C0;
inline constexpr QRgb CategoryColour = 0x8BB5E2;
inline constexpr QRgb ArpColour = 0xE18324;
inline constexpr QRgb UnisonSelected = 0xDDBFF9;
inline constexpr QRgb UnisonPlain = 0xCA9AF5;
inline constexpr QRgb BpmSelected = 0xC4ECFF;
inline constexpr QRgb BpmPlain = 0x51C7FF;
inline constexpr QRgb EffectSelected = 0xFF0000;
inline constexpr QRgb EffectPlain = 0x9B0000;
inline constexpr QRgb BottomLine = 0x8F8F8F;

} // namespace RowColours

// Draws one program row with (0, 0) at the cell's top left, clipped to the cell, and restores
// the painter when it goes.
class RowPainter
{
public:
    RowPainter(QPainter &g, const QRect &cell);
    ~RowPainter();
    RowPainter(const RowPainter &) = delete;
    RowPainter &operator=(const RowPainter &) = delete;

    void fill(QRgb colour);
    // A selected row is a plain band; the others show the background picture.
    void face(bool selected, QRgb band, const QString &pictureName);
    // The left part of the picture (240 pixels at the most, as high as the row) stretched over
    // the row; nothing for a missing picture.
    void background(const QString &pictureName);
    void bold(bool on) { m_bold = on; }
    void text(int x, int y, int size, QRgb colour, const QString &text);
    // The text drawn from x, narrowed just enough to end at `right` when it would reach past it;
    // one that would need narrowing below three quarters of its width ends in an ellipsis instead.
    void fittedText(int x, int y, int size, QRgb colour, const QString &text, int right);
    // The line along the row's foot.
    void bottomLine();

    // Draws the text in the painter's font and pen from `at` (the left end of its baseline) as
    // fittedText does: narrowed just enough to end at `right`, or ending in an ellipsis when that
    // would take it below three quarters of its width.
    static void drawFitted(QPainter &g, QPointF at, const QString &text, double right);
    // The same within a box, aligned there by the flags (one line): a text that fits is drawn as
    // QPainter::drawText(box, flags, text) draws it.
    static void drawFitted(QPainter &g, const QRectF &box, int flags, const QString &text);

    QPainter &m_g;
    const int W;
    const int H;

private:
    bool m_bold = false;
};
