/*
 * Reads the bytes of a Zarezev '08 bank or single-program file into programs without touching the
 * bank itself. bank splits the file into SysEx messages and unpacks each program dump with
 * UnPackR. single takes a raw image as it is, or else finds one framed message and picks UnPackE
 * or UnPackR by its length.
 */
#include "z08/Z8_FileContents.h"

#include "core/files/ZUZ_FileL_Module_Sysex.h"
#include "core/midi/MidiCc.h"
#include "z08/Z8_MIDI_MOdule.h"

namespace Z8_FileContents {

std::optional<BankPrograms> bank(const QByteArray &bytes)
{
    const QList<QByteArray> messages = ZUZ_FileL_Module::SysexMessages(bytes);
    // Any other count rejects the whole file; with twice Programs messages, the loop reads only
    // the first half.
    if (messages.size() != Z8_Module::Programs && messages.size() != 2 * Z8_Module::Programs)
        return std::nullopt;
    BankPrograms programs;
    for (int i = 0; i < Z8_Module::Programs; ++i) {
        const QByteArray &message = messages.at(i);
        // A message of the wrong length leaves its slot empty instead of failing the bank, so the
        // loader keeps that slot's current program.
        if (message.size() != Z8_MIDI_MOdule::ProgramDumpBytes)
            continue;
        Z8_program program;
        program.UnPackR(message);
        programs[size_t(i)] = program;
    }
    return programs;
}

std::optional<Z8_program> single(const QByteArray &bytes)
{
    Z8_program loaded;
    if (bytes.size() == Z8_program::ImageSize) {
        loaded.SetData(bytes);
        return loaded;
    }
    if (bytes.size() == Z8_program::ImageSize + 1) {
        loaded.SetData(bytes.mid(1));
        return loaded;
    }
    const QByteArray inner = Z8_Module::Z8_GET_DATA_FROM_FILE(QByteArray(1, char(MidiCc::SysexStart)),
                                                              QByteArray(1, char(MidiCc::SysexEnd)), bytes);
    if (inner.isEmpty())
        return std::nullopt;
    // The extracted bytes lack their F0 and F7, so they are framed again before the length is
    // compared with the dump sizes (444 or 446).
    const QByteArray message = char(MidiCc::SysexStart) + inner + char(MidiCc::SysexEnd);
    if (message.size() == Z8_MIDI_MOdule::EditDumpBytes)
        loaded.UnPackE(message);
    else if (message.size() == Z8_MIDI_MOdule::ProgramDumpBytes)
        loaded.UnPackR(message);
    else
        return std::nullopt;
    return loaded;
}

} // namespace Z8_FileContents
