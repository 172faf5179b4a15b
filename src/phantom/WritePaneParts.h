#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QTableWidget;
class QWidget;

// The controls the two panes of the Write Program dialog share: the name field, the fixed
// labels and the category label, each at its place and in its colours, and the list settings.
namespace WritePaneParts {

inline constexpr int RowHeight = 22;
inline const QColor CategOrange = QColor::fromRgb(0xFF9200);

// A Helvetica label in the colour (bold for the category label).
QLabel *label(QWidget *parent, const QString &text, const QRect &at, const QColor &colour, bool bold = false);
// The name field: Helvetica 14 pt bold, text on background, a frame, no length limit, the
// tooltip "Enter new patch name here".
QLineEdit *nameField(QWidget *parent, const QRect &at, const QColor &text, const QColor &back);
// The category label's colour: orange, or the default text colour with the dark appearance.
void applyCategColour(QLabel &categ);
// A list of the display look: no header, no grid, fixed rows of RowHeight, a vertical scroll
// bar only, the first columns of these widths and the last one taking the rest.
void setUpList(QTableWidget &list, const QRect &at, const QList<int> &widths, int columns, bool several);

// The rows that fit below top in a pane of that height (cut, never below 0) and the list's
// height for them: rows × RowHeight + 2.
int rowsThatFit(int paneHeight, int top);
inline int listHeight(int rows) { return rows * RowHeight + 2; }

} // namespace WritePaneParts
