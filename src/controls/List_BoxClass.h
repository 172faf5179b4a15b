#pragma once

#include <QColor>
#include <QTableWidget>

#include <optional>

class QPainter;

// A list whose rows look like the instrument's display: each cell of a row
// shows a strip of the LCD picture, its text coloured by column (amber, white,
// blue) or near-white on the current row. Rows below the last are black.
// Owners set columns and selection mode in OpenMe and fill rows as usual.
class List_BoxClass : public QTableWidget {
    Q_OBJECT
public:
    explicit List_BoxClass(QWidget *parent = nullptr);

    int ListCount() const { return rowCount(); }
    // The first selected row, -1 when none.
    int ListIndex() const;
    // Appends a row with one text per column.
    void AddRow(const QStringList &cells);

    // One column again; the list lays itself out and redraws.
    void RefreshMe();
    // Paints the LCD strip behind one cell of an existing row.
    static void List_CellBack(QPainter &g, const QRect &cell);
    // The text colour of a cell; empty keeps the list's default text colour.
    static std::optional<QColor> List_CellText(int row, int selectedRow, int column);

signals:
    // Raised when the list opens, before it applies its own look.
    void OpenMe();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Open();
    bool opened = false;
};
