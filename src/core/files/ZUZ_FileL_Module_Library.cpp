#include "core/files/ZUZ_FileL_Module_Library.h"

#include "core/files/ZZZZZ_Files.h"
#include "core/model/ProgramLayout.h"

#include <QFile>
#include <QFileInfo>

namespace ZUZ_FileL_Module {

QString Library_File_Name()
{
    return QStringLiteral("zarezevver2lib.ini");
}

QByteArray CategoryHeader(int category)
{
    return QByteArrayLiteral("CATEGORY") + QByteArray::number(category).rightJustified(2, '0');
}

qsizetype LibraryFileLayout::recordCount() const
{
    return framed() ? records.length / ProgramLayout::ImageSize : 0;
}

bool LibraryFileLayout::partialRecord() const
{
    return framed() && records.length % ProgramLayout::ImageSize != 0;
}

namespace {

// The category section behind the end tag, which ends before `tail`: names are looked for only
// behind the records, so a record's bytes cannot pose as one.
QByteArray categorySection(const QByteArray &text, qsizetype tail)
{
    const QByteArray first = CategoryHeader(0);
    const QByteArray last = CategoryHeader(29);
    const qsizetype s = text.indexOf(first, tail);
    if (s < 0)
        return QByteArray();
    // The end header counts from the fifth byte of the section on.
    const qsizetype e = text.indexOf(last, tail + 4);
    const qsizetype from = s + first.size();
    if (e < from)
        return QByteArray();
    QByteArray section = text.mid(from, e - from);
    if (section.size() > 100)
        section.prepend(first);
    return section;
}

// Reads `length` bytes at `offset` into `into` (its size set to what was read); false when the
// file gave fewer.
bool readAt(QFile &file, qint64 offset, qint64 length, QByteArray &into)
{
    into.resize(qsizetype(length));
    if (!file.seek(offset))
        return false;
    const qint64 got = file.read(into.data(), length);
    return got == length;
}

} // namespace

LibraryFileLayout LibraryLayout(const QByteArray &text)
{
    LibraryFileLayout layout;
    layout.records = ProgramListPayloadSpan(text);
    if (!layout.framed()) {
        // A file cut short still holds the records that were written whole before the cut.
        const qsizetype s = text.indexOf(LibrStart);
        if (s >= 0 && text.indexOf(LibrEnd, s + MarkerBytes) < 0) {
            layout.records.offset = s + MarkerBytes;
            layout.records.length = text.size() - layout.records.offset;
            layout.truncated = true;
        }
        return layout;
    }
    layout.catData = categorySection(text, layout.records.offset + layout.records.length + MarkerBytes);
    return layout;
}

QString LibraryCategoryName(const QByteArray &catData, int category)
{
    const qsizetype b = catData.indexOf(CategoryHeader(category));
    const qsizetype c = catData.indexOf(CategoryHeader(category + 1));
    if (b < 0 || c < 0 || c - b - CategoryHeaderBytes <= 0)
        return QString();
    return QString::fromUtf8(catData.mid(b + CategoryHeaderBytes, c - b - CategoryHeaderBytes));
}

qsizetype LibraryAddRecords(const QByteArray &text, const LibraryFileLayout &layout,
                            std::array<QByteArray, LibraryCategories> &blocks, bool *badCategory)
{
    constexpr qsizetype Record = ProgramLayout::ImageSize;
    constexpr qsizetype CategoryByte = ProgramLayout::CategoryByte;
    if (badCategory)
        *badCategory = false;
    const qsizetype count = layout.recordCount();
    if (count <= 0)
        return 0;
    const char *records = text.constData() + layout.records.offset;
    const auto categoryOf = [records](qsizetype k) {
        const int c = static_cast<unsigned char>(records[k * Record + CategoryByte]);
        return c >= LibraryFirstBadCategory ? -1 : c;
    };
    std::array<qsizetype, LibraryCategories> adding{};
    for (qsizetype k = 0; k < count; ++k) {
        const int c = categoryOf(k);
        ++adding[size_t(c < 0 ? 0 : c)];
    }
    for (int c = 0; c < LibraryCategories; ++c) {
        if (adding[size_t(c)] > 0)
            blocks[size_t(c)].reserve(blocks[size_t(c)].size() + adding[size_t(c)] * Record);
    }
    for (qsizetype k = 0; k < count; ++k) {
        int c = categoryOf(k);
        if (c < 0) {
            c = 0;
            if (badCategory)
                *badCategory = true;
        }
        QByteArray &block = blocks[size_t(c)];
        const qsizetype at = block.size();
        block.append(records + k * Record, Record);
        block[at + CategoryByte] = char(c);
    }
    return count;
}

std::optional<LibraryFileRead> LibraryReadInto(const QString &path, qint64 most,
                                               std::array<QByteArray, LibraryCategories> &blocks,
                                               const std::atomic<bool> *stop)
{
    constexpr qint64 Record = ProgramLayout::ImageSize;
    constexpr qint64 CategoryByte = ProgramLayout::CategoryByte;
    // The start tag is looked for in the head, the end tag and the names in the tail.
    constexpr qint64 HeadBytes = 64 * 1024;
    constexpr qint64 TailBytes = 64 * 1024;
    // Records taken per read: a slice that stays in the processor's cache while it is filed.
    constexpr qint64 SliceRecords = 256;

    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || !info.isFile())
        return std::nullopt;
    const qint64 size = info.size();
    if (size < LibraryStreamFromBytes || size > most)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.isSequential())
        return std::nullopt;

    LibraryFileRead read;
    QByteArray head;
    if (!readAt(file, 0, HeadBytes, head)) {
        read.failed = true;
        return read;
    }
    const qsizetype start = head.indexOf(LibrStart);
    if (start < 0)
        return std::nullopt;
    const qint64 first = start + MarkerBytes;
    // The frame's end: the last record boundary that holds the end tag, as the whole-file
    // reader finds it, when it lies in the tail.
    const qint64 tailStart = qMax(first, size - TailBytes);
    QByteArray tail;
    if (!readAt(file, tailStart, size - tailStart, tail)) {
        read.failed = true;
        return read;
    }
    const qint64 last = first + (size - MarkerBytes - first) / Record * Record;
    qint64 end = -1;
    for (qint64 at = last; at >= tailStart; at -= Record) {
        if (QByteArrayView(tail).sliced(qsizetype(at - tailStart), MarkerBytes) == LibrEnd) {
            end = at;
            break;
        }
    }
    if (end < 0)
        return std::nullopt;
    read.layout.records.offset = qsizetype(first);
    read.layout.records.length = qsizetype(end - first);
    read.layout.records.whole = start == 0 && end + MarkerBytes == size;
    read.layout.catData = categorySection(tail, qsizetype(end + MarkerBytes - tailStart));

    // The records, a slice at a time, each into its category's block. Should the file fail or
    // change meanwhile, the blocks go back to what they held.
    std::array<qsizetype, LibraryCategories> before{};
    for (int c = 0; c < LibraryCategories; ++c)
        before[size_t(c)] = blocks[size_t(c)].size();
    const auto undo = [&](bool stopped = false) {
        for (int c = 0; c < LibraryCategories; ++c)
            blocks[size_t(c)].truncate(before[size_t(c)]);
        read = LibraryFileRead();
        read.failed = !stopped;
        read.stopped = stopped;
        return read;
    };
    const qint64 count = read.layout.recordCount();
    QByteArray slice;
    for (qint64 k = 0; k < count; k += SliceRecords) {
        if (stop && stop->load(std::memory_order_relaxed))
            return undo(true);
        const qint64 n = qMin(SliceRecords, count - k);
        if (!readAt(file, first + k * Record, n * Record, slice))
            return undo();
        const char *records = slice.constData();
        for (qint64 i = 0; i < n; ++i) {
            const char *record = records + i * Record;
            int c = static_cast<unsigned char>(record[CategoryByte]);
            if (c >= LibraryFirstBadCategory) {
                c = 0;
                read.badCategory = true;
            }
            QByteArray &block = blocks[size_t(c)];
            const qsizetype at = block.size();
            block.append(record, Record);
            block[at + CategoryByte] = char(c);
        }
    }
    // A file that changed size since it was looked at is not taken.
    if (file.size() != size)
        return undo();
    read.added = qsizetype(count);
    return read;
}

LibraryFileContent LibraryReadFile(const QString &path, qint64 most, std::array<QByteArray, LibraryCategories> &blocks,
                                   const std::atomic<bool> *stop)
{
    LibraryFileContent content;
    if (auto read = LibraryReadInto(path, most, blocks, stop)) {
        content.read = *read;
        return content;
    }
    bool failed = false;
    const QByteArray text = ZZZZZ::Open_File(path, &failed, most);
    content.read.failed = failed;
    if (failed)
        return content;
    // A file this short holds neither a record nor a category section.
    if (text.size() <= 99) {
        content.empty = true;
        return content;
    }
    content.read.layout = LibraryLayout(text);
    content.read.added = LibraryAddRecords(text, content.read.layout, blocks, &content.read.badCategory);
    return content;
}

bool LibraryWrite(const QString &path, const std::array<QByteArray, LibraryCategories> &blocks,
                  const QByteArray &section, QString *why)
{
    QList<QByteArrayView> parts{LibrStart};
    for (const QByteArray &block : blocks)
        parts << block;
    parts << LibrEnd << section;
    return ZZZZZ::Save_Parts(path, parts, why);
}

} // namespace ZUZ_FileL_Module
