/*
 * Reads and writes SysEx and single-program files. SortSysexFile cuts a file into messages kept in
 * session().sysexFile.SysexCol, and SysexProgramDumps then reads that list, so the cut must come
 * first. LoadSysexFileToBanks chains the two and passes the unpacked dumps to the bank loader.
 * SaveAllBanksasSysexFile formats every user-bank slot into one block. SingleProgramImage
 * recognises the accepted single-program layouts, and Load_Program_Single_File sends the result to
 * the edit buffer or to a slot.
 */
#include "core/files/ZUZ_FileL_Module_Sysex.h"

#include "core/app/Declaration_Module.h"
#include "core/app/Session.h"
#include "core/app/UserMessage.h"
#include "core/files/FileServices.h"
#include "core/files/ZUZ_FileL_Module_Banks.h"
#include "core/files/ZUZ_FileL_Module_Frames.h"
#include "core/midi/MidiCc.h"
#include "core/midi/ZUZ_Zip.h"
#include "core/midi/ZZZZZ_ProgramSend.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"

namespace ZUZ_FileL_Module {

namespace {

QString noProgramsText() { return QStringLiteral("No VER 2 Programs Data found in this file!"); }

} // namespace

QList<QByteArray> SysexMessages(const QByteArray &text)
{
    QList<QByteArray> messages;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype a = text.indexOf(char(MidiCc::SysexStart), i);
        if (a < 0)
            break;
        // An F0 met before this F7 stays inside the message: "F0 01 F0 02 F7" gives one 5-byte
        // message.
        const qsizetype b = text.indexOf(char(MidiCc::SysexEnd), a + 1);
        if (b < 0)
            break;
        messages.append(text.mid(a, b - a + 1));
        // The search resumes after the F7, so messages never overlap.
        i = b + 1;
    }
    return messages;
}

qsizetype SortSysexFile(const QByteArray &text)
{
    session().sysexFile.SysexCol = SysexMessages(text);
    return session().sysexFile.SysexCol.size();
}

QList<SysexProgramDump> SysexProgramDumps()
{
    QList<SysexProgramDump> dumps;
    for (const QByteArray &message : session().sysexFile.SysexCol) {
        // Only messages of exactly the program-dump length are taken; any other message is
        // skipped.
        if (message.size() != ProgramDumpBytes)
            continue;
        // Bytes 4 and 5 of the dump name the bank and program. They are read unsigned, so only the
        // upper bounds need checking.
        const int bank = quint8(message.at(4));
        const int program = quint8(message.at(5));
        if (bank >= ProgramLayout::Banks || program >= ProgramLayout::ProgramsPerBank)
            continue;
        QByteArray image = ZUZ_Zip::UnPackData(message);
        // A dump that does not unpack to a whole image is dropped rather than passed on short.
        if (image.size() == ProgramLayout::ImageSize)
            dumps.append({bank, program, std::move(image)});
    }
    return dumps;
}

void LoadSysexFileToBanks(const QByteArray &text)
{
    // Zero means the text held no F0 followed later by an F7.
    if (SortSysexFile(text) == 0) {
        UserMessage::show(noProgramsText());
        return;
    }
    // Dumps that name no store slot are left out; a file without any other counts as empty.
    const QList<SysexProgramDump> dumps = SysexProgramDumps();
    if (dumps.isEmpty()) {
        UserMessage::show(noProgramsText());
        return;
    }
    // The -1 leaves the destination unchosen, as the header describes.
    FileServices::loadSysexToBanks(dumps, session().lastFile.FILEMANFileName, -1);
}

QByteArray SaveAllBanksasSysexFile()
{
    QByteArray block;
    // Room for every dump: 4 banks × 128 programs × 2346 bytes gives the 1,201,152 bytes the
    // header names.
    block.reserve(ProgramLayout::UserBanks * ProgramLayout::ProgramsPerBank * ProgramDumpBytes);
    for (int bank = 0; bank < ProgramLayout::UserBanks; ++bank) {
        for (int program = 0; program < ProgramLayout::ProgramsPerBank; ++program) {
            const V2_program &slot = Declaration_Module::V2_PROG()[bank][program];
            const QByteArray dump = ZZZZZ::Format_V2_program(slot, bank, program);
            // One bad slot aborts the whole block and returns empty, so no caller writes a file
            // with a program missing.
            if (dump.size() != ProgramDumpBytes) {
                UserMessage::show(QStringLiteral("The banks were not saved: program %1 of bank U%2 is damaged.")
                                      .arg(program + 1)
                                      .arg(bank + 1));
                return {};
            }
            block.append(dump);
        }
    }
    return block;
}

bool isSingleProgramFileLength(qsizetype length)
{
    // Accepts a bare image, an image after one extra byte, or a dump length from the edit-buffer
    // size up to one byte past the program-dump size.
    return length == ProgramLayout::ImageSize || length == ProgramLayout::ImageSize + 1 || (length >= EditDumpBytes && length <= ProgramDumpBytes + 1);
}

QByteArray SingleProgramImage(const QByteArray &text)
{
    if (text.size() == ProgramLayout::ImageSize)
        return text;
    // A file one byte longer than an image drops its first byte.
    if (text.size() == ProgramLayout::ImageSize + 1)
        return text.mid(1);
    const QByteArray inner =
        GET_DATA_FROM_FILE(QByteArray(1, char(MidiCc::SysexStart)), QByteArray(1, char(MidiCc::SysexEnd)), text);
    if (inner.isEmpty())
        return {};
    // The message is rewrapped in F0 and F7 so that its length can be compared with dump sizes
    // that count both ends.
    const QByteArray message = char(MidiCc::SysexStart) + inner + char(MidiCc::SysexEnd);
    if (message.size() != EditDumpBytes && message.size() != ProgramDumpBytes)
        return {};
    const QByteArray image = ZUZ_Zip::UnPackData(message);
    return image.size() == ProgramLayout::ImageSize ? image : QByteArray();
}

bool Load_Program_Single_File(const QByteArray &text, int bank, int program, bool toSlot)
{
    const QByteArray image = SingleProgramImage(text);
    if (image.isEmpty())
        return false;
    // Checked after the image is found, so a bad slot and a file with no program both return false
    // with nothing changed.
    if (toSlot && (bank < 0 || bank >= ProgramLayout::Banks || program < 0 || program >= ProgramLayout::ProgramsPerBank))
        return false;
    V2_program loaded;
    loaded.SetData(image);
    if (toSlot)
        ZZZZZ::Send_Write_Program(loaded, bank, program, true);
    else
        // A send that failed, or a damaged program, has been reported by the sender.
        (void)ZZZZZ::Send_Edit_Program(loaded, true);
    return true;
}

} // namespace ZUZ_FileL_Module
