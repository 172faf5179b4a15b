/*
 * Copies chosen programs of a staging bank into a library's copy buffer. The rows are sorted and
 * duplicates dropped; rows out of range or without a full image are skipped, and the rest go over
 * in row order.
 */
#include "banks/StagingBankCopy.h"

#include "banks/BankClass.h"
#include "banks/Transmit_Support.h"
#include "core/files/Library_Class.h"
#include "core/model/ProgramLayout.h"

#include <algorithm>

namespace StagingBankCopy {

void copy_Add_ProgramsFromPstLoader(Library_Class &library, qint64 bank, const QList<qint64> &selectedRows)
{
    QList<const V2_program *> programs;
    if (bank >= 0 && bank < qint64(Transmit_Support::S5_Bank().size()) && Transmit_Support::S5_Bank()[size_t(bank)]) {
        const BankClass &staging = *Transmit_Support::S5_Bank()[size_t(bank)];
        QList<qint64> rows = selectedRows;
        // Sorting before std::unique lets it remove every duplicate, not only neighbouring ones.
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        for (qint64 row : rows) {
            if (row < 0 || row >= qint64(staging.PRG.size()))
                continue;
            const V2_program &program = staging.PRG[size_t(row)];
            if (program.image().size() == ProgramLayout::ImageSize)
                programs.append(&program);
        }
    }
    // An unknown or empty bank still calls the library, with an empty list.
    library.copy_Add_Programs(programs, true);
}

} // namespace StagingBankCopy
