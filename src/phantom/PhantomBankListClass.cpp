/*
 * Builds the bank list as a two-column table: a fixed number column NumberWidth wide and a name
 * column stretched over the rest. A delegate paints every cell and reads the list's selection each
 * time it draws. Rows come in through AddRow. Double-clicks and edited names go through the
 * PhantomNameList helpers, and an accepted name change goes to the store held by FileH, which
 * renames that bank by row.
 */
#include "phantom/PhantomBankListClass.h"

#include "controls/Back_Module.h"
#include "controls/SkinFonts.h"
#include "phantom/FileH.h"
#include "phantom/PhantomClass.h"
#include "phantom/PhantomListCells.h"

#include <QHeaderView>
#include <QPainter>

namespace {

// Paints the cells: the background, then the text in its colour.
class BankCellDelegate : public PhantomListCells::NameDelegate<PhantomBankListClass>
{
public:
    using NameDelegate::NameDelegate;

    void paint(QPainter *g, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The highlight comes from ListIndex at paint time, not from the style option, so the
        // painted row is whatever the list reports as selected.
        const int selected = m_list->ListIndex();
        g->save();
        // Clipping and then translating lets background and text be drawn at a local origin; cell
        // is the same rectangle placed at (0, 0).
        g->setClipRect(option.rect);
        g->translate(option.rect.topLeft());
        const QRect cell(0, 0, option.rect.width(), option.rect.height());
        if (index.row() == selected)
            g->fillRect(cell, PhantomBankListClass::selectedBack());
        else
            PhantomBankListClass::List_CellBack(*g, cell);
        PhantomListCells::drawText(*g, cell, PhantomBankListClass::List_CellText(index.row(), selected, index.column()),
                                   m_list->font(), index);
        // Undoes the clip and translation, so the next cell starts from the painter's own state.
        g->restore();
    }
};

} // namespace

PhantomBankListClass::PhantomBankListClass(QWidget *parent) : PhantomNameList(2, parent)
{
    // Each row is RowHeight (22) pixels high, and the delegate paints every cell.
    setUpCells(new BankCellDelegate(this), RowHeight);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Banks are neither dragged out nor dropped in.
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setFocusPolicy(Qt::StrongFocus);
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    horizontalHeader()->resizeSection(0, NumberWidth);
    setFont(SkinFonts::Font(QStringLiteral("System"), 12));
    // Below the last row the list is black.
    QPalette pal = palette();
    // Auto-fill on the viewport makes it paint this palette background behind and below the rows.
    pal.setColor(QPalette::Base, emptyBack());
    pal.setColor(QPalette::Window, emptyBack());
    setPalette(pal);
    viewport()->setAutoFillBackground(true);
}

void PhantomBankListClass::AddRow(const QStringList &cells)
{
    const int row = rowCount();
    insertRow(row);
    // Texts beyond the column count are dropped; with fewer texts, the later cells of the row get
    // no item.
    for (int c = 0; c < cells.size() && c < columnCount(); ++c)
        setItem(row, c, new QTableWidgetItem(cells[c]));
}

void PhantomBankListClass::List_CellBack(QPainter &g, const QRect &cell)
{
    // The source is the left 240 pixels of the picture at the cell's height, scaled to the cell's
    // width: a 300-pixel cell stretches it by 1.25.
    g.drawImage(QRect(0, 0, cell.width(), cell.height()), Back_Module::Picture(QStringLiteral("MoLCD.bmp")),
                QRect(0, 0, 240, cell.height()));
}

QColor PhantomBankListClass::List_CellText(int row, int selectedRow, int column)
{
    if (row == selectedRow)
        return QColor::fromRgb(0xFFFFEE);
    return QColor::fromRgb(column == 0 ? 0xD3A412 : 0xFFFFFF);
}

void PhantomBankListClass::Event_DoubleClick()
{
    const int row = ListIndex();
    // With no selected row (-1), no editor opens.
    if (row < 0)
        return;
    openNameEditor(row);
}

void PhantomBankListClass::Event_CellTextChange(int row, int column, const QString &text)
{
    // When holdEditedName refuses the text, the store is not called.
    if (!holdEditedName(row, column, text))
        return;
    // With no store the cell keeps the text, but no bank is renamed.
    if (FileH::PhC())
        FileH::PhC()->EXE_renamePhantomBank(row);
}
