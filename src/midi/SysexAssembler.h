#pragma once

#include <QByteArray>

#include <functional>

// Assembles System Exclusive messages from the bytes of successive packets.
//
// F0 starts a message (an unfinished one is dropped), F7 ends it and hands it on; the buffer is
// emptied after each hand-over, so two messages never merge and nothing is handed on twice.
// Bytes outside a message are ignored. A message that grows beyond MaxLength bytes is dropped
// together with the rest of its bytes.
class SysexAssembler
{
public:
    static constexpr int MaxLength = 64 * 1024;

    using Handler = std::function<void(const QByteArray &message)>;

    // Feeds every byte of the packet; calls handler once for each message completed in it.
    void feed(const QByteArray &packet, const Handler &handler);

    bool inMessage() const { return m_active; }
    const QByteArray &buffer() const { return m_buffer; }
    void clear();

private:
    QByteArray m_buffer;
    bool m_active = false;
};
