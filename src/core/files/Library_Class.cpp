/*
 * Holds the program library in memory as one byte block per category. Each block is a run of
 * fixed-size program images whose category byte matches the block. The library is written to and
 * read from the autosave file and user-chosen library files. The autosave file is read on a worker
 * thread into blocks of its own: startLoading begins the read, and finishLoading joins the thread
 * and puts the file's records in front of those added meanwhile. finishLoading runs from the
 * queued notification or from steps that need the whole library. m_changed, m_savedSizes,
 * m_savedLabels and m_fileHoldsStore together decide whether PreSave_Lib must write. Copy and drag
 * buffers, and the list's per-row getters, work on the same blocks.
 */
#include "core/files/Library_Class.h"

#include "core/app/Declaration_Module.h"
#include "core/app/DragTargets.h"
#include "core/app/NewLibrary_Module.h"
#include "core/app/Session.h"
#include "core/app/UserMessage.h"
#include "core/files/DamagedFiles.h"
#include "core/files/File_Manager.h"
#include "core/files/FileType.h"
#include "core/files/Folders.h"
#include "core/files/QSnapShots.h"
#include "core/files/ZUZ_FileL_Module_Library.h"
#include "core/midi/ZZZZZ_ProgramSend.h"
#include "core/model/ProgramLayout.h"
#include "core/model/ProgramNames.h"
#include "core/model/Ver_2_Module_ValueTexts.h"

#include <QDir>
#include <QObject>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

// One record is one program image, so a block of n records is n * Record bytes and a record's
// offset is its index times Record.
constexpr qsizetype Record = ProgramLayout::ImageSize;
constexpr qsizetype CategoryByte = ProgramLayout::CategoryByte;
constexpr qsizetype NameStart = ProgramLayout::NameA;
constexpr qsizetype NameLength = ProgramLayout::NameLength;
constexpr int NameB = ProgramLayout::NameB;
constexpr int EffectByte = ProgramLayout::EffectType;
constexpr int UnisonByte = ProgramLayout::Unison;
constexpr int TempoByte = ProgramLayout::ClockBpm;
constexpr int ArpByte = ProgramLayout::ArpOnOff;

// Empty when the platform gives no data folder.
QString autosavePath()
{
    const QString folder = app_App_Path();
    return folder.isEmpty() ? QString() : folder + ZUZ_FileL_Module::Library_File_Name();
}

} // namespace

// A read of the autosave file on a thread of its own, into blocks of its own.
struct Library_Class::Load
{
    // Identifies the load, so a queued notification can tell whether its own load is still
    // pending.
    quint64 number = 0;
    QString path;
    // The names when the read began: a change of them meanwhile is the user's and stays.
    std::array<QString, Categories> labelsBefore;
    // The file's records by category. Only the worker fills them, and finishLoading moves them
    // into DATAS after the join.
    std::array<QByteArray, Categories> blocks;
    ZUZ_FileL_Module::LibraryFileContent content;
    // Set by the destructor so the read can end early before the join.
    std::atomic<bool> stop = false;
    // Joined before the Load is freed, because the worker writes into this object's fields.
    std::thread worker;
};

Library_Class::Library_Class()
    : m_notifier(std::make_unique<QObject>())
{
    for (int c = 0; c < Categories; ++c)
        Cat_Label[size_t(c)] = NewLibrary_Module::Default_Category(c);
}

Library_Class::~Library_Class()
{
    if (m_load) {
        // A pending read is asked to stop and is then joined, so the worker never writes into
        // freed blocks.
        m_load->stop = true;
        m_load->worker.join();
    }
}

// --- Records -----------------------------------------------------------------------------

qsizetype Library_Class::recordOffset(qint64 category, qint64 index) const
{
    // Gives -1 for an invalid category, a negative index or an index past the last whole record. A
    // trailing partial record is never reachable.
    if (!validCategory(category) || index < 0)
        return -1;
    const QByteArray &block = DATAS[size_t(category)];
    if (index >= block.size() / Record)
        return -1;
    return qsizetype(index) * Record;
}

