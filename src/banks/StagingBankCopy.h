#pragma once

#include <QList>
#include <QtGlobal>

class Library_Class;

// The library's copy buffer filled from the Bank Loader's staging banks.
namespace StagingBankCopy {

// The copy buffer becomes copies of the staging bank's programs at the selected rows, in row
// order; rows outside 0-127 and programs that are not whole are passed over. A bank that is not
// there leaves the buffer empty.
void copy_Add_ProgramsFromPstLoader(Library_Class &library, qint64 bank, const QList<qint64> &selectedRows);

} // namespace StagingBankCopy
