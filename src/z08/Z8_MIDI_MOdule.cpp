/*
 * Builds '08 SysEx program dumps: a three-byte header, a 0x02 byte, the bank and program numbers,
 * the image packed into 7-bit bytes, then F7.
 */
#include "z08/Z8_MIDI_MOdule.h"

#include "core/midi/MidiCc.h"
#include "core/midi/Ver2Sysex.h"

namespace Z8_MIDI_MOdule {

namespace {

// Image bytes 0-383 of a 400-byte image travel in a dump; byte 384 gives only its bit 7.
constexpr int CarriedOfFull = 384;
constexpr int FlagOnlyByte = 384;

} // namespace

QByteArray Z8_QHEAD()
{
    const char header[] = {char(MidiCc::SysexStart), char(Ver2Sysex::Manufacturer), char(Model)};
    return QByteArray(header, sizeof header);
}

QByteArray Z8_PackData(const QByteArray &image)
{
    const qsizetype size = image.size();
    qsizetype carried = 0;
    // Only 400-, 256- and 192-byte images pack; any other size gives an empty result.
    if (size == 400)
        carried = CarriedOfFull;
    else if (size == 256 || size == 192)
        carried = size;
    else
        return {};

    const auto at = [&image](qsizetype i) { return quint8(image.at(i)); };
    QByteArray packed;
    packed.reserve(carried + (carried + 6) / 7);
    // Each group of up to seven bytes is led by a byte holding their top bits (bit k for byte k),
    // then the bytes with bit 7 cleared. For a 400-byte image, 384 bytes make 55 groups, the last
    // of six: 439 packed bytes, a 446-byte dump.
    for (qsizetype first = 0; first < carried; first += 7) {
        quint8 lead = 0;
        const qsizetype count = qMin<qsizetype>(7, carried - first);
        for (qsizetype k = 0; k < 7; ++k) {
            const qsizetype i = first + k;
            // A short group's spare lead bits stay clear, except in the 400-byte case, where slot
            // 6 of the last group is byte 384 and only its top bit is carried.
            const bool flagged = k < count ? (at(i) & 0x80) != 0 : (size == 400 && i == FlagOnlyByte && (at(i) & 0x80));
            if (flagged)
                lead |= quint8(1u << k);
        }
        packed.append(char(lead));
        for (qsizetype k = 0; k < count; ++k)
            packed.append(char(at(first + k) & 0x7F));
    }
    return packed;
}

QByteArray Z8_ProgramDump(const QByteArray &image, int bank, int program)
{
    QByteArray dump = Z8_QHEAD();
    dump.append(char(0x02));
    dump.append(char(quint8(bank)));
    dump.append(char(quint8(program)));
    dump.append(Z8_PackData(image));
    dump.append(char(MidiCc::SysexEnd));
    return dump;
}

} // namespace Z8_MIDI_MOdule
