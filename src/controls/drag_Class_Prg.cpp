/*
 * Each drag start runs the same sequence. load clears the record, raises m_serial and adds each
 * selected row through a callback for its source; finish stamps the drag with the tag, run and
 * serial; only then is the start row noted and the picture drawn from the first and last entry
 * names. Each drop first checks through currentTag that the item belongs to the latest start. A
 * drop of one program onto a list of its own kind swaps the start and target rows; other drops
 * write the record's entries into the target. Most paths end in reset.
 */
#include "controls/drag_Class_Prg.h"

#include "core/app/Declaration_Module.h"
#include "core/app/DragList.h"
#include "core/app/DragTargets.h"
#include "core/app/NewLibrary_Module.h"
#include "core/app/ProgramDragItem.h"
#include "core/app/UserMessage.h"
#include "controls/Back_Module.h"
#include "controls/SkinFonts.h"
#include "core/midi/ZZZZZ_ProgramSend.h"
#include "core/model/ProgramLayout.h"
#include "core/model/newUpdateModule.h"

#include <QDrag>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <utility>

namespace {

// Highest valid slot in a bank, used to clamp every target range.
constexpr int LastSlot = ProgramLayout::ProgramsPerBank - 1;
constexpr int PictureWidth = 160;
constexpr int PictureHeight = 48;
constexpr QRgb PictureText = 0xECB613;

// V2_PROG is indexed through unchecked size_t casts, so both indices must pass this before any
// lookup.
bool bankSlot(qint64 bank, qint64 program)
{
    return bank >= 0 && bank < ProgramLayout::Banks && program >= 0 && program <= LastSlot;
}

// writeSlots treats a program whose image is not exactly ImageSize bytes as damaged.
bool wholeImage(const V2_program &program)
{
    return program.image().size() == ProgramLayout::ImageSize;
}

// Phantom rows show 1-based in questions: row 0 reads as "1".
QString FormatPhan(int row)
{
    return QString::number(row + 1);
}

} // namespace

// Tags are compared whole, inner double spaces included, so each must stay distinct from the rest.
const QString drag_Class_Prg::TagBankList = QStringLiteral("drag prx prg");
const QString drag_Class_Prg::TagBankManager = QStringLiteral("drag bank prg");
const QString drag_Class_Prg::TagLibrary = QStringLiteral("drag lib  prg");
const QString drag_Class_Prg::TagKids = QStringLiteral("drag kid  prg");
const QString drag_Class_Prg::TagTopKids = QStringLiteral("drag top  prg");
const QString drag_Class_Prg::TagPhantom = QStringLiteral("drag phan prg");

drag_Class_Prg::drag_Class_Prg(Ask ask) : m_ask(std::move(ask)) {}

// The bank is stored unchecked; it is tested only when a swap uses it.
void drag_Class_Prg::Source_A(qint64 bank, qint64 row)
{
    if (row < 0)
        return;
    exBn_A = bank;
    exPr_A = row;
}

// Remembering the noting list lets keepTargetOf drop a target noted by another list than the one
// receiving the drop.
void drag_Class_Prg::Source_B(qint64 bank, qint64 row, const DragList *by)
{
    if (row < 0)
        return;
    exBn_B = bank;
    exPr_B = row;
    m_targetList = by;
}

void drag_Class_Prg::reset()
{
    // Only the count is cleared; DRAG keeps its programs so the next drag overwrites them instead
    // of allocating.
    DRAG_COUNT = 0;
    // The library's block is let go, so that a later change of the library copies nothing.
    m_records = QByteArray();
    m_recordAt.clear();
    exBn_A = exPr_A = exBn_B = exPr_B = -1;
    m_targetList = nullptr;
}

// Overwrites a leftover entry past DRAG_COUNT when one exists and appends otherwise; restart
// begins again at entry 0.
void drag_Class_Prg::add_Program(const V2_program &program, bool restart)
{
    if (restart)
        DRAG_COUNT = 0;
    if (size_t(DRAG_COUNT) < DRAG.size())
        DRAG[size_t(DRAG_COUNT)].CopyFrom(program);
    else
        DRAG.emplace_back().CopyFrom(program);
    ++DRAG_COUNT;
}

template <typename AddRow>
void drag_Class_Prg::load(const DragList &list, AddRow addRow)
{
    reset();
    // Raised before rows are read, so items from every earlier start stop matching currentTag even
    // if this start is refused.
    ++m_serial;
    const QList<int> rows = list.selectedRowList();
    // Room for every selected row at once: the record never moves its programs while it fills.
    if (DRAG.size() < size_t(rows.size()))
        DRAG.reserve(size_t(rows.size()));
    for (int i : rows)
        addRow(i);
}