void Library_Class::AddItem(const QByteArray &record, qint64 category)
{
    // Records shorter than Record are ignored, and longer ones are cut to their first Record
    // bytes.
    if (!validCategory(category) || record.size() < Record)
        return;
    QByteArray &block = DATAS[size_t(category)];
    const qsizetype at = block.size();
    block.append(record.constData(), Record);
    // The stored copy's category byte is set to the block it joins, whatever the source record
    // said.
    block[at + CategoryByte] = char(category);
    m_changed = true;
}

void Library_Class::DeleteItem(qint64 index, qint64 category)
{
    const qsizetype at = recordOffset(category, index);
    if (at < 0)
        return;
    DATAS[size_t(category)].remove(at, Record);
    m_changed = true;
}

void Library_Class::DeleteItemS(const QList<qint64> &rows, qint64 category)
{
    if (!validCategory(category))
        return;
    const QByteArray &block = DATAS[size_t(category)];
    const qint64 count = block.size() / Record;
    // Rows are marked rather than removed one at a time, since each removal would shift the later
    // rows. Out-of-range rows are ignored, and a duplicate row marks the same record once.
    std::vector<bool> drop(size_t(count), false);
    bool any = false;
    for (qint64 row : rows) {
        if (row >= 0 && row < count) {
            drop[size_t(row)] = true;
            any = true;
        }
    }
    // When no row names a record, nothing changes and m_changed stays as it is.
    if (!any)
        return;
    // The block is built once from the records that stay.
    QByteArray kept;
    kept.reserve(block.size());
    for (qint64 k = 0; k < count; ++k) {
        if (!drop[size_t(k)])
            kept.append(block.constData() + k * Record, Record);
    }
    DATAS[size_t(category)] = kept;
    m_changed = true;
}

QByteArray Library_Class::getItem(qint64 index, qint64 category) const
{
    const qsizetype at = recordOffset(category, index);
    if (at < 0)
        return QByteArray();
    return QByteArray(DATAS[size_t(category)].constData() + at, Record);
}

QByteArray Library_Class::get_Name(qint64 category, qint64 index) const
{
    const qsizetype at = recordOffset(category, index);
    if (at < 0)
        return QByteArray();
    QByteArray name(DATAS[size_t(category)].constData() + at + NameStart, NameLength);
    for (char &c : name) {
        // Bytes below 20 become spaces so the list shows a readable name.
        if (static_cast<unsigned char>(c) < 20)
            c = ' ';
    }
    return name;
}

void Library_Class::set_Name(qint64 category, qint64 index, const QString &name)
{
    const qsizetype at = recordOffset(category, index);
    if (at < 0)
        return;
    // fitName shapes the UTF-8 name before it replaces the name field's NameLength bytes.
    DATAS[size_t(category)].replace(at + NameStart, NameLength, ProgramNames::fitName(name.toUtf8()));
    m_changed = true;
}

void Library_Class::ReplaceItem(qint64 category, qint64 index, const QByteArray &record)
{
    const qsizetype at = recordOffset(category, index);
    if (at < 0 || record.size() < Record)
        return;
    DATAS[size_t(category)].replace(at, Record, record.constData(), Record);
    m_changed = true;
}

qint64 Library_Class::get_Cat(qint64 category, qint64 index) const
{
    const qsizetype at = recordOffset(category, index);
    // A missing record gives 0, which is also category 0's value.
    if (at < 0)
        return 0;
    return static_cast<unsigned char>(DATAS[size_t(category)].at(at + CategoryByte));
}

qint64 Library_Class::getCatSize(qint64 category) const
{
    if (!validCategory(category))
        return 0;
    return DATAS[size_t(category)].size() / Record;
}

void Library_Class::ClearCat(qint64 category)
{
    // The file's records of the category go too, not only those there before they arrive.
    finishLoading();
    // Only a non-empty block counts as a change, so clearing an empty category does not mark the
    // library changed.
    if (validCategory(category) && !DATAS[size_t(category)].isEmpty()) {
        DATAS[size_t(category)] = QByteArray();
        m_changed = true;
    }
}

void Library_Class::ClearAll()
{
    // Only the first ClearCat waits for a pending read; the later calls find none.
    for (int c = 0; c < Categories; ++c)
        ClearCat(c);
}

