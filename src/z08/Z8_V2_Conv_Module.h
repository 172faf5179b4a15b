#pragma once

#include <QList>

// Moving Zarezev '08 programs into a Ver2 user bank: each chosen '08 program is converted in
// place into the slot's program, stored, and written to the instrument.
namespace Z8_V2_Conv_Module {

// The importer window's move: the '08 programs of the selected rows of its '08 list, in list
// order, into consecutive slots of the bank from the Ver2 list's selected row on (slot 0 when
// none is), never past slot 127. Asks once; on OK every slot is converted in place (not
// initialised first) with the four flags of Z8_Conversion::Convert_Zarezev_08, stored at once and
// its program dump queued; then the importer's Ver2 list is redrawn. Nothing without a
// selected '08 row or an open window.
void MoveFromZ8ToV2Bank(int bank, bool keepEffectsA, bool copyGatedA, bool keepEffectsB, bool copyGatedB);

// The move itself: '08 program numbers (1-128) into bank slots from firstSlot on.
void moveNumbers(int bank, const QList<int> &numbers, int firstSlot, bool keepEffectsA, bool copyGatedA,
                 bool keepEffectsB, bool copyGatedB);

// The dumps of a move leave one at a time: the first at once, each next one a program-write
// spooler interval after the one before. True while some wait.
bool isSending();
int waitingDumps();

} // namespace Z8_V2_Conv_Module
