#pragma once

#include "controls/DrawnMouseArea.h"
#include "controls/GridScrollModel.h"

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
class PatchLayGridCont : public DrawnMouseArea
{
    Q_OBJECT

public:
    explicit PatchLayGridCont(QWidget *parent = nullptr);

    QVector<qint64> BANK;
    QVector<qint64> PROG;
    qint64 Patch_COL_count = 0;
    qint64 Row = -1;
    qint64 LastLayer = 0; // 0 layer A, 1 layer B
    qint64 msX = 0;

    // The owner's text of a cell: 0 the row number, 1 "A:", 2 "B:", 3 and 4 the layer names.
    std::function<QString(qint64 row, qint64 column)> GetCaption;

    qint64 Rows() const { return m_scroll.Rows; }
    qint64 RowHeight() const { return m_scroll.RowHeight; }
    const GridScrollModel &scroll();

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
    void Increment(qint64 step);
    bool Scroll_MouseDown(qint64 y);
    void Action() { update(); }

    void RepaintMe(QPainter &g);

signals:
    void ValueChanged(qint64 row, qint64 layer);
    void Pop_Menu(qint64 row, qint64 column, qint64 x, qint64 y);

protected:
    bool pressAt(QPoint at, bool contextual) override;
    void dragTo(QPoint at) override;
    void hoverAt(QPoint at) override;
    bool wheelAt(QPoint at, int deltaX, int deltaY) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    GridScrollModel &model();
    void paintRow(QPainter &g, qint64 row, int top, int width);

    GridScrollModel m_scroll;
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
    bool m_thumb = false;
};
