#pragma once

#include "model/V2_program.h"

#include <QList>
#include <QString>

#include <array>
#include <vector>

// The program library. So far it holds the category names and the copy buffer that every
// program list copies into and pastes from; the records, the files and the drag buffer join
// it with the library itself.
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
    // Hands the buffer's programs, for the current bank's slots from program on (at most to
    // 127), to the program-write window with its question, then redraws the bank's lists.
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
};
