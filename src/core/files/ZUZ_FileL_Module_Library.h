#pragma once

#include "core/files/ZUZ_FileL_Module_Frames.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>
#include <atomic>
#include <optional>

// The program library's file: a program-list frame of every record, categories 0 to 30 one
// after the other (each record's byte 234 names its category), then the category section
// "CATEGORY00" + name 0, "CATEGORY01" + name 1, ... "CATEGORY30" + name 30, without lengths or
// terminators. The autosave "zarezevver2lib.ini" in the application folder has the same form.
namespace ZUZ_FileL_Module {

inline constexpr int LibraryCategories = 31;
// A record's category byte names no category at this value or above.
inline constexpr int LibraryFirstBadCategory = LibraryCategories;
inline constexpr qsizetype CategoryHeaderBytes = 10;

// The library may grow far beyond the other data files: it is read when it holds at most this
// many bytes (some 260,000 programs).
inline constexpr qint64 LibraryMaxReadBytes = qint64(512) * 1024 * 1024;

QString Library_File_Name(); // "zarezevver2lib.ini"

// "CATEGORY" and the category as two digits: "CATEGORY00" ... "CATEGORY30".
QByteArray CategoryHeader(int category);

// What a library file holds, found without copying its records.
struct LibraryFileLayout
{
    // The records' bytes: offset -1 when the text holds no frame.
    ProgramListSpan records;
    // The category section as the reader takes names from it: the bytes behind the frame's
    // end from the first "CATEGORY00" to the first "CATEGORY29" (that header put back in
    // front), or empty when there is no such section.
    QByteArray catData;
    // The file ends before the end tag (cut short): the records are the whole ones behind the
    // start tag.
    bool truncated = false;

    bool framed() const { return records.offset >= 0; }
    qsizetype recordCount() const;
    // True when the frame's bytes are not whole records.
    bool partialRecord() const;
};
LibraryFileLayout LibraryLayout(const QByteArray &text);

// The name of the category in a category section (LibraryFileLayout::catData): the bytes
// between its header and the next category's header, as UTF-8. Empty when either header is
// missing or nothing lies between them; the caller then uses the category's default name.
QString LibraryCategoryName(const QByteArray &catData, int category);

// Appends the file's whole records to the blocks of their categories (each block grows once),
// a record whose category byte is 31 or more going to category 0 with its byte set to 0.
// Returns the number of records added; `badCategory` (when given) tells whether such a byte
// was met.
qsizetype LibraryAddRecords(const QByteArray &text, const LibraryFileLayout &layout,
                            std::array<QByteArray, LibraryCategories> &blocks, bool *badCategory = nullptr);

// A large library file read straight into the blocks, a slice of records at a time, so the
// file is read once and never held whole beside the blocks. The result is what
// LibraryLayout and LibraryAddRecords give on the whole file's bytes.
struct LibraryFileRead
{
    // The file could not be read, or changed while it was read: the blocks are as they were.
    bool failed = false;
    // The read was called off (the `stop` flag was raised): the blocks are as they were.
    bool stopped = false;
    LibraryFileLayout layout;
    qsizetype added = 0;
    bool badCategory = false;
};
// Files smaller than this are read whole; the slices pay off above it.
inline constexpr qint64 LibraryStreamFromBytes = qint64(8) * 1024 * 1024;
// Nothing (the caller reads the file whole) when the file is missing, smaller than
// LibraryStreamFromBytes, larger than `most`, or not of the usual form: the start tag in its
// first slice and the end tag, followed by the category section, in its last. A raised `stop`
// calls the read off between two slices.
std::optional<LibraryFileRead> LibraryReadInto(const QString &path, qint64 most,
                                               std::array<QByteArray, LibraryCategories> &blocks,
                                               const std::atomic<bool> *stop = nullptr);

// The library file at the path read into the blocks: a large one a slice at a time
// (LibraryReadInto), any other whole. `empty` is set when the file is missing or too short to
// hold a record or a category section; nothing is added then.
struct LibraryFileContent
{
    LibraryFileRead read;
    bool empty = false;
};
LibraryFileContent LibraryReadFile(const QString &path, qint64 most, std::array<QByteArray, LibraryCategories> &blocks,
                                   const std::atomic<bool> *stop = nullptr);

// Writes the library file of the blocks (categories 0 to 30 in the frame) and the category
// section through a QSaveFile, each block straight from the store: the file is replaced whole or
// not at all. False with the reason in *why.
bool LibraryWrite(const QString &path, const std::array<QByteArray, LibraryCategories> &blocks,
                  const QByteArray &section, QString *why);

} // namespace ZUZ_FileL_Module
