#pragma once

#include <QRect>
#include <QString>

#include <functional>
#include <map>

class QlbBut;
class QlbGridCont;
class QWidget;

// The controls both generator views build the same way: the source buttons that fill a program
// picker, the pickers themselves and the views' push buttons.
namespace GeneratorControls {

// A source button's index, left, top and width.
struct SourcePlace
{
    int index;
    int left;
    int top;
    int width;
};

// "U - 1" to "U - 4" (0-3), "F - 1" to "F - 4" (4-7), "Arps" (10), "By Category" (11),
// "From Kids" (12); nothing for any other index.
QString sourceCaption(int index);

// A push button of parent with the given name, index, bounds, caption and style.
QlbBut *makeButton(QWidget *parent, const QString &name, int index, QRect bounds, const QString &caption, int style);

// Adds the source button at place, moved offset to the right, to buttons: named prefix and its
// index, captioned after the index; a click runs changed with the index.
void addSource(std::map<int, QlbBut *> &buttons, QWidget *parent, const QString &prefix, const SourcePlace &place,
               int offset, std::function<void(int)> changed);

// The button of index in buttons, or nullptr.
QlbBut *buttonAt(const std::map<int, QlbBut *> &buttons, int index);

// A one-column program picker of parent.
QlbGridCont *makePicker(QWidget *parent, const char *name, QRect bounds);

// Fills grid from source index: a bank (0-7), the arpeggiator programs (10), the category
// menu (11) or the last offspring (12). Any other index does nothing.
void fillFrom(QlbGridCont *grid, int index);

// The bank and program listed at a picker's row; false when the row or its slot lies outside.
bool picked(const QlbGridCont *grid, qint64 row, qint64 &bank, qint64 &program);

// A picker cell's text: the program number (column 0), name (1) or category (2).
QString cellText(const QlbGridCont *grid, qint64 row, qint64 column);

} // namespace GeneratorControls
