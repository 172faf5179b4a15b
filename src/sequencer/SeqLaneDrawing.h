#pragma once

#include <QColor>
#include <QString>

class QPainter;

// What the poly sequencer's lanes share: the 30-pixel step column and the look of a cell.
namespace SeqLaneDrawing {

inline constexpr int ColumnWidth = 30;
inline const QColor CellBackground(0x0C0C0C);
inline const QColor CellText(0xD3D3D3);
inline const QColor Separator(0x4E4E4E);

// The text in the cell's font ("System" at 11), centred across the 30-pixel column (left edge
// at (30 - width) / 2), baseline at y 13.
void drawCellText(QPainter &g, const QString &text);
// The separator at the cell's right edge, x 29, over the whole height.
void drawSeparator(QPainter &g, int height);

} // namespace SeqLaneDrawing
