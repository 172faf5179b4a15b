// The '08 bank transmit: the '08 queue is kept, and the bank goes to the instrument converted
// into Ver2 programs through the Transmit window.
#include "z08/Z8_MIDI_MOdule.h"

#include "app/YesNoBox.h"
#include "core/app/BankTransmits.h"
#include "core/model/ProgramLayout.h"
#include "z08/Z8_Conversion.h"
#include "z08/Z8_Module.h"
#include "z08/Z8_Module_Importer.h"
#include "z08/Z8_program.h"

namespace Z8_MIDI_MOdule {

// Each accessor returns a reference into the session's importer, so assigning through it changes
// the importer's state, and the first call of any of them makes the importer.
std::array<std::unique_ptr<Z8_program>, 128> &Z8_BCK_PROG() { return Z8_Module::importer().Z8_BCK_PROG; }
QList<QByteArray> &Z8_Q_BANK_SYX() { return Z8_Module::importer().Z8_Q_BANK_SYX; }
QList<QByteArray> &Z8_Q_BANK_PRG() { return Z8_Module::importer().Z8_Q_BANK_PRG; }
int &Z8_Receive_TYPE() { return Z8_Module::importer().Z8_Receive_TYPE; }

// Appends the dump and the image together, so the two queues stay parallel: entry k of
// Z8_Q_BANK_SYX is the dump of entry k of Z8_Q_BANK_PRG.
void Z8_Format_Program_Set(const Z8_program &program, int bank, int number)
{
    Z8_Q_BANK_SYX().append(Z8_ProgramDump(program.Data, bank, number));
    Z8_Q_BANK_PRG().append(program.Data);
}

void Z8_Format_Program_Bank(const std::array<std::unique_ptr<Z8_program>, 128> &programs, int bank, bool reset)
{
    // Without reset the new dumps go after those already queued; null slots are skipped, so a
    // queue index matches the program number only when no slot before it is null.
    if (reset) {
        Z8_Q_BANK_SYX() = QList<QByteArray>();
        Z8_Q_BANK_PRG() = QList<QByteArray>();
    }
    for (int i = 0; i < 128; ++i) {
        if (programs[size_t(i)])
            Z8_Format_Program_Set(*programs[size_t(i)], bank, i);
    }
}

void Z8_Menu_Transmit_Bank(int bank, bool keepEffectsA, bool copyGatedA, bool keepEffectsB, bool copyGatedB)
{
    // A bank outside 0 to ProgramLayout::Banks - 1 asks nothing and changes nothing.
    if (bank < 0 || bank >= ProgramLayout::Banks)
        return;
    // Banks 0-3 are named User Bank 1-4 and banks from 4 on are named Factory Bank from 1, so bank
    // 5 asks about Factory Bank 2.
    const QString question = bank < 4
        ? QStringLiteral("This will replace User Bank ") + QString::number(bank + 1) + QStringLiteral(". Are you sure?")
        : QStringLiteral("This will replace Factory Bank ") + QString::number(bank - 3) + QStringLiteral(". Are you sure?");
    // On No the backup, the queues and Z8_Receive_TYPE keep what the last confirmed transmit left.
    if (!App::askYesNo(question))
        return;
    // Every backup slot gets a new program, one without an image when the source slot is null or
    // empty, so all 128 slots are non-null afterwards; the dereference in the loop below relies on
    // this.
    for (int i = 0; i < 128; ++i) {
        auto copy = std::make_unique<Z8_program>();
        if (const Z8_program *source = Z8_Module::Z8_PROG()[size_t(i)].get())
            copy->CopyFrom(*source);
        Z8_BCK_PROG()[size_t(i)] = std::move(copy);
    }
    Z8_Format_Program_Bank(Z8_BCK_PROG(), bank, true);
    // Bank 2 is stored as 3, which keeps 0 free to mean no transmit yet.
    Z8_Receive_TYPE() = bank + 1;

    // The bank as the Ver2 takes it: each program converted onto the initial program.
    std::vector<std::pair<int, V2_program>> converted;
    for (int i = 0; i < 128; ++i) {
        const Z8_program &source = *Z8_BCK_PROG()[size_t(i)];
        // Programs without an image are left out, so the list can hold fewer than 128 pairs; each
        // pair keeps its slot number i.
        if (!source.hasImage())
            continue;
        V2_program program;
        program.INITIALIZE();
        Z8_Conversion::Convert_Zarezev_08(program, source, keepEffectsA, copyGatedA, keepEffectsB, copyGatedB);
        converted.emplace_back(i, std::move(program));
    }
    Z8_Module::Z8_Bank_Display_V2();
    // When transmits() gives null, the bank is only backed up and queued and nothing is sent.
    if (BankTransmits::Transmits *transmits = BankTransmits::transmits())
        transmits->Programs(bank, converted);
    // The transmission writes the editor's slots as it goes: show them.
    Z8_Module::Z8_Bank_Display_V2();
}

} // namespace Z8_MIDI_MOdule
