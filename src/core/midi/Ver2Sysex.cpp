/*
 * Builds the Ver2's SysEx messages on the QHEAD header, with images packed by ZUZ_Zip, and reads
 * received ones by exact length and fixed byte positions.
 */
#include "core/midi/Ver2Sysex.h"

#include "core/app/Declarations.h"
#include "core/midi/MidiCc.h"
#include "core/midi/ZUZ_Zip.h"

namespace Ver2Sysex {

namespace {

// Each body value keeps only its low eight bits: 0x105 is written as 05, and no range check is
// made.
QByteArray message(std::initializer_list<int> body, const QByteArray &data = {})
{
    QByteArray m = Declarations::QHEAD;
    m.reserve(m.size() + int(body.size()) + data.size() + 1);
    for (int b : body)
        m.append(char(b & 0xFF));
    m.append(data);
    m.append(char(MidiCc::SysexEnd));
    return m;
}

quint8 byteAt(const QByteArray &m, qsizetype i)
{
    return quint8(m[i]);
}

} // namespace

QByteArray programDump(int bank, int program, const QByteArray &image)
{
    return message({ProgramDump, bank, program}, ZUZ_Zip::PackData(image));
}

QByteArray editBufferDump(const QByteArray &image)
{
    return message({EditBufferDump}, ZUZ_Zip::PackData(image));
}

QByteArray programRequest(int bank, int program)
{
    return message({ProgramRequest, bank, program});
}

QByteArray editBufferRequest()
{
    return message({EditBufferRequest});
}

QByteArray globalRequest()
{
    return message({GlobalRequest});
}

int command(const QByteArray &message)
{
    return message.size() > 3 ? byteAt(message, 3) : -1;
}

std::optional<ReceivedProgram> parseProgramDump(const QByteArray &message)
{
    if (message.size() != ProgramDumpSize)
        return std::nullopt;
    // Bank and program are raw bytes 4 and 5; the whole message, header included, goes to
    // UnPackData.
    return ReceivedProgram{byteAt(message, 4), byteAt(message, 5), ZUZ_Zip::UnPackData(message)};
}

std::optional<QByteArray> parseEditBufferDump(const QByteArray &message)
{
    if (message.size() != EditBufferDumpSize)
        return std::nullopt;
    return ZUZ_Zip::UnPackData(message);
}

QByteArray globalDumpValues(const QByteArray &message)
{
    if (message.size() <= 5)
        return {};
    // A 10-byte message gives bytes 4 to 8: its length less the three header bytes, the command
    // and F7.
    return message.mid(4, message.size() - 5);
}

bool isIdentityReply(const QByteArray &message)
{
    return message.size() > 3 && byteAt(message, 1) == 0x7E && byteAt(message, 3) == 0x06;
}

std::optional<IdentityReply> parseIdentityReply(const QByteArray &message)
{
    if (message.size() < 13 || !isIdentityReply(message))
        return std::nullopt;
    const quint8 main = byteAt(message, 10);
    // Byte 10 as 0x23 gives main version parts 2 and 3; the voice version's major part is byte 12
    // and its minor part byte 11.
    return IdentityReply{byteAt(message, 6), main >> 4, main & 0x0F, byteAt(message, 12), byteAt(message, 11)};
}

} // namespace Ver2Sysex
