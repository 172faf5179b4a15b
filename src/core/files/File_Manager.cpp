/*
 * Runs the load and save commands for single programs and single banks, and handles files dropped
 * on the editor. Each open goes through chooseAndRead, which clears
 * session().lastFile.FILEMANFileName, shows the open dialog, records the chosen path there and
 * reads the file, so later steps such as WrongFile messages and the Bank Loader take the file's
 * name from that field. Saves go through File_SaveAs_FileName and saveReported, which writes with
 * Migration_Module::Save_File and tells the user when the write fails. Loaded bytes are checked
 * for length and shape here before they go to ZUZ_FileL_Module or FileServices.
 */
#include "core/files/File_Manager.h"

#include "core/app/Additions_Module.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Session.h"
#include "core/app/UserMessage.h"
#include "core/files/FileDialogs.h"
#include "core/files/FileServices.h"
#include "core/files/Migration_Module.h"
#include "core/files/ZUZ_FileL_Module_Banks.h"
#include "core/files/ZUZ_FileL_Module_Frames.h"
#include "core/files/ZUZ_FileL_Module_Sysex.h"
#include "core/files/WrongFile.h"
#include "core/files/ZZZZZ_Files.h"
#include "core/midi/ZUZ_Format.h"
#include "core/midi/ZUZ_Zip.h"
#include "core/midi/ZZZZZ_ProgramSend.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"

#include <QDir>

#include <optional>

