/*
 * Puts a QTableWidget into the look shared by the phantom lists and draws a cell's display text;
 * ProgCellDelegate's paint calls drawText after filling the background.
 */
#include "phantom/PhantomListCells.h"

#include <QHeaderView>
#include <QPainter>
#include <QTableWidget>

namespace PhantomListCells {

void setUp(QTableWidget &list, int rowHeight)
{
    list.setEditTriggers(QAbstractItemView::NoEditTriggers);
    list.setSelectionBehavior(QAbstractItemView::SelectRows);
    list.setSortingEnabled(false);
    list.setShowGrid(false);
    list.setWordWrap(false);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list.verticalHeader()->hide();
    list.horizontalHeader()->hide();
    list.horizontalHeader()->setSectionsClickable(false);
    list.horizontalHeader()->setMinimumSectionSize(1);
    list.verticalHeader()->setMinimumSectionSize(1);
    list.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list.verticalHeader()->setDefaultSectionSize(rowHeight);
    // The whole viewport is repainted, because the delegate decides the highlight from the
    // selection.
    QObject::connect(&list, &QTableWidget::itemSelectionChanged, list.viewport(), qOverload<>(&QWidget::update));
}

void drawText(QPainter &g, const QRect &cell, const QColor &colour, const QFont &font, const QModelIndex &index)
{
    g.setPen(colour);
    g.setFont(font);
    // The text is inset 4 pixels on the left and 2 on the right.
    g.drawText(cell.adjusted(4, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               index.data(Qt::DisplayRole).toString());
}

} // namespace PhantomListCells
