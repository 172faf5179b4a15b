#pragma once

#include "controls/List_Box_Class.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

// The two-column program list of the genetics view ("The Kids", "Top Offspring"): each row
// holds its number and its program's name as text. The owner colours each cell (background and
// text colour); the list draws its selection highlight and the texts itself. Several rows can be
// selected at once and dragged out.
class GeneticsList : public List_Box_Class
{
    Q_OBJECT
public:
    static constexpr int Columns = 2;

    explicit GeneticsList(QWidget *parent = nullptr);

    // Column widths from comma-separated pixel widths ("45,170"); missing or unreadable entries
    // keep their width.
    void ColumnWidths(const QString &widths);
    int columnLeft(int column) const;
    int columnWidth(int column) const;

    // Appends a row with one text per column (extra texts are ignored, missing ones empty).
    void AddRow(const QStringList &cells);
    // Appends the rows at once.
    using RowTexts = std::array<QString, Columns>;
    void AddRows(std::vector<RowTexts> rows);
    // Sets the text of one cell of an existing row; other cells change nothing.
    void setCell(int row, int column, const QString &text);
    QString Cell(int row, int column) const;
    // Removes every row and its texts.
    void Clear();

    // The owner's colouring of one cell: the background step (true: the owner filled it) and
    // the text step, which may set the painter's pen before the list draws the text.
    std::function<bool(QPainter &g, int row, int column, const QRect &cell)> CellBackground;
    std::function<void(QPainter &g, int row, int column)> CellText;

protected:
    // A press selects as the list's selection mode says (Ctrl and Shift add to the selection);
    // these lists have no pop-ups on a row.
    void mousePressEvent(QMouseEvent *event) override;

private:
    void paintRow(QPainter &g, int row, const QRect &rect, bool selected);

    std::array<int, Columns> m_widths{45, 170};
    std::vector<RowTexts> m_cells;
};
