/*
 * Builds Ver2 program dumps and sends them, either into a bank slot of the instrument or into its
 * edit buffer. The two Format functions check the slot and the image size, then leave the bytes to
 * Ver2Sysex. Every send goes through Send_Built, which first stores the message in the shared
 * MIDIOutXBuffer, so later code can read back the last message built. Send_Write_Program also
 * updates the editor's bank store, and Send_Edit_Program can update the editor's edit buffer.
 */
#include "core/midi/ZZZZZ_ProgramSend.h"

#include "core/app/Declaration_Module.h"
#include "core/app/NewLibrary_Module.h"
#include "core/midi/AfterMidiEvent.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/Ver2Sysex.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"
#include "core/model/newUpdateModule.h"

#include <QString>

namespace ZZZZZ {

namespace {

// Both ranges are half-open: bank 0 and program 0 pass, while Banks and ProgramsPerBank themselves
// fail.
bool validSlot(int bank, int programNumber)
{
    return bank >= 0 && bank < ProgramLayout::Banks && programNumber >= 0
        && programNumber < ProgramLayout::ProgramsPerBank;
}

// ZUZ_Zip::PackData packs an image of any other length to nothing, so the builders and senders all
// check this first.
bool wholeImage(const V2_program &program)
{
    return program.image().size() == ProgramLayout::ImageSize;
}

} // namespace

bool Send_Built(const QByteArray &message)
{
    // The buffer is written before the send, so it holds the message even when the send fails.
    Declaration_Module::MIDIOutXBuffer() = message;
    return MIDI_Module::Send_sysex(message);
}

QString damagedProgramText(int imageSize)
{
    // %1 takes the actual size, e.g. "(2047 bytes instead of 2048)".
    return QStringLiteral("The program was not sent: its data is damaged (%1 bytes instead of 2048).")
        .arg(imageSize);
}

QByteArray Format_V2_program(const V2_program &program, int bank, int programNumber)
{
    // On either failure the result is an empty array, never a partial dump.
    if (!validSlot(bank, programNumber) || !wholeImage(program))
        return QByteArray();
    return Ver2Sysex::programDump(bank, programNumber, program.image());
}

QByteArray Format_V2_program_Edit(const V2_program &program)
{
    if (!wholeImage(program))
        return QByteArray();
    return Ver2Sysex::editBufferDump(program.image());
}

void PUSHpr(const V2_program &program, int bank, int programNumber)
{
    if (!validSlot(bank, programNumber))
        return;
    V2_program fresh;
    fresh.CopyFrom(program);
    // Assigning a new object leaves no reference to the old image behind in the store.
    Declaration_Module::V2_PROG()[bank][programNumber] = std::move(fresh);
}

void Send_Write_Program(const V2_program &program, int bank, int programNumber, bool refresh)
{
    if (!validSlot(bank, programNumber))
        return;
    // This check comes before the undo reset, so a refused program leaves the undo store and the
    // bank store as they were.
    if (!wholeImage(program)) {
        ZUZ_MIDI_Module::tellUser(damagedProgramText(int(program.image().size())), QStringLiteral("damaged program"));
        return;
    }
    newUpdateModule::UNDO_PARAM().ResetTotal();
    // Both checks have already passed, so the empty result of Format_V2_program cannot come back
    // here.
    const QByteArray dump = Format_V2_program(program, bank, programNumber);
    PUSHpr(program, bank, programNumber);
    // Only the lists of the given bank are redrawn.
    if (refresh)
        NewLibrary_Module::UpdateProgramBanks(bank);
    // The editor's slot keeps the program; the user learns that the instrument's slot did not.
    if (!Send_Built(dump))
        ZUZ_MIDI_Module::tellUser(MIDI_Module::failedSendText(QStringLiteral("The program")));
}

bool Send_Edit_Program(const V2_program &program, bool show)
{
    if (!wholeImage(program)) {
        ZUZ_MIDI_Module::tellUser(damagedProgramText(int(program.image().size())), QStringLiteral("damaged program"));
        return false;
    }
    const QByteArray dump = Format_V2_program_Edit(program);
    if (show) {
        Declaration_Module::EVL_EDIT().CopyFrom(program);
        Declaration_Module::EVL_EDIT().Display_Sound();
    }
    // Without an output the senders drop the bytes quietly: that is no send.
    const bool hasOutput = MIDI_Module::output() != nullptr;
    if (!Send_Built(dump)) {
        ZUZ_MIDI_Module::tellUser(MIDI_Module::failedSendText(QStringLiteral("The program")));
        return false;
    }
    // A send that left with no output open still gives false, but the user gets no message for it.
    return hasOutput;
}

} // namespace ZZZZZ
