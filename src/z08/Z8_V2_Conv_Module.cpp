/*
 * Converts chosen '08 programs into consecutive slots of a Ver2 bank, stores each slot at once and
 * queues its program dump on a spool held in the session's importer. MoveFromZ8ToV2Bank reads the
 * importer window's two grids for the '08 program numbers and the first slot, then hands them to
 * moveNumbers, which asks once and then converts, stores and queues slot by slot. isSending and
 * waitingDumps only read the spool and never make it.
 */
#include "z08/Z8_V2_Conv_Module.h"

#include "app/MesQ.h"
#include "core/app/Declaration_Module.h"
#include "core/app/NewLibrary_Module.h"
#include "controls/PROG_Lib_Module.h"
#include "core/midi/ProgramSpool.h"
#include "core/midi/ZZZZZ_ProgramSend.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"
#include "core/model/newUpdateModule.h"
#include "z08/Z8_Conversion.h"
#include "z08/Z8_Export.h"
#include "z08/Z8_Module.h"
#include "z08/Z8_Module_Importer.h"

#include <QTableWidget>

namespace Z8_V2_Conv_Module {

namespace {

constexpr int LastSlot = ProgramLayout::ProgramsPerBank - 1;

// The session's spool, made on first use.
ProgramSpool &spool()
{
    // The spool lives in the importer, so queued dumps last as long as the session's importer
    // does, not just one call.
    std::shared_ptr<ProgramSpool> &held = Z8_Module::importer().spool;
    if (!held)
        held = std::make_shared<ProgramSpool>();
    return *held;
}

} // namespace

void moveNumbers(int bank, const QList<int> &numbers, int firstSlot, bool keepEffectsA, bool copyGatedA,
                 bool keepEffectsB, bool copyGatedB)
{
    // A bad bank, an empty list or a first slot outside the bank returns before asking anything.
    if (bank < 0 || bank >= ProgramLayout::Banks || numbers.isEmpty() || firstSlot < 0 || firstSlot > LastSlot)
        return;
    // For example, a first slot of 125 with five numbers gives 127, so the question names 125-127
    // and only three programs are written.
    const int lastSlot = qMin(firstSlot + int(numbers.size()) - 1, LastSlot);
    const QString question = QStringLiteral("Write/Replace Program: ") + QLatin1Char('\n')
                             + PROG_Lib_Module::String_ProgramRange(bank, firstSlot, bank, lastSlot) + QLatin1Char('\n')
                             + QStringLiteral(" in the VER2 ") + Declaration_Module::FormatBank(bank)
                             + QStringLiteral(" Bank?");
    if (ZZZZZ::MOKBox(question, true, true, false) != ZZZZZ::Answer::OK)
        return;
    newUpdateModule::UNDO_PARAM().ResetTotal();
    for (int i = 0; i < numbers.size(); ++i) {
        const int slot = firstSlot + i;
        // Numbers beyond the bank's end are dropped.
        if (slot > lastSlot)
            break;
        // Numbers are 1-based. A number outside 1-128, or a program without an image, still uses
        // up its slot: numbers {3, 0, 7} from slot 10 write slots 10 and 12 and leave slot 11
        // unchanged.
        const Z8_program *source = Z8_Module::program(numbers.at(i) - 1);
        if (!source || !source->hasImage())
            continue;
        V2_program &target = Declaration_Module::V2_PROG()[size_t(bank)][size_t(slot)];
        // The conversion writes into the existing slot program, so any parameter it does not set
        // keeps the slot's old value.
        Z8_Conversion::Convert_Zarezev_08(target, *source, keepEffectsA, copyGatedA, keepEffectsB, copyGatedB);
        // Stored at once (a slot gets a new object holding a copy); its dump waits its turn.
        const V2_program converted = target;
        ZZZZZ::PUSHpr(converted, bank, slot);
        spool().add(bank, slot);
    }
    // The library is updated once for the bank after all slots are written, not once per slot.
    NewLibrary_Module::UpdateProgramBanks(bank);
    Z8_Module::Z8_Bank_Display_V2();
}

void MoveFromZ8ToV2Bank(int bank, bool keepEffectsA, bool copyGatedA, bool keepEffectsB, bool copyGatedB)
{
    Z8_Export *window = Z8_Export::existing();
    if (!window)
        return;
    QTableWidget *z8 = window->Z8Grid();
    QTableWidget *v2 = window->V2Grid();
    if (z8->selectionModel()->selectedRows().isEmpty() || v2->rowCount() == 0)
        return;
    const QList<int> numbers = PROG_Lib_Module::Get_ProgramRange(*z8, 0);
    if (numbers.isEmpty())
        return;
    // A negative list index, as when no Ver2 row is selected, starts at slot 0.
    const int first = qMax(0, window->listIndex(v2));
    moveNumbers(bank, numbers, first, keepEffectsA, copyGatedA, keepEffectsB, copyGatedB);
}

bool isSending()
{
    // Before the first move there is no spool, so this gives false and waitingDumps gives 0,
    // without making one.
    const std::shared_ptr<ProgramSpool> &held = Z8_Module::importer().spool;
    return held && held->busy();
}

int waitingDumps()
{
    const std::shared_ptr<ProgramSpool> &held = Z8_Module::importer().spool;
    return held ? held->waiting() : 0;
}

} // namespace Z8_V2_Conv_Module
