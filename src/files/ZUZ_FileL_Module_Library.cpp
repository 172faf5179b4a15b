/*
 * Finds the parts of a library file and sorts its program records into blocks, one per category.
 * LibraryLayout finds the record span between the start and end markers (or, when there is no end
 * marker, up to the end of the file), along with the category name section behind it.
 * LibraryCategoryName reads one name from that section, and LibraryAddRecords appends each whole
 * record to the block of its category.
 */
#include "files/ZUZ_FileL_Module_Library.h"

#include "model/ProgramLayout.h"

namespace ZUZ_FileL_Module {

QString Library_File_Name()
{
    return QStringLiteral("zarezevver2lib.ini");
}

QByteArray CategoryHeader(int category)
{
    // Category 3 gives "CATEGORY03". Numbers of 100 or more keep all their digits, because
    // rightJustified only pads.
    return QByteArrayLiteral("CATEGORY") + QByteArray::number(category).rightJustified(2, '0');
}

qsizetype LibraryFileLayout::recordCount() const
{
    // Integer division drops a trailing partial record, which partialRecord reports instead.
    return framed() ? records.length / ProgramLayout::ImageSize : 0;
}

bool LibraryFileLayout::partialRecord() const
{
    return framed() && records.length % ProgramLayout::ImageSize != 0;
}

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
    // Names are looked for only behind the records, so a record's bytes cannot pose as one.
    const qsizetype tail = layout.records.offset + layout.records.length + MarkerBytes;
    const QByteArray first = CategoryHeader(0);
    const QByteArray last = CategoryHeader(29);
    const qsizetype s = text.indexOf(first, tail);
    if (s < 0)
        return layout;
    // The end header counts from the fifth byte of the section on.
    const qsizetype e = text.indexOf(last, tail + 4);
    const qsizetype from = s + first.size();
    if (e < from)
        return layout;
    layout.catData = text.mid(from, e - from);
    // The span ends just before the CATEGORY29 header. The CATEGORY00 header is put back in front
    // only when the span is longer than 100 bytes; otherwise catData starts without it.
    if (layout.catData.size() > 100)
        layout.catData.prepend(first);
    return layout;
}

QString LibraryCategoryName(const QByteArray &catData, int category)
{
    const qsizetype b = catData.indexOf(CategoryHeader(category));
    const qsizetype c = catData.indexOf(CategoryHeader(category + 1));
    // The name is the bytes between this category's header and the next category's header. It is
    // empty when either header is missing or nothing lies between them.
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
    // A first pass counts the records of each category, so each block needs at most one
    // reservation.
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
        // A record whose category byte is LibraryFirstBadCategory or above goes to block 0, and
        // the copy gets its category byte rewritten to 0. The text itself is left untouched.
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
    // Every whole record is counted, including the ones moved to category 0.
    return count;
}

} // namespace ZUZ_FileL_Module
