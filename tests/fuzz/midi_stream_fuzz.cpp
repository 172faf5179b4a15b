// Feeds arbitrary bytes to the MIDI stream parser and to the SysEx assembler, whole and cut into
// the pieces a driver might deliver (cut where the input's first bytes say). Every message
// handed on is well formed, and the same bytes give the same messages however they are cut.

#include "core/midi/MidiStreamParser.h"
#include "core/midi/SysexAssembler.h"

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool isData(char c)
{
    return static_cast<unsigned char>(c) < 0x80;
}

// A whole SysEx message: F0, data bytes only, F7, shorter than the assembler's cap.
bool wholeSysex(const QByteArray &m)
{
    if (m.size() < 2 || m.size() > SysexAssembler::MaxLength)
        return false;
    if (static_cast<unsigned char>(m.front()) != 0xF0 || static_cast<unsigned char>(m.back()) != 0xF7)
        return false;
    for (qsizetype i = 1; i + 1 < m.size(); ++i)
        if (!isData(m[i]))
            return false;
    return true;
}

// The length a message of this status byte has; 0 for SysEx, which has its own check.
qsizetype lengthOf(unsigned char status)
{
    if (status >= 0xF8 || status == 0xF6)
        return 1;
    if (status == 0xF0)
        return 0;
    if (status == 0xF1 || status == 0xF3 || (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0)
        return 2;
    return 3;
}

void checkParsed(const QByteArray &m)
{
    check(!m.isEmpty());
    const auto status = static_cast<unsigned char>(m.front());
    check(!isData(m.front()));
    check(status != 0xF4 && status != 0xF5 && status != 0xF7);
    const qsizetype length = lengthOf(status);
    if (length == 0) {
        check(wholeSysex(m));
        return;
    }
    check(m.size() == length);
    for (qsizetype i = 1; i < m.size(); ++i)
        check(isData(m[i]));
}

// The input cut into pieces whose lengths come from its first bytes (0 means a whole rest).
QList<QByteArray> piecesOf(const QByteArray &input, const QByteArray &lengths)
{
    QList<QByteArray> pieces;
    qsizetype at = 0;
    for (qsizetype k = 0; at < input.size(); ++k) {
        const qsizetype n = lengths.isEmpty() ? 1 : static_cast<unsigned char>(lengths[k % lengths.size()]) % 64;
        const qsizetype take = std::min(n == 0 ? input.size() - at : n, input.size() - at);
        // A view of the input's bytes: no copy for each of the many small pieces.
        pieces.append(QByteArray::fromRawData(input.constData() + at, take));
        at += take;
    }
    return pieces;
}

QList<QByteArray> parsed(const QList<QByteArray> &pieces)
{
    QList<QByteArray> out;
    MidiStreamParser parser;
    const MidiStreamParser::Handler handler = [&out](const QByteArray &m) { out.append(m); };
    for (const QByteArray &piece : pieces)
        parser.feed(piece, handler);
    return out;
}

struct Assembled
{
    QList<QByteArray> sysex;
    QList<QByteArray> realTime;
};

Assembled assembled(const QList<QByteArray> &pieces)
{
    Assembled out;
    SysexAssembler assembler;
    const SysexAssembler::Handler sysex = [&out](const QByteArray &m) { out.sysex.append(m); };
    const SysexAssembler::Handler realTime = [&out](const QByteArray &m) { out.realTime.append(m); };
    for (const QByteArray &piece : pieces)
        assembler.feed(piece, sysex, realTime);
    check(assembler.buffer().size() < SysexAssembler::MaxLength);
    return out;
}

// The same bytes given to take() one by one (real-time bytes left out, as feed() hands them on
// by themselves), with the runs of data bytes of a message given to takeData() at once.
QList<QByteArray> takenByteByByte(const QByteArray &input)
{
    QList<QByteArray> out;
    SysexAssembler assembler;
    const auto handler = [&out](const QByteArray &m) { out.append(m); };
    for (qsizetype i = 0; i < input.size();) {
        const auto byte = static_cast<unsigned char>(input[i]);
        if (isData(input[i]) && assembler.inMessage()) {
            const qsizetype run = SysexAssembler::dataRun(input.constData() + i, input.size() - i);
            check(run >= 1);
            assembler.takeData(input.constData() + i, run);
            i += run;
            continue;
        }
        if (byte < 0xF8) {
            const bool taken = assembler.take(byte, handler);
            check(taken == (byte == 0xF0 || byte == 0xF7)); // a lone data byte belongs to no message
        }
        ++i;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray all(reinterpret_cast<const char *>(data), qsizetype(size));
    // The first four bytes choose the cuts; the rest is the stream.
    const QByteArray lengths = all.left(4);
    const QByteArray input = all.mid(4);

    const QList<QByteArray> whole{input};
    const QList<QByteArray> pieces = piecesOf(input, lengths);
    // One byte at a time, for the shorter inputs (a call for every byte of a long one would
    // leave little time for the rest; those are cut once, as above).
    const bool byteByByte = input.size() <= 512;
    const QList<QByteArray> bytes = byteByByte ? piecesOf(input, {}) : QList<QByteArray>();

    const QList<QByteArray> messages = parsed(whole);
    qsizetype statusBytes = 0;
    for (const char c : input)
        statusBytes += isData(c) ? 0 : 1;
    check(messages.size() <= input.size());
    for (const QByteArray &m : messages)
        checkParsed(m);
    check(parsed(pieces) == messages);
    if (byteByByte)
        check(parsed(bytes) == messages);

    const Assembled a = assembled(whole);
    for (const QByteArray &m : a.sysex)
        check(wholeSysex(m));
    for (const QByteArray &m : a.realTime)
        check(m.size() == 1 && static_cast<unsigned char>(m.front()) >= 0xF8);
    check(a.sysex.size() + a.realTime.size() <= statusBytes);
    const Assembled cut = assembled(pieces);
    check(cut.sysex == a.sysex && cut.realTime == a.realTime);
    if (byteByByte) {
        const Assembled single = assembled(bytes);
        check(single.sysex == a.sysex && single.realTime == a.realTime);
    }
    check(takenByteByByte(input) == a.sysex);

    // The parser hands on the same SysEx messages as the assembler alone: the other messages
    // and real-time bytes around them end nothing the assembler would not end.
    QList<QByteArray> parsedSysex;
    for (const QByteArray &m : messages)
        if (static_cast<unsigned char>(m.front()) == 0xF0)
            parsedSysex.append(m);
    check(parsedSysex == a.sysex);
    return 0;
}
