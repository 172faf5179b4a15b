// The bank manager's category boxes: their answers, clicks, pop-up menu and drops, the notice
// above them, the rename field and the redraw of the whole library side.
#include "library/P_BANK.h"

#include "controls/Miscellinous.h"
#include "controls/PopupMenus.h"
#include "controls/drag_Class_Prg.h"
#include "banks/CatBankCont.h"
#include "core/files/Library_Class.h"
#include "library/NewLibrary_Module.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// The limit counts bytes of UTF-8, not characters, so a name of two-byte characters keeps at most
// ten of them.
constexpr qsizetype MaxNameBytes = 20;

// The places of a box's pop-up menu.
enum PopUpPlace { Paste = 0, Clear = 1, Rename = 2, Reset = 3 };

} // namespace

// Every box gets the same answer, the library's current category, whatever box asks; with no
// library loaded the answer is category 0.
qint64 P_BANK::getCurCat(CatBox_Class &)
{
    const Library_Class *library = NewLibrary_Module::PLIB().get();
    return library ? library->Current_Cat : 0;
}

QColor P_BANK::getBackColor(CatBox_Class &) { return QColor::fromRgb(BackgroundColour); }

QString P_BANK::GetCaption(CatBox_Class &box)
{
    const Library_Class *library = NewLibrary_Module::PLIB().get();
    // The box's own index picks its label, and with no library the caption is empty.
    return library ? library->Cat_Label[size_t(box.index())] : QString();
}

QString P_BANK::getNumOfItems(CatBox_Class &box) { return m_LibGrid->fun_getCatSizeString(box.index()); }

void P_BANK::Notify(CatBox_Class &box, const QString &text)
{
    // The notice is the given text followed by the box's current name, so without a library only
    // the text shows.
    m_NotifyT->setText(text + GetCaption(box));
}

void P_BANK::CatBox_MouseDown_Name(int index)
{
    // Presses are ignored while the library list does not take them, as when the window is not the
    // active one.
    if (!m_LibGrid->takesPresses())
        return;
    // An open rename field for another category is committed, through CatText_Hide, before the
    // selection moves; a click on the box being renamed leaves the field open.
    if (m_CatText->isVisible() && CatToChange != index)
        CatText_Hide();
    m_LibGrid->Select_CurCat(index);
}

void P_BANK::CatBox_MouseDown_NUM(int index)
{
    if (!m_LibGrid->takesPresses())
        return;
    CatText_Hide();
    // Any open rename is committed first, then the box's index is stored in the list's Cur_MoveTo;
    // nothing is moved or redrawn here.
    m_LibGrid->Cur_MoveTo = index;
}

QStringList P_BANK::CatBox_PopUpEntries(int index) const
{
    const Library_Class *library = NewLibrary_Module::PLIB().get();
    if (!library || index < 0 || index >= CategoryBoxes)
        return {};
    const QString name = library->Cat_Label[size_t(index)];
    const QString standard = NewLibrary_Module::Default_Category(index);
    // Four fixed places let the chosen place map straight back to PopUpPlace; empty places are not
    // shown, so an empty category with its standard name offers only Rename, still at place 2.
    QStringList entries(4);
    if (library->COPY_COUNT > 0)
        entries[Paste] = QStringLiteral("Paste: ") + library->Copy_RangeString(true);
    if (library->getCatSize(index) > 0)
        entries[Clear] = QStringLiteral("Clear ") + name + QStringLiteral(" Category");
    entries[Rename] = QStringLiteral("Rename -") + name + QStringLiteral("- Category");
    // Reset is offered only when the name differs from the standard one apart from letter case, so
    // a name that matches it except in case offers no Reset.
    if (name.compare(standard, Qt::CaseInsensitive) != 0)
        entries[Reset] = QStringLiteral("Reset Category Name to -") + standard + QStringLiteral("-");
    return entries;
}

void P_BANK::PopUp_Name(CatBox_Class &box, int x, int y)
{
    // The click point is turned from box coordinates into screen coordinates for the menu, and the
    // chosen place, or -1, goes straight to CatBox_PopUpChoice.
    const QPoint at = box.mapToGlobal(QPoint(x, y));
    CatBox_PopUpChoice(box.index(), Program_Module::PopMenu(CatBox_PopUpEntries(box.index()), at.x(), at.y()));
}

