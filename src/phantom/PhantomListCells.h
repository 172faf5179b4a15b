#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>

class QColor;
class QFont;
class QPainter;
class QTableWidget;

// What the phantom bank list and the phantom program list share in their cells: the set-up of a
// list in the display look, the text of a painted cell, and a delegate that reports every change
// of the text in a name cell's editor to the list.
namespace PhantomListCells {

// No edit triggers, whole rows selected, unsorted, no grid, no wrapping, no headers, fixed rows
// of rowHeight, a vertical scroll bar only; a change of the selection redraws every row (the old
// and the new selected row change their look).
void setUp(QTableWidget &list, int rowHeight);

// The cell's text, left and vertically centred on one line, in the colour and font.
void drawText(QPainter &g, const QRect &cell, const QColor &colour, const QFont &font, const QModelIndex &index);

// Hands each edit of a cell's line editor to List::Event_CellTextChange(row, column, text) while
// the list lives; the painting is the list's own.
template <class List>
class NameDelegate : public QStyledItemDelegate
{
public:
    explicit NameDelegate(List *list) : QStyledItemDelegate(list), m_list(list) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            const int row = index.row();
            const int column = index.column();
            QPointer<List> list = m_list;
            QObject::connect(line, &QLineEdit::textEdited, line, [list, row, column](const QString &text) {
                if (list)
                    list->Event_CellTextChange(row, column, text);
            });
        }
        return editor;
    }

protected:
    List *m_list;
};

} // namespace PhantomListCells
