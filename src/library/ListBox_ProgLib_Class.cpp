/*
 * A list view of the program library's current category. The Rows model holds only a row count,
 * and LibraryRowDelegate paints each row from its library record. Depending on the owner's auto
 * mode, either a selection change or a click on a row's send icon auditions that record by sending
 * it as the edit program. Popup-menu commands and owner calls add, move, delete, copy and rename
 * records through Library_Class, then call raiseChangeCategory so the owner redisplays. The
 * library is fetched from NewLibrary_Module each time, and the commands use its Current_Cat, so a
 * category must be set before its rows are used.
 */
#include "library/ListBox_ProgLib_Class.h"

#include "controls/MesQ.h"
#include "controls/PopupMenus.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Declarations.h"
#include "core/app/ProgramDragItem.h"
#include "core/app/NewLibrary_Module.h"
#include "core/app/Session.h"
#include "banks/renwin.h"
#include "core/files/FileType.h"
#include "library/LibraryImport.h"
#include "library/LibraryRowDelegate.h"
#include "core/files/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "core/midi/Program_Module.h"
#include "core/midi/ZZZZZ_ProgramSend.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"

#include <QDrag>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

namespace {
// Images of any other size are refused by audition, by moves and by adds.
constexpr qsizetype listRecord = ProgramLayout::ImageSize;
} // namespace

// The rows: only their number; every row is painted from its record.
class ListBox_ProgLib_Class::Rows : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;
    // The list is flat: a valid parent has no children.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_count; }
    // No data is given, since the delegate reads the record itself.
    QVariant data(const QModelIndex &, int) const override { return {}; }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        // Rows can be dragged; the drag's contents come from fillRowDrag.
        return QAbstractListModel::flags(index) | Qt::ItemIsDragEnabled;
    }
    void setCount(int count)
    {
        // Each change of count is a full reset, so the view drops its selection and lays the rows
        // out again.
        beginResetModel();
        m_count = count;
        endResetModel();
    }

private:
    int m_count = 0;
};

ListBox_ProgLib_Class::ListBox_ProgLib_Class(QWidget *parent)
    : ProgramRowsView<QListView>(parent), m_rows(new Rows(this)), m_rowHeight(NewLibrary_Module::RowsHeight())
{
    setModel(m_rows);
    setItemDelegate(new LibraryRowDelegate(this));
    setUniformItemSizes(true);
    // Extended selection allows the multi-row selections that get_Selected hands to the commands.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    // Below the last row the list is black.
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::black);
    setPalette(p);
}

ListBox_ProgLib_Class::~ListBox_ProgLib_Class() = default;

Library_Class *ListBox_ProgLib_Class::library() const
{
    return NewLibrary_Module::PLIB().get();
}

void ListBox_ProgLib_Class::setDefaultRowHeight(int height)
{
    m_rowHeight = height;
    // The delegate's size changes with it.
    doItemsLayout();
    viewport()->update();
}

qint64 ListBox_ProgLib_Class::rowCount() const
{
    return m_rows->rowCount();
}

qint64 ListBox_ProgLib_Class::selectedRow() const
{
    // Returns the lowest selected row, or -1 when none is selected. Example: rows 7, 3 and 5
    // selected give 3.
    const QModelIndexList rows = selectionModel()->selectedRows();
    qint64 lowest = -1;
    for (const QModelIndex &index : rows)
        lowest = lowest < 0 ? index.row() : std::min<qint64>(lowest, index.row());
    return lowest;
}

void ListBox_ProgLib_Class::setSelectedRow(qint64 row)
{
    if (row < 0 || row >= rowCount()) {
        selectionModel()->clearSelection();
        return;
    }
    const QModelIndex index = m_rows->index(int(row));
    // This changes the selection, which goes through selectionChanged to Event_Change and may
    // audition the row.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

void ListBox_ProgLib_Class::raiseChangeCategory()
{
    if (m_owner)
        m_owner->ChangeCategory();
}

// --- Showing, selecting, auditioning ---------------------------------------------------------

void ListBox_ProgLib_Class::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QListView::selectionChanged(selected, deselected);
    Event_Change();
}

void ListBox_ProgLib_Class::Event_Change()
{
    if (Declarations::GONOT())
        return;
    const qint64 row = selectedRow();
    // With no selection or an empty list, nothing is sent.
    if (row < 0 || rowCount() == 0)
        return;
    Change_LibSelection(row);
}

