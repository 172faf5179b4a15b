// Feeds arbitrary bytes to the readers of Zarezev '08 bank files and single-program files, as
// the two loaders hand them a chosen file. A bank is read only from exactly 128 or 256 SysEx
// messages, and gives a program exactly where its message is a program dump; a single program
// only from a 400- or 401-byte file or an edit-buffer or program dump. Every program read has a
// 400-byte image. Program dumps and a bank packed from the input's bytes read back as packed,
// and a bank of one message more or less is refused.

#include "core/app/Session.h"
#include "FuzzAppFolder.h"

#include "core/files/ZUZ_FileL_Module_Sysex.h"
#include "z08/Z8_FileContents.h"
#include "z08/Z8_MIDI_MOdule.h"
#include "z08/Z8_program.h"

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>

using FuzzAppFolder::check;
using FuzzAppFolder::hashOf;

namespace {

// The number of F0 ... F7 pairs, counted byte by byte.
int sysexCount(const QByteArray &bytes)
{
    int count = 0;
    bool inside = false;
    for (const char c : bytes) {
        if (!inside && c == char(0xF0)) {
            inside = true;
        } else if (inside && c == char(0xF7)) {
            inside = false;
            ++count;
        }
    }
    return count;
}

// What a 400-byte image is after a trip through a dump: bytes 0-383 as they were, of byte 384
// only its bit 7, bytes 385-399 zero.
QByteArray throughDump(const QByteArray &image)
{
    QByteArray result = image.left(384);
    result.append(char(quint8(image.at(384)) & 0x80));
    result.append(QByteArray(15, '\0'));
    return result;
}

// A 400-byte image made of the input's bytes, shifted by `offset` (repeated as needed).
QByteArray imageOf(const QByteArray &input, int offset)
{
    QByteArray image(Z8_program::ImageSize, '\0');
    if (!input.isEmpty()) {
        for (int k = 0; k < Z8_program::ImageSize; ++k)
            image[k] = input.at((k + offset) % input.size());
    }
    return image;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzAppFolder::InputSession running;
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));

    // ---- The input as a bank file ----
    const QList<QByteArray> messages = ZUZ_FileL_Module::SysexMessages(input);
    check(messages.size() == sysexCount(input));
    for (const QByteArray &m : messages) {
        check(m.size() >= 2 && m.front() == char(0xF0) && m.back() == char(0xF7));
        check(m.indexOf(char(0xF7)) == m.size() - 1);
    }
    const std::optional<Z8_FileContents::BankPrograms> bank = Z8_FileContents::bank(input);
    check(bank.has_value() == (messages.size() == 128 || messages.size() == 256));
    if (bank) {
        for (int i = 0; i < 128; ++i) {
            const std::optional<Z8_program> &program = (*bank)[size_t(i)];
            check(program.has_value() == (messages.at(i).size() == Z8_MIDI_MOdule::ProgramDumpBytes));
            if (program)
                check(program->Data.size() == Z8_program::ImageSize);
        }
    }

    // ---- The input as a single-program file ----
    const std::optional<Z8_program> single = Z8_FileContents::single(input);
    if (single) {
        check(single->Data.size() == Z8_program::ImageSize);
        if (input.size() == 400)
            check(single->Data == input);
        else if (input.size() == 401)
            check(single->Data == input.mid(1));
        else
            check(input.contains(char(0xF0)) && input.contains(char(0xF7)) && input.size() >= 444);
    } else {
        check(input.size() != 400 && input.size() != 401);
    }

    // ---- Dumps packed from the input read back ----
    // Packing and unpacking cost far more than the reading above: one input in four packs a
    // program, one in 256 a whole bank (57 KB), picked by a hash of all its bytes so the inputs
    // kept for that coverage do not all lead back to it.
    const quint32 hash = hashOf(data, size);
    if (hash % 4 != 0)
        return 0;
    const QByteArray image = imageOf(input, 0);
    const QByteArray dump = Z8_MIDI_MOdule::Z8_ProgramDump(image, 0, 5);
    check(dump.size() == Z8_MIDI_MOdule::ProgramDumpBytes);
    const std::optional<Z8_program> fromDump = Z8_FileContents::single(dump);
    check(fromDump && fromDump->Data == throughDump(image));
    // The same program as an edit-buffer dump: header F0 01 23 03, no bank and program bytes.
    const QByteArray edit = Z8_MIDI_MOdule::Z8_QHEAD() + char(0x03) + Z8_program::PackData_Z8(image) + char(0xF7);
    check(edit.size() == Z8_MIDI_MOdule::EditDumpBytes);
    const std::optional<Z8_program> fromEdit = Z8_FileContents::single(edit);
    check(fromEdit && fromEdit->Data == throughDump(image));
    // A dump one byte short is no program.
    QByteArray shortDump = dump;
    shortDump.remove(100, 1);
    check(!Z8_FileContents::single(shortDump));

    if (hash % 256 == 0) {
        QByteArray file;
        QList<QByteArray> images;
        for (int i = 0; i < 128; ++i) {
            images.append(imageOf(input, i * 7));
            file.append(Z8_MIDI_MOdule::Z8_ProgramDump(images.last(), 0, i));
        }
        const std::optional<Z8_FileContents::BankPrograms> packed = Z8_FileContents::bank(file);
        check(packed.has_value());
        for (int i = 0; i < 128; ++i)
            check((*packed)[size_t(i)] && (*packed)[size_t(i)]->Data == throughDump(images.at(i)));
        // One message more or less is no bank; twice as many is, the first 128 counting.
        check(!Z8_FileContents::bank(file + dump));
        check(!Z8_FileContents::bank(file.left(file.size() - Z8_MIDI_MOdule::ProgramDumpBytes)));
        const std::optional<Z8_FileContents::BankPrograms> twice = Z8_FileContents::bank(file + input.left(16) + file);
        if (sysexCount(input.left(16)) == 0) {
            check(twice.has_value());
            check((*twice)[127] && (*twice)[127]->Data == throughDump(images.at(127)));
        }
    }
    return 0;
}
