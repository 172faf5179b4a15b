#pragma once

#include <QList>
#include <QString>

class QAbstractItemView;

// Helpers of the program lists: which rows of a list are selected, and the text that names a
// range of bank slots in menus and questions.
namespace PROG_Lib_Module {

// The selected rows of the list in row order: their indexes (column below 0) or the number
// each shows in that column (the text's leading number, cut toward zero; a text that does not
// begin with a number gives 0). Empty when the list has no rows or no selected row.
QList<int> Get_ProgramRange(const QAbstractItemView &list, int column);

// The leading number of a text ("3.7 x" 3.7, "-3" -3, "" or "abc" 0), as a list cell is read.
double leadingNumber(const QString &text);

// Names the slots from (firstBank, firstProgram) to (lastBank, lastProgram): each end is the
// slot label, two blanks and the program's trimmed name. One slot gives its entry as built;
// a last program one above the first gives "first and last"; anything else "first... to last"
// (the two entries trimmed). Negative values count as 0, banks above 7 as 7, programs above
// 127 as 127; a reversed range is not reordered.
QString String_ProgramRange(int firstBank, int firstProgram, int lastBank, int lastProgram);

} // namespace PROG_Lib_Module