void drag_Class_Prg::makeEntries()
{
    if (m_recordAt.empty())
        return;
    // A moved-from vector is only guaranteed valid, so the clear makes sure a second call returns
    // at once.
    const std::vector<qsizetype> at = std::move(m_recordAt);
    m_recordAt.clear();
    const QByteArray records = std::exchange(m_records, QByteArray());
    if (DRAG.size() < at.size())
        DRAG.resize(at.size());
    // Entry i copies ImageSize bytes from its stored offset into DRAG[i], growing DRAG first when
    // it is too short.
    for (size_t i = 0; i < at.size(); ++i)
        DRAG[i].SetData(QByteArray(records.constData() + at[i], ProgramLayout::ImageSize));
}

// i is unchecked; callers keep 0 <= i < DRAG_COUNT.
const V2_program &drag_Class_Prg::entry(qint64 i)
{
    makeEntries();
    return DRAG[size_t(i)];
}

// Being const, it cannot make the entries, so for a library drag not yet made it decodes one
// temporary program per name.
QString drag_Class_Prg::entryName(qint64 i) const
{
    if (m_recordAt.empty())
        return DRAG[size_t(i)].trimName();
    V2_program program;
    program.SetData(QByteArray(m_records.constData() + m_recordAt[size_t(i)], ProgramLayout::ImageSize));
    return program.trimName();
}

// Refuses when no selected row produced an entry; otherwise adds MIME data when the drag has none
// and stamps it with the serial that currentTag later compares.
bool drag_Class_Prg::finish(QDrag &drag, const QString &tag)
{
    if (DRAG_COUNT == 0)
        return false;
    if (!drag.mimeData())
        drag.setMimeData(new QMimeData);
    ProgramDragItem::write(*drag.mimeData(), {tag, ProgramDragItem::thisRun(), m_serial});
    return true;
}

bool drag_Class_Prg::drag_row_PRG(const DragList &list, QDrag &drag, const QString &tag, int bank, int row)
{
    if (row < 0)
        return false;
    // Rows outside the bank are skipped, so DRAG_COUNT can be lower than the number selected.
    load(list, [this, bank](int i) {
        if (bankSlot(bank, i))
            add_Program(Declaration_Module::V2_PROG()[size_t(bank)][size_t(i)], false);
    });
    if (!finish(drag, tag))
        return false;
    Source_A(bank, row);
    drag.setPixmap(QPixmap::fromImage(get_DragPicture()));
    return true;
}

bool drag_Class_Prg::drag_row_LIBLIST(QDrag &drag, const DragList &list, qint64 category, int row)
{
    if (row < 0)
        return false;
    // With no library, records stay empty, count is 0 and the drag is refused.
    DragTargets::LibraryRecords *library = DragTargets::Library();
    // The records come from the category the library list shows. The record holds the
    // category's records as they are now (a shared copy, no bytes copied) and where each
    // dragged one starts; the entries are made when they are read.
    const qint64 shown = library ? library->Current_Cat() : -1;
    QByteArray records = library ? library->categoryRecords(shown) : QByteArray();
    // Only whole records count: bytes for 2.5 records give count 2, so rows 0 and 1 can be
    // dragged.
    const qsizetype count = records.size() / ProgramLayout::ImageSize;
    load(list, [this, count](int i) {
        if (i >= 0 && i < count) {
            // Row i starts at i × ImageSize; row 3 starts at 3 × ImageSize.
            m_recordAt.push_back(qsizetype(i) * ProgramLayout::ImageSize);
            ++DRAG_COUNT;
        }
    });
    // The shared copy is kept only when something was dragged, so a refused drag holds no bytes.
    if (DRAG_COUNT > 0)
        m_records = std::move(records);
    if (!finish(drag, TagLibrary))
        return false;
    Source_A(category, row);
    drag.setPixmap(QPixmap::fromImage(get_DragPicture()));
    return true;
}

// No start row is noted, so exPr_A stays -1 and no swap path can run for this drag.
bool drag_Class_Prg::drag_row_KIDS(const DragList &list, QDrag &drag, int)
{
    load(list, [this](int i) {
        if (const V2_program *kid = DragTargets::Kid(i))
            add_Program(*kid, false);
    });
    if (!finish(drag, TagKids))
        return false;
    drag.setPixmap(QPixmap::fromImage(get_DragPicture()));
    return true;
}

