#pragma once

#include <QImage>
#include <QRect>
#include <QtGlobal>

class QPainter;
class V2_program;

// A stored program drawn as one row of a program list, and the picture dragged with a single
// library program. Every list of programs paints its rows through these, so a program looks
// the same in the bank lists, the category list and the drag picture.
//
// `cell` is the row's rectangle in the painter's coordinates; the row is drawn inside it with
// (0, 0) at its top left. A bank below 0 means the program has no slot: no number is drawn.
// Reading the category turns a stored category above 25 into 0 (the only write a row causes).
namespace ProgramRows {

inline constexpr int ExpandedHeight = 48;
inline constexpr int CompactHeight = 20;
inline constexpr int CategoryHeight = 32;

// Expanded row: number, name, layer B's name, category, and a right-hand column of
// "ARP", "UNI", BPM and effect type whose x positions are counted from the right edge less
// `margin` (24 in the lists, 0 in the drag picture).
void ROW_DRAW_exp(V2_program &program, bool selected, qint64 bank, qint64 prog, QPainter &g, const QRect &cell,
                  int margin);
// Compact row: number and name; a selected row has a black band.
void ROW_DRAW_nn(V2_program &program, bool selected, qint64 bank, qint64 prog, QPainter &g, const QRect &cell);
// Category row: number, name and category.
void ROW_DRAW_ncat(V2_program &program, bool selected, qint64 bank, qint64 prog, QPainter &g, const QRect &cell);

// The row style a list of that row height uses: 48 expanded, 20 compact, any other category.
void drawListRow(V2_program &program, bool selected, qint64 bank, qint64 prog, QPainter &g, const QRect &cell,
                      int margin);

// A new 32-bit picture of width x height holding the program's unselected row: height 20 a
// compact row, 32 a category row, any other height an expanded row with margin 0.
QImage Drag_Program(V2_program &program, qint64 bank, qint64 prog, int width, int height);

} // namespace ProgramRows