bool Library_Class::hasData() const
{
    // Only the named categories count: records in categories from NamedCategories on do not make
    // the library hold data.
    for (int c = 0; c < NamedCategories; ++c) {
        if (DATAS[size_t(c)].size() >= Record)
            return true;
    }
    return false;
}

void Library_Class::SEND_Item(qint64 index, qint64 category)
{
    const QByteArray image = getItem(index, category);
    // A missing record gives an empty image, which is not sent.
    if (image.size() != Record)
        return;
    V2_program program;
    program.SetData(image);
    // A send that failed, or a damaged program, has been reported by the sender.
    (void)ZZZZZ::Send_Edit_Program(program, Declaration_Module::LIVEEDIT());
}

// --- The library file ----------------------------------------------------------------------

QByteArray Library_Class::cat_FormatHeader(qint64 category) const
{
    // An invalid category gets the bare header with no name after it.
    QByteArray block = ZUZ_FileL_Module::CategoryHeader(int(category));
    if (validCategory(category))
        block.append(Cat_Label[size_t(category)].toUtf8());
    return block;
}

QByteArray Library_Class::cat_getCategories() const
{
    QByteArray section;
    // Every category, named or not, gets its header, in category order.
    for (int c = 0; c < Categories; ++c)
        section.append(cat_FormatHeader(c));
    return section;
}

QByteArray Library_Class::file_Collect() const
{
    using namespace ZUZ_FileL_Module;
    const QByteArray section = cat_getCategories();
    // Reserved once for the two markers, every block and the category section.
    qsizetype total = 2 * MarkerBytes + section.size();
    for (const QByteArray &block : DATAS)
        total += block.size();
    QByteArray file;
    file.reserve(total);
    // The file is LibrStart, then the blocks in category order, then LibrEnd, then the category
    // section.
    file.append(LibrStart);
    for (const QByteArray &block : DATAS)
        file.append(block);
    file.append(LibrEnd);
    file.append(section);
    return file;
}

QByteArray Library_Class::GET_DATA_FROM_BLOCK(const QByteArray &start, const QByteArray &end, const QByteArray &data)
{
    // Returns the bytes between the first start marker and the first end marker found from offset
    // 4 on. The result is empty when a marker is empty or missing, or when the end comes before
    // the start marker's last byte. For example, with a 4-byte start at 0 and the end found at
    // 100, the result is the 96 bytes from offset 4.
    if (start.isEmpty() || end.isEmpty())
        return QByteArray();
    const qsizetype s = data.indexOf(start);
    const qsizetype e = data.indexOf(end, 4);
    if (s < 0 || e < 0 || e < s + start.size())
        return QByteArray();
    return data.mid(s + start.size(), e - s - start.size());
}

bool Library_Class::file_Load(const QByteArray &text, LoadResult *result)
{
    using namespace ZUZ_FileL_Module;
    LoadResult r;
    const LibraryFileLayout layout = LibraryLayout(text);
    bool badCategory = false;
    // DATAS is handed over to receive the file's records; count is how many were added.
    const qsizetype count = LibraryAddRecords(text, layout, DATAS, &badCategory);
    // Only a file that added records marks the library changed.
    if (count > 0)
        m_changed = true;
    takeRead(layout, count, badCategory, r);
    if (result)
        *result = r;
    return count > 0;
}

void Library_Class::takeRead(const ZUZ_FileL_Module::LibraryFileLayout &layout, qsizetype count, bool badCategory,
                             LoadResult &r)
{
    r.framed = layout.framed();
    // A partial last record, a truncated file or a bad category byte counts as damage.
    r.damaged = layout.partialRecord() || layout.truncated || badCategory;
    r.added = count;

    // The names of a file with records, or of a file whose category section is there even
    // without records (a library saved empty keeps the names it was given). A file cut short
    // has no names to give, and the store keeps its own.
    if ((count > 0 && !layout.truncated) || !layout.catData.isEmpty()) {
        // CAT_DATA keeps the section, so get_CategoryName can read each name from it.
        CAT_DATA = layout.catData;
        for (int c = 0; c < NamedCategories; ++c)
            Cat_Label[size_t(c)] = get_CategoryName(c);
        r.namesRead = true;
    }
}

