#pragma once

#include <QStyledItemDelegate>

class ListBox_ProgLib_Class;

// Paints the library list's rows from their records in the list's view (48 Expanded, 20 Name
// Only, any other Names and Category), with the send icon while auto audition is off; the
// names end before the icon.
class LibraryRowDelegate : public QStyledItemDelegate
{
public:
    explicit LibraryRowDelegate(ListBox_ProgLib_Class *list);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    ListBox_ProgLib_Class *m_list;
};
