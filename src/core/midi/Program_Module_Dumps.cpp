#include "core/midi/Program_Module_Dumps.h"

#include "core/app/Declaration_Module.h"
#include "core/app/NewLibrary_Module.h"
#include "core/app/Session.h"
#include "core/midi/AfterMidiEvent.h"
#include "core/midi/Program_Module.h"
#include "core/midi/SysexHex.h"
#include "core/midi/Ver2Sysex.h"
#include "core/midi/ZUZ_MIDI_Module_Requesters.h"
#include "core/midi/ZUZ_MIDI_Module_Requests.h"
#include "core/midi/ZUZ_MIDI_Module_Router.h"
#include "core/midi/ZUZ_Zip.h"
#include "core/model/ProgramLayout.h"

#include <optional>

namespace Program_Module {

namespace {

constexpr int LastProgram = ProgramLayout::ProgramsPerBank - 1;
constexpr int LastUserBank = ProgramLayout::UserBanks - 1;
constexpr int LastFactoryBank = ProgramLayout::Banks - 1;
// Anything this short is not a dump of another instrument but a broken message worth showing.
constexpr int ShortMessage = 15;
// The kind of those notices: they are counted together however their bytes differ.
const QString ShortDumpNotice = QStringLiteral("short dump");

void setStatus(int bank, int program)
{
    if (const auto &f = bankReceiveWindow().setStatus)
        f(bank, program);
}

void setProgress(int value)
{
    if (const auto &f = bankReceiveWindow().setProgress)
        f(value);
}

void fireRequest(int bank, int program)
{
    if (const auto &f = bankReceiveWindow().Fire_Req)
        f(ZUZ_MIDI_Module::RequestProgram, bank, program);
}

// The receive is over: the window closes (its close event does the same as what follows, which
// also ends a receive that has no window).
void endReceive()
{
    if (const auto &f = bankReceiveWindow().close)
        f();
    session().bankReceive.Receive_ON = false;
    session().bankReceive.Receive_TYPE = 0;
    ZUZ_MIDI_Module::clearOutstandingProgramRequest();
}

// After the dump of the last program of a bank: move on to the next bank, or end.
void bankCompleted(int bank, int lastBankOfReceive)
{
    NewLibrary_Module::UpdateProgramBanks(bank);
    if (bank < lastBankOfReceive) {
        setStatus(bank, LastProgram);
        fireRequest(bank + 1, 0);
    } else {
        endReceive();
    }
}

void moveReceiveOn(int bank, int program)
{
    const int kind = session().bankReceive.Receive_TYPE;
    const bool oneBank = kind >= 1 && kind <= 8;
    if (!oneBank && kind != MIDI_Module::ReceiveAllUser && kind != MIDI_Module::ReceiveAllFactory)
        return;
    if (program < LastProgram) {
        setStatus(bank, program);
        fireRequest(bank, program + 1);
        return;
    }
    if (oneBank) {
        NewLibrary_Module::UpdateProgramBanks(bank);
        endReceive();
    } else {
        bankCompleted(bank, kind == MIDI_Module::ReceiveAllUser ? LastUserBank : LastFactoryBank);
    }
}

// Runs the served requests right after the MIDI event, in the order library, phantom, write,
// save. They get the program as it was received.
void serveRequests(bool toLib, bool toPhan, bool toWrite, bool toSave, const V2_program &received)
{
    ZUZ_MIDI_Module::runAfterEvent([=]() mutable {
        const auto &targets = ZUZ_MIDI_Module::editBufferTargets();
        V2_program program = received;
        if (toLib && targets.addToLibrary)
            targets.addToLibrary(program.getData(), program.Cat());
        if (toPhan && targets.addToPhantom)
            targets.addToPhantom(program.Name(), program.Cat(), true);
        if (toWrite && targets.showWriteDialog)
            targets.showWriteDialog();
        if (toSave && targets.saveSingleProgram)
            targets.saveSingleProgram(program);
    });
}

} // namespace

QString shortDumpText(const QByteArray &message)
{
    return QStringLiteral("PROGRAM EDIT BUFFER DUMP len:( ") + QString::number(message.size())
        + QStringLiteral(") ") + ZUZ_MIDI_Module::Display_Excl(message);
}

QString receivingText(int bank, int program)
{
    return QStringLiteral("Receiving Program: ") + Declaration_Module::FormatPrg(bank, program)
        + QLatin1Char(' ') + Declaration_Module::V2_PROG()[bank][program].trimName();
}

void expectLateBankReply()
{
    session().requests.lateReply = ZUZ_MIDI_Module::outstandingProgramRequest();
}

BankReceiveWindow &bankReceiveWindow()
{
    return session().midiConnection.wiring.bankReceiveWindow;
}

void Panel_Dump(const QByteArray &message)
{
    if (message.size() != Ver2Sysex::EditBufferDumpSize) {
        if (message.size() <= ShortMessage)
            ZUZ_MIDI_Module::tellUser(shortDumpText(message), ShortDumpNotice);
        return;
    }
    const QByteArray image = ZUZ_Zip::UnPackData(message);
    if (image.size() != ProgramLayout::ImageSize)
        return;
    V2_program &edit = Declaration_Module::EVL_EDIT();
    edit.SetData(image);

    using namespace ZUZ_MIDI_Module;
    const bool toLib = session().requests.WRITE_ADD_toLIB;
    const bool toPhan = session().requests.WRITE_ADD_toPHAN;
    const bool toWrite = session().requests.WRITE_ADD_toWRITE;
    const bool toSave = session().requests.WRITE_ADD_toSAVE;
    lowerRequestFlags();
    if (toLib || toPhan || toWrite || toSave)
        serveRequests(toLib, toPhan, toWrite, toSave, edit);

    edit.Display_Sound();
}

void Sound_Dump(const QByteArray &message)
{
    if (message.size() <= ShortMessage) {
        ZUZ_MIDI_Module::tellUser(shortDumpText(message), ShortDumpNotice);
        return;
    }
    const auto dump = Ver2Sysex::parseProgramDump(message);
    if (!dump || dump->image.size() != ProgramLayout::ImageSize)
        return;
    const int bank = dump->bank;
    const int program = dump->program;
    // The store has banks 0-7 of programs 0-127; anything else names no slot.
    if (bank < 0 || bank > LastFactoryBank || program < 0 || program > LastProgram)
        return;

    if (!session().bankReceive.Receive_ON) {
        // The answer to the request an ended receive left open (no other went out since):
        // its slot only.
        if (session().requests.lateReply) {
            const auto asked = ZUZ_MIDI_Module::outstandingProgramRequest();
            if (!asked || asked->bank != session().requests.lateReply->bank || asked->program != session().requests.lateReply->program) {
                session().requests.lateReply.reset();
            } else if (bank == session().requests.lateReply->bank && program == session().requests.lateReply->program) {
                session().requests.lateReply.reset();
                ZUZ_MIDI_Module::clearOutstandingProgramRequest();
                Declaration_Module::V2_PROG()[bank][program].SetData(dump->image);
                NewLibrary_Module::UpdateProgramBanks(bank);
                return;
            }
        }
        session().slot.Cur_SBn = bank;
        session().slot.Cur_SPr = program;
        Declaration_Module::EVL_EDIT().SetData(dump->image);
        Declaration_Module::V2_PROG()[bank][program].SetData(dump->image);
        NewLibrary_Module::UpdateProgramBanks(bank);
        Declaration_Module::EVL_EDIT().Display_Sound();
        return;
    }

    // A bank receive takes only the answer to its request; anything else leaves the request
    // outstanding, and the window's time-out asks again.
    const auto asked = ZUZ_MIDI_Module::outstandingProgramRequest();
    if (!asked || asked->bank != bank || asked->program != program)
        return;
    ZUZ_MIDI_Module::clearOutstandingProgramRequest();
    Declaration_Module::V2_PROG()[bank][program].SetData(dump->image);
    setProgress(program + 1);
    moveReceiveOn(bank, program);
}

} // namespace Program_Module

namespace ZUZ_MIDI_Module {

void installDumpHandlers()
{
    routes().Sound_Dump = Program_Module::Sound_Dump;
    routes().Panel_Dump = Program_Module::Panel_Dump;
}

} // namespace ZUZ_MIDI_Module