QString Library_Class::get_CategoryName(qint64 category) const
{
    const QString name = ZUZ_FileL_Module::LibraryCategoryName(CAT_DATA, int(category));
    // A name missing from the section falls back to the category's default.
    return name.isEmpty() ? NewLibrary_Module::Default_Category(category) : name;
}

void Library_Class::PreLoad_Lib()
{
    // The read runs on its own thread, but waiting for it right away makes the call a synchronous
    // load.
    startLoading();
    finishLoading();
}

void Library_Class::startLoading()
{
    // Only one read runs at a time; a call while one is pending does nothing.
    if (m_load)
        return;
    m_load = std::make_unique<Load>();
    Load &load = *m_load;
    // Each load gets a new number, which the queued callback compares later.
    load.number = ++m_loads;
    load.path = autosavePath();
    // The names and block sizes before the read are kept, so finishLoading and PreSave_Lib can
    // tell what the user changed during it.
    load.labelsBefore = Cat_Label;
    for (int c = 0; c < Categories; ++c)
        m_savedSizes[size_t(c)] = DATAS[size_t(c)].size();
    QObject *notifier = m_notifier.get();
    // The worker uses the Load that m_load owns. That Load stays alive until finishLoading or the
    // destructor has joined the worker.
    load.worker = std::thread([this, &load, notifier] {
        load.content = ZUZ_FileL_Module::LibraryReadFile(load.path, ZUZ_FileL_Module::LibraryMaxReadBytes, load.blocks,
                                                         &load.stop);
        const quint64 number = load.number;
        // Queued to the notifier's thread, so finishLoading never runs on the worker.
        QMetaObject::invokeMethod(
            notifier,
            [this, number] {
                // A read taken in by an earlier finishLoading, or a later read, is not this one.
                if (m_load && m_load->number == number)
                    finishLoading();
            },
            Qt::QueuedConnection);
    });
}

bool Library_Class::changedSince(const std::array<QString, Categories> &labels) const
{
    // A change is any edit that set m_changed, a renamed category, or a block whose size differs
    // from the recorded one.
    if (m_changed || Cat_Label != labels)
        return true;
    for (int c = 0; c < Categories; ++c) {
        if (DATAS[size_t(c)].size() != m_savedSizes[size_t(c)])
            return true;
    }
    return false;
}

void Library_Class::finishLoading()
{
    if (!m_load)
        return;
    // m_load is emptied first, so a queued callback that arrives later finds no load and does
    // nothing.
    const std::unique_ptr<Load> load = std::move(m_load);
    // Only after the join are the blocks and content safe to read.
    load->worker.join();
    // What was added meanwhile goes behind the file's records.
    const bool changedMeanwhile = changedSince(Cat_Label);
    const std::array<QString, Categories> labelsNow = Cat_Label;
    for (int c = 0; c < Categories; ++c) {
        // For each category the file had records in, the file's records come first and those
        // already in DATAS follow. For example, 3 records read and 2 added meanwhile give a block
        // of 5, with the read ones at rows 0 to 2.
        QByteArray &read = load->blocks[size_t(c)];
        if (read.isEmpty())
            continue;
        if (!DATAS[size_t(c)].isEmpty())
            read.append(DATAS[size_t(c)]);
        DATAS[size_t(c)] = std::move(read);
    }
    const ZUZ_FileL_Module::LibraryFileRead &read = load->content.read;
    const bool failed = read.failed;
    LoadResult r;
    // A failed or empty read leaves the names and the LoadResult untouched.
    if (!failed && !load->content.empty)
        takeRead(read.layout, read.added, read.badCategory, r);
    // The names now in Cat_Label become the saved names before the user's renames are put back.
    m_savedLabels = Cat_Label;
    for (int c = 0; c < Categories; ++c) {
        // A category the user renamed during the read keeps the user's name. That name then
        // differs from m_savedLabels and counts as unsaved.
        if (labelsNow[size_t(c)] != load->labelsBefore[size_t(c)])
            Cat_Label[size_t(c)] = labelsNow[size_t(c)];
    }
    for (int c = 0; c < Categories; ++c)
        m_savedSizes[size_t(c)] = DATAS[size_t(c)].size();
    // Only edits made during the read remain as changes; the file's own records now count as
    // saved.
    m_changed = changedMeanwhile;
    // A missing or short file holds what an empty store with the default names holds.
    const bool whole = !failed && (load->content.empty || (r.framed && !r.damaged));
    m_fileHoldsStore = whole;
    // A damaged or unreadable file is kept aside before any save could write over it.
    if (!whole)
        keepDamagedFile(load->path, r.added);
    if (m_loadedHandler)
        m_loadedHandler();
}

