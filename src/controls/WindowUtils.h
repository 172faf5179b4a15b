#pragma once

#include <QtGlobal>

class QPainter;
class QWidget;

namespace Declaration_Module {

// Shows the window and centres it on the main screen's available area; a window larger than
// that area goes to its edge on that axis. The window's size is not changed.
void CenterWithSize(QWidget *window);

} // namespace Declaration_Module

namespace Additions_Module {

// Whether the desktop shows its dark appearance: the palette's window colour is dark.
bool isDarkAppearance();

// Set the pen for the text of one cell of the genetics view's lists "Top Offspring" and
// "The Kids" (column 0 the number, 1 the name). Where the list's own text colour stays,
// the pen is left alone.
void Top_CellText(QPainter &g, qint64 row, qint64 selectedRow, qint64 column);
void Kid_CellText(QPainter &g, qint64 row, qint64 selectedRow, qint64 column);

} // namespace Additions_Module
