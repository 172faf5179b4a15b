/*
 * Reads selection state and cell text from any item view, and builds range names from the program
 * store. Get_ProgramRange walks the rows under the view's root and keeps the selected ones, as row
 * indexes or as numbers parsed by leadingNumber. String_ProgramRange clamps both ends to the
 * layout's bank and program bounds before looking up names.
 */
#include "controls/PROG_Lib_Module.h"

#include "core/app/Declaration_Module.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

#include <cmath>

namespace PROG_Lib_Module {

namespace {

bool hasSelectedRow(const QAbstractItemView &list)
{
    const QAbstractItemModel *model = list.model();
    const QItemSelectionModel *selection = list.selectionModel();
    // Checks that both models exist, because isSelectedRow uses the selection model without a
    // test.
    return model && selection && model->rowCount() > 0 && selection->hasSelection();
}

bool isSelectedRow(const QAbstractItemView &list, int row)
{
    return list.selectionModel()->isRowSelected(row, list.rootIndex());
}

QString entry(int bank, int program)
{
    return Declaration_Module::FormatPrg(bank, program) + QStringLiteral("  ")
        + Declaration_Module::V2_PROG()[size_t(bank)][size_t(program)].trimName();
}

} // namespace

double leadingNumber(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Leading white space is skipped and is not part of the parsed number.
    while (i < n && text.at(i).isSpace())
        ++i;
    const qsizetype start = i;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    bool digits = false;
    // Only ASCII digits count; any other digit stops the scan.
    while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 128) {
        ++i;
        digits = true;
    }
    // A single point may follow, with its fraction digits: "5." gets its digits from the integer
    // part, ".5" from the fraction.
    if (i < n && text.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 128) {
            ++i;
            digits = true;
        }
    }
    // A sign or point alone, such as "-" or ".", has no digits and gives 0.
    if (!digits)
        return 0.0;
    bool ok = false;
    // Only the scanned prefix is converted, so " 12.5kHz" reads "12.5".
    const double value = text.mid(start, i - start).toDouble(&ok);
    return ok ? value : 0.0;
}

QList<int> Get_ProgramRange(const QAbstractItemView &list, int column)
{
    QList<int> result;
    if (!hasSelectedRow(list))
        return result;
    const QAbstractItemModel *model = list.model();
    // Counts rows under the view's root index, the same parent that isSelectedRow tests.
    const int rows = model->rowCount(list.rootIndex());
    for (int row = 0; row < rows; ++row) {
        if (!isSelectedRow(list, row))
            continue;
        if (column < 0) {
            result.append(row);
            continue;
        }
        const QModelIndex cell = model->index(row, column, list.rootIndex());
        const double value = leadingNumber(cell.isValid() ? cell.data(Qt::DisplayRole).toString() : QString());
        // Cut toward zero: "-3.7" gives -3 and "3.7" gives 3.
        result.append(int(std::trunc(value)));
    }
    return result;
}

QString String_ProgramRange(int firstBank, int firstProgram, int lastBank, int lastProgram)
{
    // Out-of-range ends are pulled to the nearest valid bank or program before any lookup.
    const auto bank = [](int b) { return qBound(0, b, ProgramLayout::Banks - 1); };
    const auto program = [](int p) { return qBound(0, p, ProgramLayout::ProgramsPerBank - 1); };
    firstBank = bank(firstBank);
    lastBank = bank(lastBank);
    firstProgram = program(firstProgram);
    lastProgram = program(lastProgram);
    const QString first = entry(firstBank, firstProgram);
    // Compared after clamping, so two ends past the last bank name the same slot and give one
    // untrimmed entry.
    if (firstBank == lastBank && firstProgram == lastProgram)
        return first;
    const QString last = entry(lastBank, lastProgram);
    // Only the program numbers are compared, so bank 0 program 5 to bank 3 program 6 also reads
    // "and".
    if (lastProgram == firstProgram + 1)
        return first.trimmed() + QStringLiteral(" and ") + last.trimmed();
    return first.trimmed() + QStringLiteral("... to ") + last.trimmed();
}

} // namespace PROG_Lib_Module
