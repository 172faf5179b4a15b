#pragma once

#include "model/V2_program.h"

#include <QList>
#include <QString>

#include <array>
#include <vector>

// The program library. So far it holds the category names, the copy buffer that every
// program list copies into and pastes from, and the records of each category with the
// accessors the Send and Rename windows use; the library's files, its window and the drag
// buffer join it with the library itself.
class Library_Class
{
public:
    Library_Class();

    // Names of the 31 category slots; 0 to 25 are the program categories that menus show.
    std::array<QString, 31> Cat_Label;

    // The copy buffer: programs 0 to COPY_COUNT - 1, in the order they were copied. Each is a
    // copy of its own, so later changes of the source do not reach it (nor the other way).
    std::vector<V2_program> COPY;
    qint64 COPY_COUNT = 0;

    // Adds a copy of the program; reset empties the buffer first.
    void copy_Add_OneProgram(const V2_program &program, bool reset);
    // The buffer becomes a copy of the edit buffer alone. Then the instrument's edit buffer is
    // asked for (its reply only replaces the edit buffer) and the main window's wait for it
    // starts (1000 ms).
    void copy_Add_EditProgram();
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
    // The records of a category (0-30): 2048-byte program images, read by position from 0.
    qint64 ItemCount(qint64 category) const;
    // Appends a copy of the record to the category; a category outside 0-30 takes nothing.
    void addItem(qint64 category, const QByteArray &record);
    // A copy of the record at index of the category; empty when there is no such record.
    QByteArray getItem(qint64 index, qint64 category) const;
    // The record's 20 name bytes (235-254) as stored, after name bytes below 20 were turned
    // into blanks in the record; empty when there is no such record.
    QByteArray get_Name(qint64 category, qint64 item);
    // The record's name becomes the text, stored as a program's name is (V2_program::fitName).
    // Nothing for a record that is not there.
    void set_Name(qint64 category, qint64 item, const QString &text);

    // Names the buffer's content: empty when empty; with full, the only name, "A and B", or
    // "first ... last"; without full, the first name. Names without outer blanks.
    QString Copy_RangeString(bool full) const;

private:
    QByteArray *record(qint64 category, qint64 item);

    std::array<std::vector<QByteArray>, 31> m_records;
};