void ListBox_ProgLib_Class::audition(qint64 row)
{
    Library_Class *lib = library();
    if (!lib || row < 0 || rowCount() == 0)
        return;
    // A row whose record is gone sends nothing.
    const QByteArray image = lib->getItem(row, lib->Current_Cat);
    if (image.size() != listRecord)
        return;
    V2_program program;
    program.SetData(image);
    // The scope lasts until the send has returned.
    Declarations::ApplyingScope applying;
    // A send that failed, or a damaged program, has been reported by the sender.
    (void)ZZZZZ::Send_Edit_Program(program, Declaration_Module::LIVEEDIT());
}

void ListBox_ProgLib_Class::Change_LibSelection(qint64 row)
{
    // In auto mode a selection change auditions; send_LibSelection below covers the opposite case,
    // so a row is sent once per click.
    if (!m_owner || !m_owner->isAUTO())
        return;
    audition(row);
}

void ListBox_ProgLib_Class::send_LibSelection(qint64 row)
{
    if (m_owner && m_owner->isAUTO())
        return;
    audition(row);
}

void ListBox_ProgLib_Class::Action()
{
    // Action works only in auto mode with a selection, and sends through the library's SEND_Item
    // instead of audition.
    if (Declarations::GONOT() || !Assert() || !m_owner || !m_owner->isAUTO())
        return;
    Declarations::ApplyingScope applying;
    SEND(selectedRow());
}

void ListBox_ProgLib_Class::SEND(qint64 row)
{
    if (Library_Class *lib = library())
        lib->SEND_Item(row, lib->Current_Cat);
}

bool ListBox_ProgLib_Class::inSendIcon(int rowHeight, int listWidth, int x, int y)
{
    // Expanded rows use a fixed box, x 241 to 282 and y 8 to 22. Other rows use a 43-pixel-wide
    // box ending 37 pixels from the right, 15 pixels high and centred. Example: height 20 and
    // width 300 give top 2.5, so x 221 to 262 and y 3 to 17.
    if (rowHeight == 48)
        return x > 240 && x < 283 && y > 7 && y < 23;
    const double top = (rowHeight - 15) / 2.0;
    return x > listWidth - 80 && x < listWidth - 37 && y > top && y < top + 15;
}

bool ListBox_ProgLib_Class::Event_CellClick(qint64 row, qint64, int x, int y)
{
    if (row < 0 || rowCount() == 0 || row >= rowCount())
        return false;
    if (!inSendIcon(m_rowHeight, width(), x, y))
        return false;
    // The clicked row is selected first so the send goes to it; in auto mode that selection
    // already auditions, and send_LibSelection then sends nothing.
    if (row != selectedRow())
        setSelectedRow(row);
    send_LibSelection(selectedRow());
    // Returning true makes mousePressEvent consume the press, so the view does not handle it too.
    return true;
}

void ListBox_ProgLib_Class::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // A right press opens the menu without changing the selection, and the menu acts on the
    // existing selection.
    if (event->button() == Qt::RightButton) {
        event->accept();
        PopUp(at.x(), at.y());
        return;
    }
    const QModelIndex index = indexAt(at);
    if (index.isValid() && event->button() == Qt::LeftButton) {
        const QRect cell = visualRect(index);
        // The click point is passed relative to the cell's top-left corner.
        if (Event_CellClick(index.row(), 0, at.x() - cell.left(), at.y() - cell.top())) {
            event->accept();
            return;
        }
    }
    QListView::mousePressEvent(event);
}

void ListBox_ProgLib_Class::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Any double-click renames the selection, wherever it lands, and the view's own double-click
    // handling does not run.
    event->accept();
    RenameItem();
}

void ListBox_ProgLib_Class::pointerEntered()
{
    if (m_owner)
        m_owner->MouseEnter();
}

bool ListBox_ProgLib_Class::fillRowDrag(QDrag &drag, int row)
{
    // False when there is no owner, so no drag starts.
    return m_owner && m_owner->DragRow(drag, row);
}

void ListBox_ProgLib_Class::RenameItem()
{
    Library_Class *lib = library();
    if (!Assert() || !lib)
        return;
    renwin *window = renwin::instance();
    // The lowest selected row is the one renamed.
    window->Set_RenameLib(lib->Current_Cat, selectedRow(), QStringLiteral("LL"));
    window->show();
}

