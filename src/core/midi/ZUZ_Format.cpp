/*
 * Builds program dumps through Ver2Sysex and collects them in the session's Q_BANK_SYX list, for a
 * single program or a whole bank. A program whose image has the wrong size gives no dump and is
 * reported through tellUser. For a bank, such programs are counted and reported once.
 */
#include "core/midi/ZUZ_Format.h"

#include "core/app/Session.h"
#include "core/midi/AfterMidiEvent.h"
#include "core/midi/Ver2Sysex.h"
#include "core/midi/ZZZZZ_ProgramSend.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"

#include <QString>

namespace ZUZ_Format {


namespace {

// The dump without the range test of the slot; empty for a damaged image.
QByteArray dumpOf(const V2_program &program, int bank, int programNumber)
{
    if (program.image().size() != ProgramLayout::ImageSize)
        return QByteArray();
    return Ver2Sysex::programDump(bank, programNumber, program.image());
}

} // namespace

bool Format_Program_Set(const V2_program &program, int bank, int programNumber)
{
    const QByteArray dump = dumpOf(program, bank, programNumber);
    if (dump.isEmpty()) {
        ZUZ_MIDI_Module::tellUser(ZZZZZ::damagedProgramText(int(program.image().size())), QStringLiteral("damaged program"));
        return false;
    }
    session().bankDumps.Q_BANK_SYX.append(dump);
    return true;
}

bool Format_Program_Bank(const BankStore &programs, int bank, bool reset)
{
    // Clearing comes before the range check, so a bank outside the store still empties the list
    // when reset is set.
    if (reset)
        session().bankDumps.Q_BANK_SYX.clear();
    if (bank < 0 || bank >= int(programs.size()))
        return false;
    int damaged = 0;
    for (int p = 0; p < ProgramLayout::ProgramsPerBank; ++p) {
        const QByteArray dump = dumpOf(programs[bank][p], bank, p);
        if (dump.isEmpty())
            ++damaged;
        else
            session().bankDumps.Q_BANK_SYX.append(dump);
    }
    // One message covers every damaged slot, and the good dumps stay in the list even though false
    // is returned.
    if (damaged > 0) {
        ZUZ_MIDI_Module::tellUser(
            QStringLiteral("%1 programs of the bank were left out: their data is damaged.").arg(damaged));
        return false;
    }
    return true;
}

} // namespace ZUZ_Format
