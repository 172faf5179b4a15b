#pragma once

#include "controls/GridScrollArea.h"

#include <QColor>
#include <QString>
#include <QVector>

#include <array>
#include <functional>

class QPainter;

// The program-layer list: one row of two lines per bank-store program (BANK, PROG), the
// upper line standing for its layer A, the lower for its layer B. A press on a row's upper
// half picks layer A, on its lower half layer B; the chosen half of the selected row is
// highlighted. Scrolls like the program picker grid (GridScrollModel).
class PatchLayGridCont : public GridScrollArea
{
    Q_OBJECT

public:
    explicit PatchLayGridCont(QWidget *parent = nullptr);

    QVector<qint64> BANK;
    QVector<qint64> PROG;
    qint64 Patch_COL_count = 0;
    qint64 Row = -1;
    qint64 LastLayer = 0; // 0 layer A, 1 layer B

    // The owner's text of a cell: 0 the row number, 1 "A:", 2 "B:", 3 and 4 the layer names.
    std::function<QString(qint64 row, qint64 column)> GetCaption;

    void Set_Style();
    qint64 find_column(qint64 x) const;
    void ListIndex(qint64 index);
    // Shows the list with its entries (hidden while it has none).
    using QWidget::setVisible;
    void setVisible();
    void LayerTemp_Add(qint64 bank, qint64 program);
    // Empties and hides the list, clears the selection and goes back to the top.
    void LayerTemp_Reset();
    void ResetTopIndex();
    // The layer half under y (0 A, 1 B), also kept in LastLayer.
    qint64 GetLayNo(qint64 y);
    // Moves the selection one row; raises no event.
    void Increment(qint64 step) override;
    void Action() { update(); }

    void RepaintMe(QPainter &g);

signals:
    void ValueChanged(qint64 row, qint64 layer);
    void Pop_Menu(qint64 row, qint64 column, qint64 x, qint64 y);

protected:
    bool pressAt(QPoint at, bool contextual) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void paintRow(QPainter &g, qint64 row, int top, int width);

    qint64 m_cols = 4;
    std::array<qint64, 6> m_colWidth{};
    std::array<qint64, 6> m_textSizes{};
    std::array<qint64, 6> m_textLefts{};
    std::array<qint64, 6> m_textTops{};
    std::array<QColor, 6> m_colorFore{};
    std::array<QColor, 6> m_colorForeSel{};
    QColor m_colorBack{0, 0, 0};
    QColor m_colorBackSel{0, 0, 0};
    QColor m_colorGrid{0, 0, 0};
};
