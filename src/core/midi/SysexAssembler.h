#pragma once

#include <QByteArray>

#include <functional>

// Assembles System Exclusive messages from the bytes of successive packets, by the rules of
// MIDI 1.0.
//
// F0 starts a message (an unfinished one is dropped), F7 ends it and hands it on; the buffer is
// emptied after each hand-over, so two messages never merge and nothing is handed on twice.
// Real-time bytes (F8-FF) may come anywhere, between the bytes of a message too: they are
// never part of it and go to the real-time handler on their own. Any other status byte
// (80-EF, F1-F6) ends the message in progress, which is dropped unfinished: a message that
// never ends cannot swallow what follows. Bytes outside a message are ignored. A message that
// grows beyond MaxLength bytes is dropped together with the rest of its bytes.
class SysexAssembler
{
public:
    // Somewhat above the longest message the instrument sends (a program dump, 2346 bytes).
    static constexpr int MaxLength = 4096;

    using Handler = std::function<void(const QByteArray &message)>;

    // Feeds every byte of the packet; calls handler once for each message completed in it and
    // realTime (when given) once for each real-time byte, in the order of the bytes.
    void feed(const QByteArray &packet, const Handler &handler, const Handler &realTime = {});

    // Takes one byte that is not a real-time byte. True when it belongs to SysEx (F0, F7, or a
    // data byte of the message in progress); false for any other byte, which ends the message
    // in progress.
    bool take(unsigned char byte, const Handler &handler);
    // Takes a run of data bytes (00-7F) of the message in progress at once, as take() would
    // one by one. Only while inMessage().
    void takeData(const char *bytes, qsizetype count);

    // The number of data bytes (00-7F) the bytes start with.
    static qsizetype dataRun(const char *bytes, qsizetype size);

    bool inMessage() const { return m_active; }
    const QByteArray &buffer() const { return m_buffer; }
    void clear();

private:
    QByteArray m_buffer;
    bool m_active = false;
    bool m_overflow = false; // the message in progress grew too long: its bytes are dropped
};