void Library_Class::keepDamagedFile(const QString &path, qint64 added)
{
    // Keep the old bytes; carry whatever could be read into a sound file at quit.
    const QString backup = DamagedFiles::keepAsBackup(path);
    // Without a backup the file must not be written over, so m_autosaveHeld stops every later
    // autosave.
    if (backup.isEmpty()) {
        m_autosaveHeld = true;
        UserMessage::show(QStringLiteral("The program library file \"%1\" is damaged or could not be read, and it "
                                         "could not be kept as a backup. %2 programs were taken from it; the file "
                                         "will not be saved over.")
                              .arg(QDir::toNativeSeparators(path))
                              .arg(added));
        return;
    }
    UserMessage::show(QStringLiteral("The program library file \"%1\" is damaged or could not be read. It has been "
                                     "kept as \"%2\"; %3 programs were taken from it.")
                          .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(backup))
                          .arg(added));
}

bool Library_Class::needsSave() const
{
    // A write is needed for a pending read, for a file that does not hold the whole store, or for
    // any change since the last save.
    return m_load || !m_fileHoldsStore || changedSince(m_savedLabels);
}

void Library_Class::markSaved()
{
    m_changed = false;
    m_fileHoldsStore = true;
    m_savedLabels = Cat_Label;
    for (int c = 0; c < Categories; ++c)
        m_savedSizes[size_t(c)] = DATAS[size_t(c)].size();
}

bool Library_Class::PreSave_Lib()
{
    if (m_load) {
        // The file still holds the whole library: it stays as it is while nothing changed.
        if (!changedSince(m_load->labelsBefore))
            return true;
        finishLoading();
    }
    // A damaged file that could not be backed up is never written over; the caller gets false.
    if (m_autosaveHeld)
        return false;
    if (!needsSave())
        return true;
    const QString path = autosavePath();
    QString why;
    // why receives LibraryWrite's reason for the message.
    if (ZUZ_FileL_Module::LibraryWrite(path, DATAS, cat_getCategories(), &why)) {
        markSaved();
        return true;
    }
    UserMessage::show(QStringLiteral("The program library could not be saved to \"%1\" (%2). The file was left as it was.")
                          .arg(QDir::toNativeSeparators(path), why));
    return false;
}

bool Library_Class::file_Save_Library_As(const QString &suggestedName)
{
    // The file holds the whole library, the autosave file's records included.
    finishLoading();
    const QByteArray file = file_Collect();
    // A collected file under 1000 bytes is treated as holding no programs.
    if (file.size() < 1000) {
        UserMessage::show(QStringLiteral("Nothing to save."));
        return false;
    }
    return File_Manager::File_Save_As(file,
                                      QStringLiteral("Save ") + NewLibrary_Module::SYNTH_NAME
                                          + QStringLiteral(" Program Library"),
                                      V2_FileTypes::X6_Library(), suggestedName);
}

bool Library_Class::file_Load_Library_As()
{
    const QByteArray bytes = File_Manager::File_Load_As(QStringLiteral("Load ") + NewLibrary_Module::SYNTH_NAME
                                                            + QStringLiteral(" Program Library"),
                                                        V2_FileTypes::X6_Library(), QString(),
                                                        ZUZ_FileL_Module::LibraryMaxReadBytes);
    // Anything shorter than one record returns false with no further message. This includes the
    // empty array a cancel or a failed read gives.
    if (bytes.size() < Record)
        return false;
    return file_Load(bytes);
}