void P_BANK::CatBox_PopUpChoice(int index, qint64 choice)
{
    Library_Class *library = NewLibrary_Module::PLIB().get();
    if (!library || index < 0 || index >= CategoryBoxes)
        return;
    switch (choice) {
    case Paste: {
        // COPY_COUNT and the size of COPY both bound the loop, so a count of 5 with 3 programs in
        // the buffer pastes 3.
        const qint64 count = library->COPY_COUNT;
        // Copies of the buffer's programs: the buffer stays for the next paste.
        for (qint64 i = 0; i < count && i < qint64(library->COPY.size()); ++i)
            library->AddItem(library->COPY[size_t(i)].image(), index);
        // A single pasted program makes the target category current, so the list shows it; a paste
        // of several leaves the view where it was.
        if (count == 1)
            library->Current_Cat = index;
        DISPLAY_CATS();
        break;
    }
    case Clear:
        // Clear and Paste only change the library data, so the boxes, the label and the list must
        // be redrawn through DISPLAY_CATS.
        library->ClearCat(index);
        DISPLAY_CATS();
        break;
    case Rename:
        // An open field moves here; what was typed into it is dropped.
        m_CatText->hide();
        CatToChange = index;
        CatText_Show();
        break;
    case Reset:
        // Reset goes through RenameCategory, so the standard name gets the same byte limit and the
        // same redraws as a typed one.
        RenameCategory(NewLibrary_Module::Default_Category(index), index);
        break;
    default:
        break;
    }
}

void P_BANK::CatBox_DropObject(int index, const QMimeData &item)
{
    // Without a drag manager nothing lands, but the library side is still redrawn.
    if (drag_Class_Prg *manager = Miscellinous::DRAG_P().get())
        manager->drop_toLibCat(item, index);
    DISPLAY_CATS();
}

void P_BANK::CatText_Show()
{
    const Library_Class *library = NewLibrary_Module::PLIB().get();
    // Category 0 keeps its name.
    if (CatToChange < 1 || CatToChange >= CategoryBoxes || !library)
        return;
    // The field is laid over the box at its place and height, 170 wide, and the old name is
    // selected so that typing replaces it.
    const CatBox_Class *box = m_CatBox[size_t(CatToChange)];
    m_CatText->setText(library->Cat_Label[size_t(CatToChange)]);
    m_CatText->setGeometry(box->x(), box->y(), 170, box->height());
    m_CatText->selectAll();
    m_CatText->show();
    m_CatText->raise();
    m_CatText->setFocus();
}

void P_BANK::CatText_Hide()
{
    // Hiding the field is also its commit: the typed text is stored before the field goes, and a
    // field that is already hidden stores nothing, so repeated calls are no-ops.
    if (!m_CatText || !m_CatText->isVisible())
        return;
    RenameCategory(m_CatText->text(), CatToChange);
    m_CatText->hide();
}

void P_BANK::RenameCategory(const QString &name, qint64 category)
{
    Library_Class *library = NewLibrary_Module::PLIB().get();
    if (!library || category < 0 || category >= CategoryBoxes)
        return;
    QByteArray bytes = name.toUtf8();
    // Fewer than 2 bytes keeps the old name, so an empty field or a single ASCII letter changes
    // nothing.
    if (bytes.size() < 2)
        return;
    if (bytes.size() > MaxNameBytes) {
        // Cut at 20 bytes, moved back to the start of a character that byte 20 would split.
        qsizetype cut = MaxNameBytes;
        // Continuation bytes have the top bits 10. If a two-byte character fills bytes 19 and 20,
        // byte 20 is a continuation, so cut becomes 19 and the whole character is dropped.
        while (cut > 0 && (quint8(bytes.at(cut)) & 0xC0) == 0x80)
            --cut;
        bytes.truncate(cut);
    }
    library->Cat_Label[size_t(category)] = QString::fromUtf8(bytes);
    // The box, the bank list, the library side and the category button elsewhere all show the
    // name, so each is redrawn.
    m_CatBox[size_t(category)]->refreshMe();
    DISPLAY_BANK();
    DISPLAY_CATS();
    CatBankCont::RenameCategoryButton(int(category), library->Cat_Label[size_t(category)]);
}

void P_BANK::DISPLAY_CATS()
{
    Library_Class *library = NewLibrary_Module::PLIB().get();
    if (!library)
        return;
    m_LibGrid->fun_DisplayCat(library->Current_Cat);
    const qint64 current = library->Current_Cat;
    // The label checks the range against Library_Class::Categories and is emptied for a current
    // category outside it.
    m_CurCLab->setText(current >= 0 && current < Library_Class::Categories ? library->Cat_Label[size_t(current)]
                                                                            : QString());
    for (CatBox_Item *box : m_CatBox)
        box->refreshMe();
}
