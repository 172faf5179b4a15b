/*
 * Splits incoming bytes into real-time bytes, passed on one at a time, and System Exclusive bytes,
 * which take() gathers until F7 hands the whole message to the handler.
 */
#include "midi/SysexAssembler.h"

namespace {
constexpr unsigned char SysexStart = 0xF0;
constexpr unsigned char SysexEnd = 0xF7;
constexpr unsigned char FirstRealTime = 0xF8;
constexpr unsigned char FirstStatus = 0x80;
} // namespace

void SysexAssembler::feed(const QByteArray &packet, const Handler &handler, const Handler &realTime)
{
    for (const char c : packet) {
        const auto byte = static_cast<unsigned char>(c);
        // F8-FF may fall inside a message without ending it, so they bypass take() and leave the
        // buffer untouched.
        if (byte >= FirstRealTime) {
            if (realTime)
                realTime(QByteArray(1, c));
            continue;
        }
        take(byte, handler);
    }
}

bool SysexAssembler::take(unsigned char byte, const Handler &handler)
{
    if (byte == SysexStart) {
        m_buffer.clear();
        m_buffer.append(char(byte));
        m_active = true;
        m_overflow = false;
        return true;
    }
    if (byte == SysexEnd) {
        if (!m_active || m_overflow) {
            clear();
            return true;
        }
        m_buffer.append(char(byte));
        // Copied and cleared before the handler runs, so the handler may feed more bytes without
        // seeing this message again.
        const QByteArray message = m_buffer;
        clear();
        if (handler)
            handler(message);
        return true;
    }
    // Any other status byte aborts the message in progress.
    if (byte >= FirstStatus) {
        clear();
        return false;
    }
    if (!m_active)
        return false;
    if (m_overflow)
        return true;
    // With MaxLength 65536, a buffer already holding 65535 bytes overflows, so a kept message, F7
    // included, is at most 65536 bytes.
    if (m_buffer.size() + 1 >= MaxLength) {
        // No room left for its F7: the message is dropped, and so is the rest of it.
        m_buffer.clear();
        m_buffer.squeeze();
        m_overflow = true;
        return true;
    }
    m_buffer.append(char(byte));
    return true;
}

void SysexAssembler::clear()
{
    m_buffer.clear();
    m_active = false;
    m_overflow = false;
}