// --- Copy and drag buffers -----------------------------------------------------------------

void Library_Class::addTo(std::vector<V2_program> &buffer, qint64 &count, const V2_program &program)
{
    // Copy first: the source may itself be a buffered program that growing the buffer moves.
    V2_program copy;
    copy.CopyFrom(program);
    // The buffer only grows. Slots past count keep old programs, and count, not size, says how
    // many are current.
    if (buffer.size() <= size_t(count))
        buffer.resize(size_t(count) + 1);
    buffer[size_t(count)] = std::move(copy);
    ++count;
}

void Library_Class::copy_Add_Programs(const QList<const V2_program *> &programs, bool reset)
{
    if (reset)
        COPY_COUNT = 0;
    for (const V2_program *program : programs) {
        if (program)
            addTo(COPY, COPY_COUNT, *program);
    }
}

void Library_Class::copy_Add_ProgramsFromLib(const QList<qint64> &rows, qint64 category, bool reset)
{
    if (reset)
        COPY_COUNT = 0;
    // One program is reused for every row; addTo copies it into the buffer each time.
    V2_program record;
    for (qint64 row : rows) {
        const QByteArray image = getItem(row, category);
        if (image.size() != Record)
            continue;
        record.SetData(image);
        addTo(COPY, COPY_COUNT, record);
    }
}

void Library_Class::copy_Add_OneProgram(const V2_program &program, bool reset)
{
    if (reset)
        COPY_COUNT = 0;
    addTo(COPY, COPY_COUNT, program);
}

void Library_Class::copy_PasteToEdit()
{
    if (COPY_COUNT < 1 || COPY.empty())
        return;
    // A send that failed, or a damaged program, has been reported by the sender.
    (void)ZZZZZ::Send_Edit_Program(COPY[0], true);
}

void Library_Class::copy_PasteToBank(qint64 bank, qint64 program)
{
    // count is capped by the buffer's size in case COPY_COUNT exceeds it.
    const qint64 count = qMin(COPY_COUNT, qint64(COPY.size()));
    if (program < 0 || count <= 0)
        return;
    // The range ends at the bank's last slot. For example, pasting 20 programs at slot 120 of a
    // 128-slot bank gives last 127, a range of 8 slots.
    const qint64 last = qMin(program + count - 1, qint64(ProgramLayout::ProgramsPerBank - 1));
    QString title;
    QString question;
    // A one-slot paste names the program being replaced when the bank and slot are in range;
    // otherwise the name is left empty.
    if (last == program) {
        QString name;
        if (bank >= 0 && bank < ProgramLayout::Banks && program < ProgramLayout::ProgramsPerBank)
            name = Declaration_Module::V2_PROG()[size_t(bank)][size_t(program)].trimName();
        title = QStringLiteral("Write/Replace Program: ");
        question = Declaration_Module::FormatPrg(bank, program) + QStringLiteral(": ") + name
            + QStringLiteral(" in the Bank?");
    } else {
        title = QStringLiteral("Write/Replace Programs: ");
        question = Declaration_Module::FormatPrg(bank, program) + QStringLiteral(" . . . ")
            + Declaration_Module::FormatPrg(bank, last) + QStringLiteral(" in the Bank?");
    }
    // The programs go into the bank whose slot the paste was chosen on.
    NewLibrary_Module::EXE_PasteToProgramBank(program, last, title, question, int(bank));
    NewLibrary_Module::UpdateProgramBanks(int(bank));
}

void Library_Class::copy_Add_ProgramsFromSnap(const QList<qint64> &snapshotRows)
{
    // Always starts a new buffer, unlike the copy_Add methods that take a reset flag.
    COPY_COUNT = 0;
    for (qint64 row : snapshotRows) {
        // A row must be below both the snapshot count and the list's size; other rows are skipped.
        if (row >= 0 && row < session().snapshots.SnapPrgCount && row < qint64(session().snapshots.SnapPrg.size()))
            copy_Add_OneProgram(session().snapshots.SnapPrg[size_t(row)], false);
    }
}