bool drag_Class_Prg::drag_row_TOPKIDS(const DragList &list, QDrag &drag, int)
{
    load(list, [this](int i) {
        if (const V2_program *kid = DragTargets::TopKid(i))
            add_Program(*kid, false);
    });
    if (!finish(drag, TagTopKids))
        return false;
    drag.setPixmap(QPixmap::fromImage(get_DragPicture()));
    return true;
}

bool drag_Class_Prg::drag_row_PHAN(const DragList &list, QDrag &drag, int row)
{
    DragTargets::PhantomBanks *phantom = DragTargets::Phantom();
    // Rows above LastSlot are skipped, and without a phantom target nothing is added and the drag
    // is refused.
    load(list, [this, phantom](int i) {
        if (phantom && i <= LastSlot)
            add_Program(phantom->PHAN_P(i), false);
    });
    if (!finish(drag, TagPhantom))
        return false;
    // The phantom list has one bank, noted as 0; a negative row is ignored by Source_A.
    Source_A(0, row);
    drag.setPixmap(QPixmap::fromImage(get_DragPicture()));
    return true;
}

QImage drag_Class_Prg::get_DragPicture() const
{
    QImage picture(PictureWidth, PictureHeight, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    if (DRAG_COUNT == 0)
        return picture;
    QPainter g(&picture);
    g.setFont(SkinFonts::Font(QStringLiteral("System"), 12));
    // The 240 × 48 region of the background is squeezed into the 160 × 48 picture.
    g.drawImage(QRect(0, 0, PictureWidth, PictureHeight), Back_Module::Picture(QStringLiteral("MoLCD.bmp")),
                QRect(0, 0, 240, 48));
    g.setPen(QColor::fromRgb(PictureText));
    g.drawText(6, 15, entryName(0));
    // With several entries, the second line shows "... " and the last entry's name.
    if (DRAG_COUNT != 1)
        g.drawText(6, 31, QStringLiteral("... ") + entryName(DRAG_COUNT - 1));
    return picture;
}

// True means the drop is ignored: an empty record, a drop onto its own kind of list, or a tag
// outside the accepted sources, which includes TagBankList. The last two also clear the record.
bool drag_Class_Prg::DRAG_CANCEL(const QString &tag, const QString &ownTag)
{
    if (DRAG_COUNT == 0)
        return true;
    if (tag == ownTag) {
        reset();
        return true;
    }
    if (tag != TagKids && tag != TagTopKids && tag != TagLibrary && tag != TagBankManager && tag != TagPhantom) {
        reset();
        return true;
    }
    return false;
}

std::optional<QString> drag_Class_Prg::currentTag(const QMimeData &item) const
{
    const std::optional<ProgramDragItem::Item> read = ProgramDragItem::read(item);
    // Serial 0 means no start has happened, so even an item stamped 0 is refused then.
    if (!read || read->run != ProgramDragItem::thisRun() || read->serial != m_serial || m_serial == 0)
        return std::nullopt;
    return read->tag;
}

void drag_Class_Prg::keepTargetOf(const DragList *taker)
{
    // Forgetting the target makes a swap return early and makes a write start at slot 0.
    if (m_targetList != taker)
        exBn_B = exPr_B = -1;
}

void drag_Class_Prg::drop_toBanks(DragList &list, const QMimeData &item, int bank, const QString &ownTag)
{
    const std::optional<QString> tag = currentTag(item);
    if (!tag)
        return;
    keepTargetOf(&list);
    // A bank-list item dropped on the bank manager, or the reverse, is not a swap and goes on to
    // the write path.
    if ((*tag == TagBankList && ownTag == TagBankList) || (*tag == TagBankManager && ownTag == TagBankManager)) {
        // Several programs dropped onto their own kind of list are dropped without any change.
        if (DRAG_COUNT > 1) {
            reset();
            return;
        }
        // Saved first, because Drag_End and reset both clear exPr_B.
        const qint64 target = exPr_B;
        Drag_End();
        reset();
        // The target row ends selected (the source row, when the drop was on it).
        if (target >= 0)
            list.setListindex(int(target));
        return;
    }
    if (DRAG_COUNT == 0 || bank < 0 || bank >= ProgramLayout::Banks)
        return;
    // The target row clamped to LastSlot, or slot 0 when no target counts.
    const int start = exPr_B >= 0 ? int(std::min<qint64>(exPr_B, LastSlot)) : 0;
    if (DRAG_COUNT == 1) {
        ZZZZZ::Send_Write_Program(entry(0), bank, start, true);
        NewLibrary_Module::UpdateProgramBanks(bank);
        reset();
        return;
    }
    // Clamped to the bank: with start LastSlot - 2 and five entries, end is LastSlot and only
    // three are written.
    const int end = int(std::min<qint64>(start + DRAG_COUNT - 1, LastSlot));
    const auto &store = Declaration_Module::V2_PROG()[size_t(bank)];
    const QString question = QStringLiteral("Replace Presets: ") + Declaration_Module::FormatPrg(bank, start)
                             + QLatin1Char(' ') + store[size_t(start)].trimName() + QStringLiteral("... to  ")
                             + Declaration_Module::FormatPrg(bank, end) + QLatin1Char(' ')
                             + store[size_t(end)].trimName() + QLatin1Char('?');
    // The serial is captured so a drag started while the question was open can be detected.
    const quint64 asked = m_serial;
    if (!m_ask || !m_ask(question))
        return; // the record stays until the next drag start
    // The question is modal; should a drag have started all the same, its record is not ours.
    if (m_serial != asked)
        return;
    writeSlots(bank, start, end);
    NewLibrary_Module::UpdateProgramBanks(bank);
    reset();
}

void drag_Class_Prg::writeSlots(int bank, int start, int end)
{
    newUpdateModule::UNDO_PARAM().ResetTotal();
    // Slot start takes entry 0, so slot s takes entry s - start.
    for (int slot = start; slot <= end; ++slot) {
        const V2_program &program = entry(slot - start);
        if (!wholeImage(program)) {
            // Refused and reported as every write of a damaged program is.
            ZZZZZ::Send_Write_Program(program, bank, slot, false);
            continue;
        }
        // Good programs go into the store at once, and their slots are queued in m_spool for
        // spaced dumps.
        ZZZZZ::PUSHpr(program, bank, slot);
        m_spool.add(bank, slot);
    }
}

void drag_Class_Prg::Drag_End()
{
    // Nothing happens when start and target are the same slot or either row was never noted.
    if ((exBn_A == exBn_B && exPr_A == exPr_B) || exPr_A == -1 || exPr_B == -1)
        return;
    if (!bankSlot(exBn_A, exPr_A) || !bankSlot(exBn_B, exPr_B))
        return;
    // The slots as they are now: an edit made during the drag moves with its program.
    V2_program fromA;
    V2_program fromB;
    // Both images are copied before either write, so the second write does not depend on the
    // first.
    fromA.SetData(Declaration_Module::V2_PROG()[size_t(exBn_A)][size_t(exPr_A)].image());
    fromB.SetData(Declaration_Module::V2_PROG()[size_t(exBn_B)][size_t(exPr_B)].image());
    ZZZZZ::Send_Write_Program(fromA, int(exBn_B), int(exPr_B), true);
    ZZZZZ::Send_Write_Program(fromB, int(exBn_A), int(exPr_A), true);
    reset();
}

void drag_Class_Prg::drop_toTopKids(const QMimeData &item)
{
    const std::optional<QString> tag = currentTag(item);
    if (!tag || DRAG_CANCEL(*tag, TagTopKids))
        return;
    if (DragTargets::targets()) {
        // Entries are added in record order.
        for (qint64 i = 0; i < DRAG_COUNT; ++i)
            DragTargets::AddToTopOf(entry(i));
    }
    reset();
}

void drag_Class_Prg::drop_toLibList(const QMimeData &item, qint64 category, const QString &ownTag,
                                    const DragList *list)
{
    const std::optional<QString> tag = currentTag(item);
    if (!tag)
        return;
    keepTargetOf(list);
    // Only a single library program dropped back on the library list swaps rows; several are
    // discarded.
    if (*tag == TagLibrary && ownTag == TagLibrary) {
        if (DRAG_COUNT > 1) {
            reset();
            return;
        }
        Drag_End_Lib(category);
        reset();
        return;
    }
    DragTargets::LibraryRecords *library = DragTargets::Library();
    if (library) {
        // Every entry is appended to the drop's category and the bank manager's category display
        // is refreshed.
        for (qint64 i = 0; i < DRAG_COUNT; ++i)
            library->AddItem(entry(i).image(), category);
        if (DragTargets::LibraryView *view = DragTargets::BankManagerLibrary())
            view->DISPLAY_CATS();
    }
    reset();
}

void drag_Class_Prg::Drag_End_Lib(qint64 category)
{
    if ((exBn_A == exBn_B && exPr_A == exPr_B) || exPr_A == -1 || exPr_B == -1)
        return;
    // Both rows are rows of the category the drag started in.
    if (exBn_A != category)
        return;
    DragTargets::LibraryRecords *library = DragTargets::Library();
    if (!library)
        return;
    const QByteArray a = library->getItem(exPr_A, category);
    const QByteArray b = library->getItem(exPr_B, category);
    // A row past the category's records has nothing to swap; an empty record would wipe one.
    if (a.isEmpty() || b.isEmpty())
        return;
    library->ReplaceItem(category, exPr_A, b);
    library->ReplaceItem(category, exPr_B, a);
    // The record is cleared before the view is refreshed.
    reset();
    if (DragTargets::LibraryView *view = DragTargets::BankManagerLibrary())
        view->RefreshLibList();
}

void drag_Class_Prg::drop_toLibCat(const QMimeData &item, qint64 category)
{
    const std::optional<QString> tag = currentTag(item);
    if (!tag || DRAG_COUNT == 0)
        return;
    // Programs from elsewhere are added; library rows are moved from the shown category by the
    // view, which decides which rows move.
    if (*tag != TagLibrary) {
        if (DragTargets::LibraryRecords *library = DragTargets::Library()) {
            for (qint64 i = 0; i < DRAG_COUNT; ++i)
                library->AddItem(entry(i).image(), category);
        }
        reset();
        return;
    }
    if (DragTargets::LibraryView *view = DragTargets::BankManagerLibrary())
        view->fun_MoveFromCurCatToOtherCat(category);
    reset();
}

void drag_Class_Prg::drop_toPhantom(DragList &list, const QMimeData &item)
{
    const std::optional<QString> tag = currentTag(item);
    if (!tag)
        return;
    keepTargetOf(&list);
    // Any non-phantom source goes to the phantom list as an add, even with an empty record.
    if (*tag != TagPhantom) {
        add_ToPhantom();
        reset();
        return;
    }
    if (DRAG_COUNT > 1) {
        reset();
        return;
    }
    Drag_End_Phan();
    reset();
}

void drag_Class_Prg::add_ToPhantom()
{
    DragTargets::PhantomBanks *phantom = DragTargets::Phantom();
    if (!phantom || !phantom->ACTIVE())
        return;
    // Without a chosen destination the user is told and nothing is written.
    if (!phantom->assert_BP()) {
        UserMessage::show(QStringLiteral("Select destination."));
        return;
    }
    if (DRAG_COUNT == 0)
        return;
    const int c = phantom->phan_PROG();
    if (c < 0 || c > LastSlot)
        return;
    // For c = 5 and three entries: "Replace: 6 name...  ...8 name?".
    QString question = QStringLiteral("Replace: ") + FormatPhan(c) + QLatin1Char(' ') + phantom->PHAN_P(c).trimName();
    if (DRAG_COUNT > 1) {
        const int end = int(std::min<qint64>(c + DRAG_COUNT - 1, LastSlot));
        question += QStringLiteral("...  ...") + FormatPhan(end) + QLatin1Char(' ') + phantom->PHAN_P(end).trimName();
    }
    question += QLatin1Char('?');
    const quint64 asked = m_serial;
    if (!m_ask || !m_ask(question) || m_serial != asked)
        return;
    for (qint64 i = 0; i < DRAG_COUNT; ++i) {
        const int row = c + int(i);
        // Entries that would pass LastSlot are not written.
        if (row > LastSlot)
            break;
        phantom->PHAN_P(row).CopyFrom(entry(i));
        phantom->Update_Row(row);
    }
}

void drag_Class_Prg::Drag_End_Phan()
{
    if ((exBn_A == exBn_B && exPr_A == exPr_B) || exPr_A == -1 || exPr_B == -1)
        return;
    // Source_A and Source_B store no negative rows, so only the upper bound needs checking.
    if (exPr_A > LastSlot || exPr_B > LastSlot)
        return;
    DragTargets::PhantomBanks *phantom = DragTargets::Phantom();
    if (!phantom)
        return;
    const int a = int(exPr_A);
    const int b = int(exPr_B);
    // The slots trade their images only; each keeps its own flags.
    const QByteArray imageA = phantom->PHAN_P(a).image();
    phantom->PHAN_P(a).SetData(phantom->PHAN_P(b).image());
    phantom->PHAN_P(b).SetData(imageA);
    phantom->Update_Row(a);
    phantom->Update_Row(b);
    reset();
}
