#pragma once

#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace ZUZ_FileL_Module {
struct LibraryFileLayout;
}

class QObject;

// The program library: any number of 2048-byte program images in 31 category slots (0-25 are
// the named categories that lists and menus show; 26-30 hold records but show nowhere), the
// names of the categories that the whole program shows, the library's file and autosave, and
// the program copy buffer and drag buffer. Its pictures (LibraryPictures), its category menu
// (LibraryCategoryMenu) and the fills of the copy buffer from windows (LibraryEditCopy,
// StagingBankCopy) work on it from their folders.
//
// Records enter and leave by copy, so no caller holds a reference into the store. A category
// outside 0-30 or an index outside a category changes nothing and reads as empty.
//
// The autosave file can be read on a thread of its own (startLoading) while the program starts;
// the store takes its records when the read is over. Until then the store holds only what was
// added meanwhile, and nothing writes it over the file.
class Library_Class
{
public:
    static constexpr int Categories = 31;
    static constexpr int NamedCategories = ProgramLayout::Categories;

    // 31 empty categories with the default names. The autosave file is read by PreLoad_Lib or
    // startLoading.
    Library_Class();
    // Calls off a read under way and waits for its thread.
    ~Library_Class();
    Library_Class(const Library_Class &) = delete;
    Library_Class &operator=(const Library_Class &) = delete;

    // Each category's records back to back, in the order they were added.
    std::array<QByteArray, Categories> DATAS;
    // The record length.
    const qint64 ItemSize = ProgramLayout::ImageSize;
    // Names of the 31 category slots; 26-30 are empty.
    std::array<QString, Categories> Cat_Label;
    // The category the library list shows.
    qint64 Current_Cat = 0;
    // The category section of the last file read (file_Load), as names are read from it.
    QByteArray CAT_DATA;

    // The copy buffer: programs 0 to COPY_COUNT - 1, in the order they were copied. Each is a
    // copy of its own, so later changes of the source do not reach it (nor the other way).
    std::vector<V2_program> COPY;
    qint64 COPY_COUNT = 0;
    // The drag buffer, kept the same way.
    std::vector<V2_program> DRAG;
    qint64 DRAG_COUNT = 0;

    // --- Records -------------------------------------------------------------------------
    // Appends a copy of the record to the category, with the category in the copy's byte 234.
    // The caller's record is not changed. A record that is not 2048 bytes is not taken.
    void AddItem(const QByteArray &record, qint64 category);
    // Removes the record at index; the ones behind it move up.
    void DeleteItem(qint64 index, qint64 category);
    // Removes every record whose index is among the rows (any order, repeats and indexes
    // outside the category allowed); the others keep their order.
    void DeleteItemS(const QList<qint64> &rows, qint64 category);
    // A copy of the record; empty when there is none.
    QByteArray getItem(qint64 index, qint64 category) const;
    // The record's 20 name bytes (235-254), with bytes below 20 shown as blanks; the record
    // itself is not changed. Empty when there is no such record.
    QByteArray get_Name(qint64 category, qint64 index) const;
    // The record's name becomes the text's UTF-8 bytes, cut at 20 bytes before a character
    // that would be split, padded with blanks.
    void set_Name(qint64 category, qint64 index, const QString &name);
    // Overwrites the record with the first 2048 bytes of the given one, byte 234 included.
    // A record shorter than 2048 bytes changes nothing.
    void ReplaceItem(qint64 category, qint64 index, const QByteArray &record);
    // The record's byte 234 (0-255); 0 when there is no such record.
    qint64 get_Cat(qint64 category, qint64 index) const;
    // The number of records of the category.
    qint64 getCatSize(qint64 category) const;
    // Empties the category (once a read under way is over).
    void ClearCat(qint64 category);
    // Empties every category; names stay.
    void ClearAll();
    // True when one of the categories 0-25 holds a record.
    bool hasData() const;
    // Auditions the record: the edit buffer becomes it, the editor shows it, and it goes to
    // the instrument's edit buffer. Nothing when there is no such record.
    void SEND_Item(qint64 index, qint64 category);

    // --- The library file ------------------------------------------------------------------
    // The whole library file of the store.
    QByteArray file_Collect() const;
    // The category block: header and name.
    QByteArray cat_FormatHeader(qint64 category) const;
    // The category section: the blocks of categories 0 to 30.
    QByteArray cat_getCategories() const;
    // The bytes strictly between the first start tag and the first end tag at or after the
    // fifth byte; empty when either is missing or they are out of order.
    static QByteArray GET_DATA_FROM_BLOCK(const QByteArray &start, const QByteArray &end, const QByteArray &data);

    // What file_Load found.
    struct LoadResult
    {
        qint64 added = 0;      // records added
        bool framed = false;   // the text holds a library frame
        bool damaged = false;  // a partial record, or a category byte of 31 or more
        bool namesRead = false;
    };
    // Adds the file's records behind those of their categories (a category byte of 31 or more
    // files the record under 0), and takes the names of categories 0-25 from the section behind
    // the records. True when at least one record was added.
    bool file_Load(const QByteArray &text, LoadResult *result = nullptr);
    // The result of a read whose records were added, and the names it found.
    void takeRead(const ZUZ_FileL_Module::LibraryFileLayout &layout, qsizetype count, bool badCategory,
                  LoadResult &r);
    // The name of the category in CAT_DATA, or its default name.
    QString get_CategoryName(qint64 category) const;

