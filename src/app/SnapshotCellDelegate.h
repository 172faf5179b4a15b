#pragma once

#include <QStyledItemDelegate>

#include <functional>

// Paints the cells of the snapshot list: with a light desktop appearance alternating dark row
// backgrounds and coloured texts; with a dark one the list's own background, the number and the
// category coloured; in either, the send picture in the "Send" cell of every row with a snapshot.
// The "Program" cell's editor reports each change of its text.
class SnapshotCellDelegate : public QStyledItemDelegate
{
public:
    using TextChanged = std::function<void(int row, int column, const QString &text)>;
    using RowCount = std::function<qint64()>;

    SnapshotCellDelegate(RowCount snapshotCount, TextChanged textChanged, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;

    // The text colour of a cell, or an invalid colour where the list's own colour stays.
    static QColor textColor(bool dark, bool selected, int column);
    // The background of a row with a light appearance.
    static QColor lightRowColor(int row);

private:
    RowCount m_snapshotCount;
    TextChanged m_textChanged;
};