void Library_Class::copy_PasteToSnaps()
{
    // AddSnapShot copies each program, and nothing it calls changes the buffer.
    for (qint64 i = 0; i < COPY_COUNT && i < qint64(COPY.size()); ++i)
        QSnapShots::AddSnapShot(COPY[size_t(i)]);
}

QString Library_Class::Copy_RangeString(bool full) const
{
    // Three programs A, B and C give "A ... C", two give "A and B", and full false gives "A"
    // alone.
    const qint64 n = qMin(COPY_COUNT, qint64(COPY.size()));
    if (n <= 0)
        return QString();
    const QString first = COPY[0].trimName();
    if (!full || n == 1)
        return first;
    if (n == 2)
        return first + QStringLiteral(" and ") + COPY[1].trimName();
    return first + QStringLiteral(" ... ") + COPY[size_t(n - 1)].trimName();
}

void Library_Class::drag_Add_Programs(const QList<const V2_program *> &programs, bool reset)
{
    if (reset)
        DRAG_COUNT = 0;
    for (const V2_program *program : programs) {
        if (program)
            addTo(DRAG, DRAG_COUNT, *program);
    }
}

void Library_Class::drag_Add_Program(const V2_program &program, bool reset)
{
    if (reset)
        DRAG_COUNT = 0;
    addTo(DRAG, DRAG_COUNT, program);
}

void Library_Class::drag_ToLib(qint64 category)
{
    for (qint64 i = 0; i < DRAG_COUNT && i < qint64(DRAG.size()); ++i) {
        V2_program &program = DRAG[size_t(i)];
        // A negative category files each program under its own category byte.
        const qint64 target = category < 0 ? program.Cat() : category;
        AddItem(program.image(), target);
    }
    // The count is reset so the same drag is not added twice.
    DRAG_COUNT = 0;
}

void Library_Class::drag_ToTopOffsptring()
{
    for (qint64 i = 0; i < DRAG_COUNT && i < qint64(DRAG.size()); ++i) {
        DragTargets::AddToTopOf(DRAG[size_t(i)]);
    }
    // The count is reset once every buffered program has been handed on.
    DRAG_COUNT = 0;
}

// --- What the library list's rows show -------------------------------------------------------

int Library_Class::recordByte(qint64 category, qint64 index, int byte) const
{
    // Gives -1 for a missing record. byte must be an offset within a record.
    const qsizetype at = recordOffset(category, index);
    if (at < 0)
        return -1;
    return static_cast<unsigned char>(DATAS[size_t(category)].at(at + byte));
}

QByteArray Library_Class::get_Name_2(qint64 category, qint64 index) const
{
    const qsizetype at = recordOffset(category, index);
    if (at < 0)
        return QByteArray();
    // Reads the second name field and applies the same below-20 filter as get_Name.
    QByteArray name(DATAS[size_t(category)].constData() + at + NameB, ProgramLayout::NameLength);
    for (char &c : name) {
        if (static_cast<unsigned char>(c) < 20)
            c = ' ';
    }
    return name;
}

QString Library_Class::get_BPM(qint64 category, qint64 index) const
{
    const int value = recordByte(category, index, TempoByte);
    // A missing record gives an empty string rather than a number.
    return value < 0 ? QString() : QString::number(value);
}

bool Library_Class::getPar_Arp(qint64 category, qint64 index) const
{
    // A missing record gives -1 and therefore false.
    return recordByte(category, index, ArpByte) > 0;
}

bool Library_Class::getPar_Uni(qint64 category, qint64 index) const
{
    return recordByte(category, index, UnisonByte) > 0;
}

QString Library_Class::getPar_FXA(qint64 category, qint64 index) const
{
    const int value = recordByte(category, index, EffectByte);
    // The effect byte's value is turned into its short text; a missing record gives an empty
    // string.
    return value < 0 ? QString() : Ver_2_Module::ValDes_small_FX(value);
}

QString Library_Class::categoryText(qint64 category, qint64 index) const
{
    const qint64 byte = get_Cat(category, index);
    // The category byte picks the label, and a byte at or above Categories gives an empty string.
    // A missing record reads as category 0 and shows that category's label.
    return byte < Categories ? Cat_Label[size_t(byte)] : QString();
}
