/*
 * Draws the snapshot list's cells and makes their editors. In the light appearance, paint fills
 * each row with one of two alternating backgrounds, then gives each column its own text colour
 * before the standard painting. In the send column it also draws the send picture on rows that
 * hold a snapshot. Each line-edit editor reports every edit with its row and column through the
 * given callback.
 */
#include "app/SnapshotCellDelegate.h"

#include "controls/WindowUtils.h"
#include "controls/Back_Module.h"

#include <QLineEdit>
#include <QPainter>

namespace {
constexpr int SendColumn = 3;
const QPoint SendPictureOffset(2, 2);
} // namespace

SnapshotCellDelegate::SnapshotCellDelegate(RowCount snapshotCount, TextChanged textChanged, QObject *parent)
    : QStyledItemDelegate(parent), m_snapshotCount(std::move(snapshotCount)), m_textChanged(std::move(textChanged))
{
}

QColor SnapshotCellDelegate::textColor(bool dark, bool selected, int column)
{
    // A selected cell in the light appearance has black text in every column, before any column
    // colour applies.
    if (!dark && selected)
        return QColor(QRgb(0x000000));
    switch (column) {
    case 0: return QColor(QRgb(0xEEC139));
    case 1: return dark ? QColor() : QColor(QRgb(0xFFFFFF));
    case 2: return QColor(QRgb(0x6098D7));
    // An invalid colour leaves the palette's own text colours untouched.
    default: return QColor();
    }
}

QColor SnapshotCellDelegate::lightRowColor(int row)
{
    // Row 0 gets 0x353535, row 1 gets 0x242424, row 2 gets 0x353535 again.
    return QColor(QRgb(row % 2 == 0 ? 0x353535 : 0x242424));
}

void SnapshotCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    const bool dark = Additions_Module::isDarkAppearance();
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    if (!dark)
        painter->fillRect(option.rect, lightRowColor(index.row()));

    QStyleOptionViewItem opt(option);
    const QColor color = textColor(dark, selected, index.column());
    if (color.isValid()) {
        opt.palette.setColor(QPalette::Text, color);
        opt.palette.setColor(QPalette::HighlightedText, color);
    }
    QStyledItemDelegate::paint(painter, opt, index);

    // Rows from the snapshot count onward hold no snapshot, so they get no picture.
    if (index.column() == SendColumn && index.row() < m_snapshotCount())
        painter->drawImage(option.rect.topLeft() + SendPictureOffset, Back_Module::Picture(QStringLiteral("SendPh_up.png")));
}

QWidget *SnapshotCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        const int row = index.row();
        const int column = index.column();
        // The row and column are fixed when the editor is made. textEdited fires only on the
        // user's typing, not on text the program sets.
        QObject::connect(line, &QLineEdit::textEdited, line,
                         [this, row, column](const QString &text) { m_textChanged(row, column, text); });
    }
    return editor;
}
