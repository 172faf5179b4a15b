#include "phantom/PhantomBankListClass.h"

#include "controls/Back_Module.h"
#include "controls/SkinFonts.h"
#include "phantom/FileH.h"
#include "phantom/PhantomClass.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

constexpr int NameColumn = 1;

// Paints the cells (background, then the text in its colour) and reports every change of the
// text in a name cell's editor.
class BankCellDelegate : public QStyledItemDelegate
{
public:
    explicit BankCellDelegate(PhantomBankListClass *list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter *g, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int selected = m_list->ListIndex();
        g->save();
        g->setClipRect(option.rect);
        g->translate(option.rect.topLeft());
        const QRect cell(0, 0, option.rect.width(), option.rect.height());
        if (index.row() == selected)
            g->fillRect(cell, PhantomBankListClass::selectedBack());
        else
            PhantomBankListClass::List_CellBack(*g, cell);
        g->setPen(PhantomBankListClass::List_CellText(index.row(), selected, index.column()));
        g->setFont(m_list->font());
        g->drawText(cell.adjusted(4, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    index.data(Qt::DisplayRole).toString());
        g->restore();
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            const int row = index.row();
            const int column = index.column();
            QPointer<PhantomBankListClass> list = m_list;
            QObject::connect(line, &QLineEdit::textEdited, line, [list, row, column](const QString &text) {
                if (list)
                    list->Event_CellTextChange(row, column, text);
            });
        }
        return editor;
    }

private:
    PhantomBankListClass *m_list;
};

} // namespace

PhantomBankListClass::PhantomBankListClass(QWidget *parent) : QTableWidget(0, 2, parent)
{
    auto *delegate = new BankCellDelegate(this);
    setItemDelegate(delegate);
    connect(delegate, &QAbstractItemDelegate::closeEditor, this, [this] { Event_CellLostFocus(); });
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    setDragEnabled(false);
    setShowGrid(false);
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    verticalHeader()->hide();
    horizontalHeader()->hide();
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    horizontalHeader()->resizeSection(0, NumberWidth);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(RowHeight);
    setFont(SkinFonts::Font(QStringLiteral("System"), 12));
    // Below the last row the list is black.
    QPalette pal = palette();
    pal.setColor(QPalette::Base, emptyBack());
    pal.setColor(QPalette::Window, emptyBack());
    setPalette(pal);
    viewport()->setAutoFillBackground(true);
    // The selection redraws every row: the old and the new selected row change their look.
    connect(this, &QTableWidget::itemSelectionChanged, viewport(), qOverload<>(&QWidget::update));
}

int PhantomBankListClass::ListIndex() const
{
    const QItemSelectionModel *model = selectionModel();
    if (!model)
        return -1;
    int first = -1;
    for (const QModelIndex &index : model->selectedIndexes()) {
        if (first < 0 || index.row() < first)
            first = index.row();
    }
    return first;
}

void PhantomBankListClass::AddRow(const QStringList &cells)
{
    const int row = rowCount();
    insertRow(row);
    for (int c = 0; c < cells.size() && c < columnCount(); ++c)
        setItem(row, c, new QTableWidgetItem(cells[c]));
}

void PhantomBankListClass::List_CellBack(QPainter &g, const QRect &cell)
{
    g.drawImage(QRect(0, 0, cell.width(), cell.height()), Back_Module::Picture(QStringLiteral("MoLCD.bmp")),
                QRect(0, 0, 240, cell.height()));
}

QColor PhantomBankListClass::List_CellText(int row, int selectedRow, int column)
{
    if (row == selectedRow)
        return QColor::fromRgb(0xFFFFEE);
    return QColor::fromRgb(column == 0 ? 0xD3A412 : 0xFFFFFF);
}

bool PhantomBankListClass::isNameEditable(int row) const
{
    return row >= 0 && row == m_editableRow;
}

void PhantomBankListClass::setNameEditable(int row, bool editable)
{
    if (editable)
        m_editableRow = row >= 0 && row < rowCount() ? row : -1;
    else if (row == m_editableRow)
        m_editableRow = -1;
}

void PhantomBankListClass::closeNameEditor(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    const QModelIndex index = model()->index(row, NameColumn);
    if (QWidget *editor = indexWidget(index)) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void PhantomBankListClass::Event_DoubleClick()
{
    const int row = ListIndex();
    if (row < 0)
        return;
    closeNameEditor(Lastrow);
    setNameEditable(Lastrow, false);
    Lastrow = row;
    setNameEditable(row, true);
    QTableWidgetItem *cell = item(row, NameColumn);
    if (!cell) {
        cell = new QTableWidgetItem;
        setItem(row, NameColumn, cell);
    }
    cell->setFlags(cell->flags() | Qt::ItemIsEditable);
    editItem(cell);
}

void PhantomBankListClass::Event_CellTextChange(int row, int column, const QString &text)
{
    if (column != NameColumn || row < 0 || row >= rowCount())
        return;
    // The cell holds the text as edited so far before the store reads it. The model stays quiet,
    // so the open editor is not handed the text back (which would move its cursor).
    if (QTableWidgetItem *cell = item(row, NameColumn)) {
        const QSignalBlocker quiet(model());
        cell->setText(text);
    }
    if (FileH::PhC)
        FileH::PhC->EXE_renamePhantomBank(row);
}

void PhantomBankListClass::Event_CellLostFocus()
{
    setNameEditable(Lastrow, false);
}

void PhantomBankListClass::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        Event_DoubleClick();
}
