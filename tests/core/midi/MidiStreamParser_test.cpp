/*
 * Feeds byte streams to MidiStreamParser and compares the complete messages it hands on. Each
 * stream is fed whole, and also cut into pieces of 1, 2, 3, 12 and 512 bytes, so a message split
 * across feeds must come out the same. The cases cover running status, real-time bytes inside
 * other messages, stray or undefined bytes that are dropped, long program dumps, and SysEx that is
 * never ended or exceeds SysexAssembler's cap. A second test checks that clear() discards a
 * half-received message.
 */
#include "ReceiveFixture.h"

#include "core/midi/MidiStreamParser.h"
#include "core/midi/SysexAssembler.h"

namespace {

struct StreamCase
{
    const char *name;
    QByteArray stream;          // every byte that arrives, in order
    QList<QByteArray> expected; // the messages handed on, in order
};

QList<StreamCase> streamCases()
{
    const QByteArray dump = ver2Message(0x02, 2341);
    QByteArray dumpWithRealTime = dump;
    // Inserting at 2000 before inserting at 700 keeps the second insertion from shifting the
    // first; the real-time bytes come out ahead of the dump, and the dump arrives whole without
    // them.
    dumpWithRealTime.insert(2000, char(0xFE));
    dumpWithRealTime.insert(700, char(0xF8));
    QByteArray unended = bytes({0xF0, 0x01, 0x2F, 0x02});
    // Three times the cap of SysEx data with no F7, so the assembler must give the message up,
    // while the note after it still passes.
    unended += QByteArray(SysexAssembler::MaxLength * 3, 0x33);
    return {
        {"note on and off", bytes({0x90, 0x3C, 0x64, 0x80, 0x3C, 0x00}),
         {bytes({0x90, 0x3C, 0x64}), bytes({0x80, 0x3C, 0x00})}},
        {"running status", bytes({0xB0, 0x63, 0x01, 0x62, 0x24, 0x06, 0x00}),
         {bytes({0xB0, 0x63, 0x01}), bytes({0xB0, 0x62, 0x24}), bytes({0xB0, 0x06, 0x00})}},
        {"one data byte after program change and pressure", bytes({0xC3, 0x07, 0x08, 0xD0, 0x40}),
         {bytes({0xC3, 0x07}), bytes({0xC3, 0x08}), bytes({0xD0, 0x40})}},
        {"real-time bytes inside a channel message", bytes({0x90, 0xF8, 0x3C, 0xFE, 0x64}),
         {bytes({0xF8}), bytes({0xFE}), bytes({0x90, 0x3C, 0x64})}},
        {"system common messages cancel running status", bytes({0x90, 0x3C, 0x64, 0xF2, 0x01, 0x02, 0x3C, 0xF6, 0xF1, 0x05}),
         {bytes({0x90, 0x3C, 0x64}), bytes({0xF2, 0x01, 0x02}), bytes({0xF6}), bytes({0xF1, 0x05})}},
        {"undefined F4 and F5 are dropped", bytes({0xF4, 0x01, 0xF5, 0xC0, 0x01}), {bytes({0xC0, 0x01})}},
        {"data bytes of no message are dropped", bytes({0x01, 0x02, 0xC0, 0x05}), {bytes({0xC0, 0x05})}},
        {"a program dump", dump, {dump}},
        {"a dump with clock and active sensing inside", dumpWithRealTime, {bytes({0xF8}), bytes({0xFE}), dump}},
        {"SysEx cancels running status", bytes({0x90, 0x3C, 0x64, 0xF0, 0x01, 0xF7, 0x3C, 0x64}),
         {bytes({0x90, 0x3C, 0x64}), bytes({0xF0, 0x01, 0xF7})}},
        {"a note ends an unended SysEx and passes", bytes({0xF0, 0x7E, 0x01, 0x90, 0x3C, 0x64, 0x3E, 0x64, 0xF7}),
         {bytes({0x90, 0x3C, 0x64}), bytes({0x90, 0x3E, 0x64})}},
        {"an unended SysEx longer than the cap, then a note", unended + bytes({0x90, 0x3C, 0x64}),
         {bytes({0x90, 0x3C, 0x64})}},
        {"a second F0 drops the first message", bytes({0xF0, 0x01, 0xF0, 0x02, 0xF7}), {bytes({0xF0, 0x02, 0xF7})}},
    };
}

// Feeds the pieces in order to one parser, so its state carries over between pieces, and collects
// every message the callback hands on.
QList<QByteArray> parse(const QList<QByteArray> &pieces)
{
    MidiStreamParser parser;
    QList<QByteArray> out;
    for (const QByteArray &piece : pieces)
        parser.feed(piece, [&out](const QByteArray &m) { out << m; });
    return out;
}

} // namespace

TEST(MidiStreamParser, WholeStreamAndInPiecesOfEverySize)
{
    for (const StreamCase &c : streamCases()) {
        EXPECT_EQ(parse({c.stream}), c.expected) << c.name << ", one piece";
        for (int size : {1, 2, 3, 12, 512}) {
            QList<QByteArray> pieces;
            for (qsizetype i = 0; i < c.stream.size(); i += size)
                pieces << c.stream.mid(i, size);
            EXPECT_EQ(parse(pieces), c.expected) << c.name << ", pieces of " << size;
        }
    }
}

TEST(MidiStreamParser, ClearForgetsAHalfMessage)
{
    MidiStreamParser parser;
    QList<QByteArray> out;
    const auto record = [&out](const QByteArray &m) { out << m; };
    // After clear, 64 is a data byte with no running status and is dropped. The SysEx begun by F0
    // 01 is forgotten as well, so 02 F7 is dropped and only C0 01 arrives.
    parser.feed(bytes({0x90, 0x3C}), record);
    parser.clear();
    parser.feed(bytes({0x64, 0xF0, 0x01}), record);
    parser.clear();
    parser.feed(bytes({0x02, 0xF7, 0xC0, 0x01}), record);
    EXPECT_EQ(out, QList<QByteArray>{bytes({0xC0, 0x01})});
}
