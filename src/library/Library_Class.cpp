/*
 * Holds the program library's copy buffer, its category labels and the records of each category.
 * The copy functions fill COPY from one program, the edit buffer or a set of snapshots, and
 * COPY_COUNT marks how many leading entries count. The paste functions read those entries back out
 * to the edit buffer, a range of bank slots or new snapshots. The record accessors index m_records
 * by category, then item, and return null or empty results instead of failing for a position that
 * holds no record. get_Name and set_Name read and write the name bytes inside a stored record.
 */
#include "library/Library_Class.h"

#include "app/core/Declaration_Module.h"
#include "app/core/NewLibrary_Module.h"
#include "editor/EditX.h"
#include "files/QSnapShots.h"
#include "library/NewLibrary_Module.h"
#include "midi/Program_Module.h"
#include "midi/SingleShotTimer.h"
#include "midi/ZUZ_MIDI_Module_Requests.h"
#include "midi/ZZZZZ_ProgramSend.h"
#include "model/ProgramNames.h"

Library_Class::Library_Class()
{
    // Every slot takes Default_Category's name for its index, so each label starts filled.
    for (size_t c = 0; c < Cat_Label.size(); ++c)
        Cat_Label[c] = NewLibrary_Module::Default_Category(qint64(c));
}

void Library_Class::copy_Add_OneProgram(const V2_program &program, bool reset)
{
    // Only the count is reset. Older entries past it stay in COPY, are no longer read, and are
    // overwritten as new copies arrive.
    if (reset)
        COPY_COUNT = 0;
    // Copy first: the source may itself be a buffered program that growing the buffer moves.
    V2_program copy;
    copy.CopyFrom(program);
    // COPY only grows, by one slot when the count has reached its size; otherwise the stale slot
    // at COPY_COUNT is reused. Example: COPY held 3 programs, then a reset and one add gives count
    // 1, with slot 0 reused and slots 1 and 2 unread.
    if (COPY.size() <= size_t(COPY_COUNT))
        COPY.resize(size_t(COPY_COUNT) + 1);
    COPY[size_t(COPY_COUNT)] = std::move(copy);
    ++COPY_COUNT;
}

void Library_Class::copy_Add_EditProgram()
{
    // With reset true, the buffer then holds the edit buffer alone.
    copy_Add_OneProgram(Declaration_Module::EVL_EDIT, true);
    // The flag is raised before the request goes out, so it is already set when a reply can come
    // back.
    NewLibrary_Module::Expected_PROG_Copy = true;
    ZUZ_MIDI_Module::Dump_Request(ZUZ_MIDI_Module::RequestEditBuffer, 0, 0);
    // With no main window there is no wait timer; the request is still sent.
    if (EditX *main = EditX::existing())
        main->TimerExpectCopy().start(1000);
}

void Library_Class::copy_PasteToEdit()
{
    // Both the count and the vector are checked, since both are public fields and may disagree.
    if (COPY_COUNT < 1 || COPY.empty())
        return;
    ZZZZZ::Send_Edit_Program(COPY[0], true);
}

void Library_Class::copy_PasteToBank(qint64 bank, qint64 program)
{
    // The usable count is the smaller of COPY_COUNT and COPY's size.
    const qint64 count = qMin(COPY_COUNT, qint64(COPY.size()));
    if (program < 0 || count <= 0)
        return;
    // The range stops at slot 127. Example: program 120 with 10 buffered gives last 127, so only
    // the first 8 programs fit.
    const qint64 last = qMin(program + count - 1, qint64(127));
    QString title;
    QString question;
    if (last == program) {
        QString name;
        // The range check keeps the V2_PROG indexing in bounds; outside it the question shows no
        // name.
        if (bank >= 0 && bank <= 7 && program <= 127)
            name = Declaration_Module::V2_PROG[size_t(bank)][size_t(program)].trimName();
        title = QStringLiteral("Write/Replace Program: ");
        question = Declaration_Module::FormatPrg(bank, program) + QStringLiteral(": ") + name
            + QStringLiteral(" in the Bank?");
    } else {
        // For several slots, the question shows only the first and last slot.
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
    // The buffer is emptied even when no row is valid, leaving it at count 0.
    COPY_COUNT = 0;
    for (qint64 row : snapshotRows) {
        // A row must be below both SnapPrgCount and the size of SnapPrg.
        if (row >= 0 && row < QSnapShots::SnapPrgCount && row < qint64(QSnapShots::SnapPrg.size()))
            copy_Add_OneProgram(QSnapShots::SnapPrg[size_t(row)], false);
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
    // The same smaller-of-the-two count as the paste uses.
    const qint64 n = qMin(COPY_COUNT, qint64(COPY.size()));
    if (n <= 0)
        return QString();
    const QString first = COPY[0].trimName();
    if (!full || n == 1)
        return first;
    if (n == 2)
        return first + QStringLiteral(" and ") + COPY[1].trimName();
    // Example: five buffered programs A to E give "A ... E"; two give "A and B".
    return first + QStringLiteral(" ... ") + COPY[size_t(n - 1)].trimName();
}

QByteArray *Library_Class::record(qint64 category, qint64 item)
{
    // Null for any category or item that is out of range; get_Name and set_Name treat null as "no
    // record".
    if (category < 0 || category >= qint64(m_records.size()) || item < 0)
        return nullptr;
    auto &records = m_records[size_t(category)];
    if (item >= qint64(records.size()))
        return nullptr;
    return &records[size_t(item)];
}

qint64 Library_Class::ItemCount(qint64 category) const
{
    if (category < 0 || category >= qint64(m_records.size()))
        return 0;
    return qint64(m_records[size_t(category)].size());
}

void Library_Class::addItem(qint64 category, const QByteArray &record)
{
    if (category < 0 || category >= qint64(m_records.size()))
        return;
    // The record is built from the raw bytes, so the stored record is a deep copy that shares no
    // data with the caller's array.
    m_records[size_t(category)].push_back(QByteArray(record.constData(), record.size()));
}

QByteArray Library_Class::getItem(qint64 index, qint64 category) const
{
    if (category < 0 || category >= qint64(m_records.size()) || index < 0)
        return QByteArray();
    const auto &records = m_records[size_t(category)];
    if (index >= qint64(records.size()))
        return QByteArray();
    const QByteArray &item = records[size_t(index)];
    // A deep copy as well, so changes by the caller never reach the stored record.
    return QByteArray(item.constData(), item.size());
}

QByteArray Library_Class::get_Name(qint64 category, qint64 item)
{
    QByteArray *data = record(category, item);
    constexpr int Start = ProgramLayout::NameA;
    constexpr int Length = ProgramLayout::NameLength;
    // A record too short to reach the end of the name gives an empty result.
    if (!data || data->size() < Start + Length)
        return QByteArray();
    // This changes the stored record itself: name bytes below 20 become blanks for good, which is
    // why the method is not const.
    for (int k = Start; k < Start + Length; ++k) {
        if (static_cast<unsigned char>(data->at(k)) < 20)
            (*data)[k] = ' ';
    }
    return data->mid(Start, Length);
}

void Library_Class::set_Name(qint64 category, qint64 item, const QString &text)
{
    QByteArray *data = record(category, item);
    constexpr int Start = ProgramLayout::NameA;
    if (!data || data->size() < Start + ProgramLayout::NameLength)
        return;
    // Exactly NameLength bytes from NameA are replaced by fitName's result; the record keeps its
    // size only if that result is NameLength bytes long.
    data->replace(Start, ProgramLayout::NameLength, ProgramNames::fitName(text.toUtf8()));
}