bool ListBox_ProgLib_Class::Assert() const
{
    return rowCount() > 0 && selectedRow() >= 0;
}

bool ListBox_ProgLib_Class::notAsserted(qint64 row) const
{
    // True for a row outside 0 to rowCount - 1, and for any row in an empty list.
    return row < 0 || rowCount() == 0 || row > rowCount() - 1;
}

void ListBox_ProgLib_Class::setHeight()
{
    const qint64 parentHeight = m_owner ? m_owner->getParentHeight() : 0;
    // Leaves a 20-pixel margin under the list. Example: parent 600 and y 100 give 480; 20 rows of
    // 20 need 404, so the height is 404 with no scroll bar, while 30 rows need 604 and get 480
    // with a scroll bar.
    const qint64 available = parentHeight - y() - 20;
    const qint64 needed = rowCount() * m_rowHeight + 4;
    if (needed >= available) {
        resize(width(), int(std::max<qint64>(available, 0)));
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    } else {
        resize(width(), int(needed));
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
}

void ListBox_ProgLib_Class::fun_DisplayCat(qint64 category)
{
    Library_Class *lib = library();
    if (!lib)
        return;
    lib->Current_Cat = category;
    // The count is capped at INT_MAX because the model counts rows in int.
    m_rows->setCount(int(std::min<qint64>(lib->getCatSize(category), INT_MAX)));
    // An empty category hides the list.
    setVisible(rowCount() > 0);
    setHeight();
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

QString ListBox_ProgLib_Class::fun_getCatSizeString(qint64 category) const
{
    const qint64 n = library() ? library()->getCatSize(category) : 0;
    // "-" for an empty category and, for example, "(12)" for twelve records.
    return n == 0 ? QStringLiteral("-") : QStringLiteral("(%1)").arg(n);
}

QList<qint64> ListBox_ProgLib_Class::get_Selected() const
{
    QList<qint64> rows;
    for (const QModelIndex &index : selectionModel()->selectedRows())
        rows.append(index.row());
    // Sorted ascending, so first and last give the range text and deletions get rows in order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void ListBox_ProgLib_Class::Select_CurCat(qint64 category)
{
    if (Library_Class *lib = library())
        lib->Current_Cat = category;
    raiseChangeCategory();
    // The list scrolls back to the top for the newly chosen category.
    verticalScrollBar()->setValue(0);
}

void ListBox_ProgLib_Class::RefreshMe()
{
    const qint64 row = selectedRow();
    // The selection is cleared, then the same row is selected again, so selectionChanged runs once
    // more and auto mode auditions it again. With no selection the list simply stays cleared.
    selectionModel()->clearSelection();
    setSelectedRow(row);
}

QByteArray ListBox_ProgLib_Class::get_Name(qint64 row) const
{
    Library_Class *lib = library();
    return lib ? lib->get_Name(lib->Current_Cat, row) : QByteArray();
}

// --- Commands --------------------------------------------------------------------------------

void ListBox_ProgLib_Class::fun_Add_Program(const QByteArray &image, qint64 category)
{
    Library_Class *lib = library();
    // Only a full-size image goes in, and only into a category 0 to Categories - 1; the display
    // then switches to that category.
    if (!lib || image.size() != listRecord || category < 0 || category >= Library_Class::Categories)
        return;
    lib->AddItem(image, category);
    lib->Current_Cat = category;
    raiseChangeCategory();
}

void ListBox_ProgLib_Class::fun_Add_ProgramsFromBankToLIB(const QList<qint64> &programs, qint64 bank,
                                                          qint64 category)
{
    Library_Class *lib = library();
    if (!lib || bank < 0 || bank >= ProgramLayout::Banks)
        return;
    V2_program scratch;
    for (qint64 p : programs) {
        if (p < 0 || p >= ProgramLayout::ProgramsPerBank)
            continue;
        // A copy: the slot itself is not touched, also not by reading its category.
        scratch.SetData(Declaration_Module::V2_PROG()[size_t(bank)][size_t(p)].image());
        if (scratch.image().size() != listRecord)
            continue;
        // A negative category files each program under its own category byte.
        lib->AddItem(scratch.image(), category >= 0 ? category : scratch.Cat());
    }
    // The display follows the target only when a single program was added to a given category.
    if (programs.size() == 1 && category >= 0)
        lib->Current_Cat = category;
    raiseChangeCategory();
}

void ListBox_ProgLib_Class::fun_DeleteCurrentCat()
{
    // The count is zeroed first, so the view paints no rows while their records are removed.
    m_rows->setCount(0);
    if (Library_Class *lib = library())
        lib->ClearCat(lib->Current_Cat);
    raiseChangeCategory();
}

void ListBox_ProgLib_Class::fun_DeleteSelected()
{
    Library_Class *lib = library();
    const QList<qint64> rows = get_Selected();
    if (!lib || rows.isEmpty())
        return;
    lib->DeleteItemS(rows, lib->Current_Cat);
    raiseChangeCategory();
}

void ListBox_ProgLib_Class::fun_Delete_All()
{
    if (Library_Class *lib = library()) {
        // The category goes back to 0 before everything is cleared.
        lib->Current_Cat = 0;
        lib->ClearAll();
    }
    raiseChangeCategory();
}

void ListBox_ProgLib_Class::fun_MoveFromCurCatToOtherCat(qint64 target)
{
    Library_Class *lib = library();
    // The current category, or a target out of range, moves nothing.
    if (!lib || target == lib->Current_Cat || target < 0 || target >= Library_Class::Categories)
        return;
    const QList<qint64> rows = get_Selected();
    QList<QByteArray> moved;
    for (qint64 row : rows) {
        // All images are read before anything is deleted, since deleting shifts the row indexes.
        const QByteArray image = lib->getItem(row, lib->Current_Cat);
        if (image.size() == listRecord)
            moved << image;
    }
    lib->DeleteItemS(rows, lib->Current_Cat);
    // Each record takes the target as its category.
    for (const QByteArray &image : moved)
        lib->AddItem(image, target);
    // Only a single moved record takes the display to the target category.
    if (rows.size() == 1)
        lib->Current_Cat = target;
    raiseChangeCategory();
}

void ListBox_ProgLib_Class::fun_Add_ProgramsToCat(const QList<const V2_program *> &programs, qint64 category)
{
    Library_Class *lib = library();
    if (!lib || programs.isEmpty())
        return;
    for (const V2_program *program : programs) {
        if (program)
            lib->AddItem(program->image(), category);
    }
    raiseChangeCategory();
}

bool ListBox_ProgLib_Class::fun_New_Library()
{
    Library_Class *lib = library();
    if (!lib)
        return false;
    // Only a library that holds data asks first. Cancel keeps it, OK saves through Save As and
    // keeps it if that fails, and the remaining answer discards it.
    if (lib->hasData()) {
        const ZZZZZ::Answer answer =
            ZZZZZ::MOKBox(QStringLiteral("Would you like to save changes to the library?"), true, true, true);
        if (answer == ZZZZZ::Answer::Cancel)
            return false;
        // A save that did not complete keeps the library.
        if (answer == ZZZZZ::Answer::OK && !lib->file_Save_Library_As(QString()))
            return false;
    }
    fun_Delete_All();
    return true;
}

void ListBox_ProgLib_Class::fun_Add_FromCopyToLib(qint64 category)
{
    if (Library_Class *lib = library()) {
        // The buffer's programs are added as copies and keep their own bytes.
        for (qint64 i = 0; i < lib->COPY_COUNT && i < qint64(lib->COPY.size()); ++i)
            lib->AddItem(lib->COPY[size_t(i)].image(), category);
    }
    raiseChangeCategory();
}

bool ListBox_ProgLib_Class::fun_Add_BankToLib()
{
    Library_Class *lib = library();
    // OK files each program under its own category byte; the other non-cancel answer puts them all
    // in category 0.
    const ZZZZZ::Answer answer = ZZZZZ::MOKBox(
        QStringLiteral("Sort bank programs into corresponding library categories?"), true, true, true);
    if (answer == ZZZZZ::Answer::Cancel)
        return false;
    const qint64 bank = session().slot.Cur_SBn;
    if (lib && bank >= 0 && bank < ProgramLayout::Banks) {
        V2_program scratch;
        // Every slot of the current bank is read into a scratch program.
        for (int slot = 0; slot < ProgramLayout::ProgramsPerBank; ++slot) {
            scratch.SetData(Declaration_Module::V2_PROG()[size_t(bank)][size_t(slot)].image());
            if (scratch.image().size() == listRecord)
                lib->AddItem(scratch.image(), answer == ZZZZZ::Answer::OK ? scratch.Cat() : 0);
        }
    }
    raiseChangeCategory();
    return true;
}

void ListBox_ProgLib_Class::fun_CopyProgramsFromLib()
{
    Library_Class *lib = library();
    if (!lib || !Assert())
        return;
    lib->copy_Add_ProgramsFromLib(get_Selected(), lib->Current_Cat, true);
}

void ListBox_ProgLib_Class::fun_Add_FromDragToLib(qint64 category)
{
    Library_Class *lib = library();
    if (!lib)
        return;
    lib->drag_ToLib(category);
    // A negative category leaves the display where it is.
    if (category >= 0)
        lib->Current_Cat = category;
    raiseChangeCategory();
}

void ListBox_ProgLib_Class::fun_WriteProgramsFromLib()
{
    Library_Class *lib = library();
    const qint64 bank = session().slot.Cur_SBn;
    if (!lib || !m_owner || bank < 0 || bank >= ProgramLayout::Banks)
        return;
    const qint64 first = m_owner->getCurProgram();
    if (first < 0 || first >= ProgramLayout::ProgramsPerBank)
        return;
    const QList<qint64> rows = get_Selected();
    if (rows.isEmpty())
        return;
    // The range stops at the bank's last slot. Example: first 120 with 10 rows gives last 127.
    const qint64 last = std::min<qint64>(first + rows.size() - 1, ProgramLayout::ProgramsPerBank - 1);
    QString title;
    QString question;
    if (first == last) {
        title = QStringLiteral("Write/Replace Program: ");
        question = Declaration_Module::FormatPrg(bank, first) + QLatin1Char(' ')
                   + Declaration_Module::V2_PROG()[size_t(bank)][size_t(first)].trimName() + QStringLiteral(" in the Bank?");
    } else {
        title = QStringLiteral("Write/Replace Programs: ");
        question = Declaration_Module::FormatPrg(bank, first) + QStringLiteral("  . . . ")
                   + Declaration_Module::FormatPrg(bank, last) + QStringLiteral(" in the Bank?");
    }
    // The first and last slots, the rows and the bank go to the write window with its question.
    NewLibrary_Module::EXE_WriteProgramsFromLib(first, last, lib->Current_Cat, title, question, rows, int(bank));
}

QString ListBox_ProgLib_Class::rangeText(const QList<qint64> &rows) const
{
    const auto label = [this](qint64 row) {
        // Each label is the 1-based row number, two blanks, then the name.
        return QString::number(row + 1) + QStringLiteral("  ") + QString::fromUtf8(get_Name(row));
    };
    if (rows.size() == 1)
        return label(rows.first());
    // Example: rows 2, 5 and 9 give "3  A ... 10  C", with A and C as those records' names.
    return label(rows.first()) + QStringLiteral(" ... ") + label(rows.last());
}

QStringList ListBox_ProgLib_Class::popUpTexts() const
{
    const QList<qint64> rows = get_Selected();
    Library_Class *lib = library();
    if (rows.isEmpty() || !lib)
        return {};
    const QString range = rangeText(rows);
    // Eleven entries, where each index is the command code runPopUpCommand uses. Entries 7 to 10
    // stay empty, and Paste stays empty while the buffer is empty.
    QStringList texts(11);
    texts[0] = QStringLiteral("Copy: ") + range;
    if (lib->COPY_COUNT >= 1)
        texts[1] = QStringLiteral("Paste: ") + lib->Copy_RangeString(true);
    texts[2] = QStringLiteral("Cut: ") + range;
    texts[3] = QStringLiteral("Delete: ") + range;
    texts[4] = QStringLiteral("Rename: ") + range;
    texts[5] = QStringLiteral("-");
    texts[6] = QStringLiteral("Select All");
    return texts;
}

void ListBox_ProgLib_Class::runPopUpCommand(qint64 code)
{
    Library_Class *lib = library();
    if (!lib)
        return;
    // Codes match popUpTexts' indexes; 5 and any other unlisted code do nothing.
    switch (code) {
    case 0:
        fun_CopyProgramsFromLib();
        break;
    case 1:
        fun_Add_FromCopyToLib(lib->Current_Cat);
        break;
    case 2:
        // Cut is a copy into the buffer followed by deleting the same rows.
        fun_CopyProgramsFromLib();
        fun_DeleteSelected();
        break;
    case 3:
        fun_DeleteSelected();
        break;
    case 4:
        RenameItem();
        break;
    case 6:
        selectAll();
        break;
    default:
        break;
    }
}

void ListBox_ProgLib_Class::PopUp(int x, int y)
{
    if (!isEnabled())
        return;
    const QStringList texts = popUpTexts();
    if (texts.isEmpty())
        return;
    const QPoint at = mapToGlobal(QPoint(x, y));
    runPopUpCommand(Program_Module::PopMenu(texts, at.x(), at.y()));
}

// --- Imports ---------------------------------------------------------------------------------

namespace {

LibraryImport::Owner importOwner(ListBox_ProgLib_Class::Owner *owner)
{
    // A null owner gives an Owner with no callbacks set.
    LibraryImport::Owner o;
    if (!owner)
        return o;
    o.ChangeCategory = [owner] { owner->ChangeCategory(); };
    o.DISPLAY_CATS = [owner] { owner->DISPLAY_CATS(); };
    o.DISPLAY_BANK = [owner] { owner->DISPLAY_BANK(); };
    return o;
}

} // namespace

bool ListBox_ProgLib_Class::Load_LibraryPrg_As()
{
    Library_Class *lib = library();
    return lib && LibraryImport::Load_LibraryPrg_As(*lib, importOwner(m_owner));
}

bool ListBox_ProgLib_Class::Load_LibraryPrg_Import_As()
{
    Library_Class *lib = library();
    return lib && LibraryImport::Load_LibraryPrg_Import_As(*lib, importOwner(m_owner));
}

void ListBox_ProgLib_Class::Drop_File_toLib(const QString &path)
{
    if (Library_Class *lib = library())
        LibraryImport::Drop_File_toLib(*lib, path, importOwner(m_owner));
}

bool ListBox_ProgLib_Class::Import_Data(const QByteArray &data)
{
    Library_Class *lib = library();
    return lib && LibraryImport::Import_Data(*lib, data, importOwner(m_owner));
}

bool ListBox_ProgLib_Class::Load_Program_Single_to_Lib(const QByteArray &data)
{
    Library_Class *lib = library();
    return lib && LibraryImport::Load_Program_Single_to_Lib(*lib, data, importOwner(m_owner));
}

bool ListBox_ProgLib_Class::Load_LibraryPrgSysex_File(const QByteArray &data)
{
    Library_Class *lib = library();
    // Only the Added outcome counts as success.
    return lib
        && LibraryImport::Load_LibraryPrgSysex_File(*lib, data, importOwner(m_owner))
        == LibraryImport::SysexOutcome::Added;
}

namespace {

// The first local file of the library's type that a drag carries; empty when none.
QString libraryFileOf(const QMimeData *mime)
{
    if (!mime || !mime->hasUrls())
        return {};
    const QStringList extensions = V2_FileTypes::X6_Library().extensionList();
    for (const QUrl &url : mime->urls()) {
        const QString path = url.toLocalFile();
        // The first URL that ends in one of the library extensions, in any letter case, is used.
        for (const QString &extension : extensions)
            if (!path.isEmpty() && path.endsWith(extension, Qt::CaseInsensitive))
                return path;
    }
    return {};
}

} // namespace

bool ListBox_ProgLib_Class::takesDrag(const QMimeData &data) const
{
    // Accepts program drags and drags that carry a library file.
    return ProgramDragItem::isProgramDrag(data) || !libraryFileOf(&data).isEmpty();
}

bool ListBox_ProgLib_Class::refusesDropAt(const QPoint &at, const QMimeData &data, Qt::DropAction)
{
    // A drop is refused only for a program drag that the owner's DragOver rejects; file drops are
    // never refused here.
    return ProgramDragItem::isProgramDrag(data) && m_owner && m_owner->DragOver(at.x(), at.y(), data);
}

void ListBox_ProgLib_Class::takeDrop(const QMimeData &data, Qt::DropAction)
{
    if (!ProgramDragItem::isProgramDrag(data)) {
        // Any drag that is not a program drag goes to the file import, with an empty path when it
        // carried no library file.
        Drop_File_toLib(libraryFileOf(&data));
        return;
    }
    if (m_owner)
        m_owner->DropObject(data);
}
