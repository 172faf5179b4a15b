#pragma once

#include <QImage>
#include <QRect>
#include <QtGlobal>

class Library_Class;
class QPainter;

// The pictures of the program library's records: the library list's rows and the picture a drag
// of programs shows.
namespace LibraryPictures {

// The rows of the Expanded (48), Names and Category (32) and Name Only (20) views, drawn in
// the cell with its top left as (0, 0). The names (and the category of a Names and Category
// row) end at `namesRight` of the cell: one too long for that room is narrowed, or cut with an
// ellipsis, as in the bank lists.
void ROW_BOX_exp(const Library_Class &library, bool selected, qint64 category, qint64 index, QPainter &g,
                 const QRect &cell, int namesRight);
void ROW_BOX_ncat(const Library_Class &library, bool selected, qint64 category, qint64 index, QPainter &g,
                  const QRect &cell, int namesRight);
void ROW_BOX_nn(const Library_Class &library, bool selected, qint64 category, qint64 index, QPainter &g,
                const QRect &cell, int namesRight);

// The picture that stands for the library's dragged programs: one program's row, or for several
// the LCD picture with the first and the last, numbered from first + 1. An empty drag buffer
// gives an empty picture of that size.
QImage get_DragPicture(Library_Class &library, qint64 first, int width, int height);

} // namespace LibraryPictures