namespace File_Manager {

namespace {

// The dialog loads refuse files shorter than this many bytes, and the single-program save uses it
// to reject a cancelled path; a dropped file needs at least ShortestDrop bytes.
constexpr qsizetype ShortestLoad = 5;
constexpr qsizetype ShortestDrop = 10;

// The open and save dialogs offer the kind's own type together with raw SysEx files.
FileFilter programFilter() { return V2_FileTypes::X6_SingleProgram() + V2_FileTypes::RawSysex(); }
FileFilter bankFilter() { return V2_FileTypes::V2_ProgramBank() + V2_FileTypes::RawSysex(); }

// The bytes of a file chosen in an open dialog (empty for an empty file); nothing when the user
// cancelled or the file could not be read, which has been reported.
std::optional<QByteArray> chooseAndRead(const QString &title, const FileFilter &filter,
                                        const QString &suggestedName = {}, qint64 most = ZZZZZ::MaxReadBytes)
{
    // Cleared first, so a cancelled dialog leaves the field empty rather than naming the previous
    // file.
    session().lastFile.FILEMANFileName.clear();
    const QString path = FileDialogs::current().openFile(title, filter, suggestedName);
    if (path.isEmpty())
        return std::nullopt;
    session().lastFile.FILEMANFileName = path;
    bool failed = false;
    // most caps how many bytes Open_File reads. failed is the only error signal, since an empty
    // result is also what an empty file gives.
    QByteArray bytes = ZZZZZ::Open_File(path, &failed, most);
    if (failed) {
        UserMessage::show(QStringLiteral("The file \"%1\" could not be read.").arg(QDir::toNativeSeparators(path)));
        return std::nullopt;
    }
    return bytes;
}

// On failure the user sees the path in the message and the caller gets false.
bool saveReported(const QString &path, const QByteArray &bytes)
{
    if (Migration_Module::Save_File(path, bytes))
        return true;
    UserMessage::show(QStringLiteral("The file \"%1\" could not be saved.").arg(path));
    return false;
}

// Shared by the RAM and ROM loads: bank, program and toSlot pass through to
// Load_Program_Single_File, which receives the choice between the edit buffer and a store slot.
bool loadSingleProgram(int bank, int program, bool toSlot)
{
    const std::optional<QByteArray> bytes = chooseAndRead(QStringLiteral("Load VER 2 Program"), programFilter());
    if (!bytes)
        return false;
    // The checks run in order: at least ShortestLoad bytes, a length isSingleProgramFileLength
    // accepts, and a non-empty program image taken from the bytes. Any failure names the file as
    // no single-program file.
    if (bytes->size() < ShortestLoad || !ZUZ_FileL_Module::isSingleProgramFileLength(bytes->size()) ||
        ZUZ_FileL_Module::SingleProgramImage(*bytes).isEmpty()) {
        WrongFile::show(session().lastFile.FILEMANFileName, V2_FileTypes::X6_SingleProgram().Name());
        return false;
    }
    ZUZ_FileL_Module::Load_Program_Single_File(*bytes, bank, program, toSlot);
    return true;
}

} // namespace

// Folds the two empty cases together: a cancel or a read failure gives an empty array, the same as
// an empty file.
QByteArray File_Load_As(const QString &title, const FileFilter &filter, const QString &suggestedName, qint64 most)
{
    return chooseAndRead(title, filter, suggestedName, most).value_or(QByteArray());
}

std::optional<QByteArray> File_Read_As(const QString &title, const FileFilter &filter, const QString &suggestedName,
                                       qint64 most)
{
    return chooseAndRead(title, filter, suggestedName, most);
}

// The result is read back from the session field. That field is cleared first and set only when
// the path after withExtension is non-empty.
QString File_SaveAs_FileName(const QString &title, const FileFilter &filter, const QString &suggestedName)
{
    session().lastFile.FILEMANFileName.clear();
    // checkFileName shapes the suggestion before the dialog shows it, and withExtension is applied
    // to the path the user confirmed.
    const QString path = filter.withExtension(
        FileDialogs::current().saveFile(title, filter, Additions_Module::checkFileName(suggestedName)));
    if (!path.isEmpty())
        session().lastFile.FILEMANFileName = path;
    return session().lastFile.FILEMANFileName;
}

bool File_Save_As(const QByteArray &bytes, const QString &title, const FileFilter &filter,
                  const QString &suggestedName)
{
    const QString path = File_SaveAs_FileName(title, filter, suggestedName);
    // An empty path means the user cancelled, which is not reported.
    if (path.isEmpty())
        return false;
    return saveReported(path, bytes);
}

bool Load_RAM_Program_As()
{
    // toSlot false sends the program to the edit buffer; bank and program are passed as 0.
    return loadSingleProgram(0, 0, false);
}

bool Load_ROM_Program_As(int bank, int program)
{
    return loadSingleProgram(bank, program, true);
}

bool Save_Single_Program_As(const V2_program &program)
{
    // The program's trimmed name is offered as the file name.
    const QString path =
        File_SaveAs_FileName(QStringLiteral("Save Zarezev VER2 Program"), programFilter(), program.trimName());
    // A cancel gives an empty path, which this length check also rejects.
    if (path.toUtf8().size() < ShortestLoad)
        return false;
    // Case is ignored, so a path ending in "SYX" also saves as a SysEx edit dump.
    const bool sysex = path.right(3).compare(QStringLiteral("syx"), Qt::CaseInsensitive) == 0;
    const QByteArray bytes = sysex ? ZZZZZ::Format_V2_program_Edit(program) : program.getData();
    // Each form has a fixed size: EditDumpBytes for the SysEx dump and ProgramLayout::ImageSize
    // for the raw image. Any other size is reported as a damaged program and nothing is written.
    if (bytes.size() != (sysex ? ZUZ_FileL_Module::EditDumpBytes : ProgramLayout::ImageSize)) {
        UserMessage::show(ZZZZZ::damagedProgramText(int(program.image().size())));
        return false;
    }
    return saveReported(path, bytes);
}

bool Load_Single_Bank_As(int destinationBank)
{
    const std::optional<QByteArray> bytes = chooseAndRead(QStringLiteral("Load VER 2 Program Bank"), bankFilter());
    if (!bytes)
        return false;
    // A file under ShortestLoad bytes counts as holding no messages. Otherwise n is the message
    // count SortSysexFile gives, and the loop below reads the messages from
    // session().sysexFile.SysexCol.
    qsizetype n = bytes->size() < ShortestLoad ? 0 : ZUZ_FileL_Module::SortSysexFile(*bytes);
    // A file of two banks' dumps gives its first bank.
    if (n == 2 * ProgramLayout::ProgramsPerBank)
        n = ProgramLayout::ProgramsPerBank;
    QList<ZUZ_FileL_Module::SysexProgramDump> dumps;
    int fileBank = -1;
    // Runs only when n is exactly one bank's worth of messages. Any other count leaves fileBank at
    // -1, and the file is refused below.
    for (qsizetype i = 0; i < n && n == ProgramLayout::ProgramsPerBank; ++i) {
        const QByteArray &message = session().sysexFile.SysexCol.at(i);
        // Messages of another size are skipped. Because the program index is dumps.size(), the
        // kept dumps are numbered 0, 1, 2 … without gaps.
        if (message.size() != ZUZ_FileL_Module::ProgramDumpBytes)
            continue;
        if (fileBank < 0) {
            // Byte 4 of the first program dump names the file's bank: a value of 3 gives bank 3,
            // and a value at or above ProgramLayout::Banks gives bank 0. Later dumps take the same
            // bank.
            const int named = quint8(message.at(4));
            fileBank = named < ProgramLayout::Banks ? named : 0;
        }
        dumps.append({fileBank, int(dumps.size()), ZUZ_Zip::UnPackData(message)});
    }
    // 128 (or 256) messages of which none is a program dump are no bank file either.
    if (fileBank < 0) {
        WrongFile::show(session().lastFile.FILEMANFileName, V2_FileTypes::V2_ProgramBank().Name());
        return false;
    }
    // A bank short of programs is no bank: the loader finds nothing in it and says so.
    if (dumps.size() != ProgramLayout::ProgramsPerBank)
        dumps.clear();
    // An empty list still goes to the loader.
    FileServices::loadSysexToBanks(dumps, session().lastFile.FILEMANFileName, destinationBank);
    return true;
}

QByteArray SingleBankFile(int bank)
{
    // A bank outside 0 to Banks - 1 gives an empty array with no message.
    if (bank < 0 || bank >= ProgramLayout::Banks)
        return {};
    qsizetype total = 0;
    for (const V2_program &slot : Declaration_Module::V2_PROG()[bank])
        total += slot.image().size();
    // Every slot's image must be present: the sizes of all the images together must equal
    // BankBytes, so one short or empty slot stops the save.
    if (total != ZUZ_FileL_Module::BankBytes) {
        UserMessage::show(QStringLiteral("Program Bank not complete!"));
        return {};
    }
    // When Format_Program_Bank fails, nothing is returned and no message is added here.
    if (!ZUZ_Format::Format_Program_Bank(Declaration_Module::V2_PROG(), bank, true))
        return {};
    QByteArray dumps;
    dumps.reserve(ProgramLayout::ProgramsPerBank * ZUZ_FileL_Module::ProgramDumpBytes);
    // The dumps in session().bankDumps.Q_BANK_SYX are joined in list order.
    for (const QByteArray &dump : std::as_const(session().bankDumps.Q_BANK_SYX))
        dumps.append(dump);
    return dumps;
}

bool Save_Single_Bank_As(int bank, const QString &suggestedName)
{
    const QByteArray dumps = SingleBankFile(bank);
    // An empty result means no dialog opens. It comes from a bad bank number, an incomplete bank
    // or a failed format.
    if (dumps.isEmpty())
        return false;
    return File_Save_As(dumps, QStringLiteral("Save VER 2 Program Bank"), bankFilter(), suggestedName);
}

void Drop_File(const QString &path, const QString &kind)
{
    // Loads a dropped file without a dialog. Empty paths, files under ShortestDrop bytes and
    // unknown kinds are ignored with no message.
    if (path.isEmpty())
        return;
    const QByteArray bytes = ZZZZZ::Open_File(path);
    if (bytes.size() < ShortestDrop)
        return;
    // A ProgEdit drop goes to the edit buffer only when isSingleProgramFileLength accepts its
    // length; otherwise nothing happens.
    if (kind == QLatin1String("ProgEdit")) {
        if (ZUZ_FileL_Module::isSingleProgramFileLength(bytes.size()))
            ZUZ_FileL_Module::Load_Program_Single_File(bytes, 0, 0, false);
    } else if (kind == QLatin1String("AllData")) {
        // Only the AllData drop records its path in the session field, and it does so before
        // Load_Synth_All runs.
        session().lastFile.FILEMANFileName = path;
        ZUZ_FileL_Module::Load_Synth_All(bytes);
    }
}

} // namespace File_Manager
