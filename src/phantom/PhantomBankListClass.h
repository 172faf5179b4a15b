#pragma once

#include "phantom/PhantomNameList.h"

#include <QColor>

class QPainter;

// A list of banks in the look of the instrument's display: one row per bank, column 0 the
// number ("1.", "2.", ...) or empty, column 1 the name. The phantom bank store fills a phantom
// bank list (populate, add_Bank); the owner fills a factory bank list. At most one row is
// selected; the selected row is drawn blue, every other row on a strip of the LCD picture, and
// the area below the last row black. A double-click on the selected row opens its name for
// editing in place; every change of the text is handed to the store as a rename of that bank.
class PhantomBankListClass : public PhantomNameList
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 22;
    static constexpr int NumberWidth = 38;

    explicit PhantomBankListClass(QWidget *parent = nullptr);

    // Appends a row with one text per column.
    void AddRow(const QStringList &cells);

    // The strip of the LCD picture (240 pixels wide, as high as the cell) scaled into the cell.
    static void List_CellBack(QPainter &g, const QRect &cell);
    // The text colour of a cell: the selected row's, else the column's.
    static QColor List_CellText(int row, int selectedRow, int column);
    // The background of a selected row and of the area below the last row.
    static QColor selectedBack() { return QColor::fromRgb(0x0080C0); }
    static QColor emptyBack() { return QColor::fromRgb(0x000000); }

    // A double-click: the selected row's name cell becomes editable and its editor opens. The
    // cell an earlier double-click made editable is set back first. No selected row: nothing.
    void Event_DoubleClick() override;
    // The edited text of a name cell changed: the cell holds it, and the store renames the bank
    // of that row (the store acts only in phantom mode, on the list it was given last).
    void Event_CellTextChange(int row, int column, const QString &text) override;
};