    // Reads the autosave file into the store. A damaged one (unreadable, no frame, a partial
    // record, a category byte of 31 or more) is kept as a backup and the user is told once;
    // its whole records are still taken. When no backup can be made the file is never written
    // over.
    void PreLoad_Lib();
    // Starts reading the autosave file on a thread of its own. The store takes the file's
    // records, as PreLoad_Lib does, when the read is over: on this thread's event loop, or at
    // finishLoading. Records added meanwhile come behind the file's in their categories, and
    // category names changed meanwhile stay. Nothing while a read is under way.
    void startLoading();
    // True from startLoading until the file's records are in the store.
    bool loading() const { return m_load != nullptr; }
    // Waits for the read under way and takes its records; then the loaded handler runs.
    // Nothing when no read is under way.
    void finishLoading();
    // Runs each time a read's records have been taken into the store.
    void setLoadedHandler(std::function<void()> handler) { m_loadedHandler = std::move(handler); }
    // True when the autosave file may not hold the store as it is: the store changed since the
    // file was read or written, the file was missing, short or damaged, or no file was read.
    bool needsSave() const;
    // Writes the whole store to the autosave file when needsSave; a failed write is reported.
    // While the file is still being read and nothing changed, the file is left as it is (the
    // read goes on); a store changed meanwhile is written once the read is over.
    [[nodiscard]] bool PreSave_Lib();
    // True while a damaged autosave file could not be kept aside.
    bool autosaveHeld() const { return m_autosaveHeld; }

    // Asks for a file and saves the library to it; true when written. "Nothing to save." when
    // the file would be shorter than 1000 bytes.
    [[nodiscard]] bool file_Save_Library_As(const QString &suggestedName);
    // Asks for a library file and adds it with file_Load; its result.
    bool file_Load_Library_As();

    // --- What the library list's rows show ---------------------------------------------------
    // The layer-B name (bytes 1259-1278) as get_Name gives layer A's.
    QByteArray get_Name_2(qint64 category, qint64 index) const;
    // Byte 130 in decimal; empty when there is no such record.
    QString get_BPM(qint64 category, qint64 index) const;
    bool getPar_Arp(qint64 category, qint64 index) const; // byte 136 above 0
    bool getPar_Uni(qint64 category, qint64 index) const; // byte 123 above 0
    // The short effect name of byte 115; empty when there is no such record.
    QString getPar_FXA(qint64 category, qint64 index) const;
    // The name of the record's own category byte; empty for a byte that names no category.
    QString categoryText(qint64 category, qint64 index) const;

    // --- Copy and drag buffers ---------------------------------------------------------------
    // Adds a copy of each program; reset empties the buffer first.
    void copy_Add_Programs(const QList<const V2_program *> &programs, bool reset);
    // Adds copies of the records at the rows of the category, in the order of the rows.
    void copy_Add_ProgramsFromLib(const QList<qint64> &rows, qint64 category, bool reset);
    // Adds a copy of the program; reset empties the buffer first.
    void copy_Add_OneProgram(const V2_program &program, bool reset);
    // The buffer's first program becomes the edit buffer, is shown and sent; nothing when the
    // buffer is empty. The undo store is not touched.
    void copy_PasteToEdit();
    // Hands the buffer's programs, for the bank's slots from program on (at most to 127), to
    // the program-write window with its question, then redraws the bank's lists.
    // Nothing when the buffer is empty or program is negative.
    void copy_PasteToBank(qint64 bank, qint64 program);
    // The buffer becomes copies of the snapshots at these indexes, in order; indexes that
    // name no snapshot are passed over.
    void copy_Add_ProgramsFromSnap(const QList<qint64> &snapshotRows);
    // Appends every buffered program as a new snapshot, in buffer order. The buffer stays.
    void copy_PasteToSnaps();

    // Names the buffer's content: empty when empty; with full, the only name, "A and B", or
    // "first ... last"; without full, the first name. Names without outer blanks.
    QString Copy_RangeString(bool full) const;

    void drag_Add_Programs(const QList<const V2_program *> &programs, bool reset);
    void drag_Add_Program(const V2_program &program, bool reset);
    // Adds every dragged program to the category (below 0: each to its own category, one
    // above 25 counting as 0), then empties the drag buffer.
    void drag_ToLib(qint64 category);
    // Hands every dragged program to the genetics view's top offspring, then empties the drag
    // buffer. Programs are dropped without a place while that view is not there.
    void drag_ToTopOffsptring();

private:
    bool validCategory(qint64 category) const { return category >= 0 && category < Categories; }
    // Where the record starts in its block, or -1.
    qsizetype recordOffset(qint64 category, qint64 index) const;
    // Byte `byte` of the record (0-255), or -1 when there is no such record.
    int recordByte(qint64 category, qint64 index, int byte) const;
    static void addTo(std::vector<V2_program> &buffer, qint64 &count, const V2_program &program);
    // The store has changed since it matched the file: records, or category names.
    bool changedSince(const std::array<QString, Categories> &labels) const;
    // The file now holds the store as it is.
    void markSaved();
    // Keeps a damaged autosave file as a backup and tells the user, or holds the file when no
    // backup can be made.
    void keepDamagedFile(const QString &path, qint64 added);

    bool m_autosaveHeld = false;
    // Set by every change of the records; cleared when the file holds the store.
    bool m_changed = false;
    // The file held the store when it was last read or written.
    bool m_fileHoldsStore = false;
    // The category names and block sizes the file holds.
    std::array<QString, Categories> m_savedLabels;
    std::array<qsizetype, Categories> m_savedSizes{};

    struct Load;
    std::unique_ptr<Load> m_load;
    // Lives on the thread that made the store; the end of a read is queued to it.
    std::unique_ptr<QObject> m_notifier;
    quint64 m_loads = 0;
    std::function<void()> m_loadedHandler;
};
