#pragma once

#include "controls/DrawnGrid.h"

#include <QString>
#include <QVector>

#include <functional>

#include "core/model/Layer.h"

// The program-layer list: one row of two lines per bank-store program (BANK, PROG), the
// upper line standing for its layer A, the lower for its layer B. A press on a row's upper
// half picks layer A, on its lower half layer B; the chosen half of the selected row is
// highlighted. Drawn and scrolled like the program picker grid (DrawnGrid).
class PatchLayGridCont : public DrawnGrid
{
    Q_OBJECT

public:
    explicit PatchLayGridCont(QWidget *parent = nullptr);

    QVector<qint64> BANK;
    QVector<qint64> PROG;
    qint64 Patch_COL_count = 0;
    Layer LastLayer = Layer::A;

    // The owner's text of a cell: 0 the row number, 1 "A:", 2 "B:", 3 and 4 the layer names.
    std::function<QString(qint64 row, qint64 column)> GetCaption;

    void Set_Style();
    // Shows the list with its entries (hidden while it has none).
    using QWidget::setVisible;
    void setVisible();
    void LayerTemp_Add(qint64 bank, qint64 program);
    // Empties and hides the list, clears the selection and goes back to the top.
    void LayerTemp_Reset();
    // The layer half under y, also kept in LastLayer.
    Layer GetLayNo(qint64 y);
    // Moves the selection one row; raises no event.
    void Increment(qint64 step) override;
    void Action() { update(); }

signals:
    void ValueChanged(qint64 row, Layer layer);
    void Pop_Menu(qint64 row, qint64 column, qint64 x, qint64 y);

protected:
    bool pressAt(QPoint at, bool contextual) override;
    QString cellText(qint64 row, qint64 column) override;
    // The row picture always; the chosen layer's half of the selected row in grey.
    void paintRow(QPainter &g, qint64 row, int top, int width) override;
};
