#include "midi/SysexAssembler.h"

namespace {
constexpr unsigned char SysexStart = 0xF0;
constexpr unsigned char SysexEnd = 0xF7;
}

void SysexAssembler::feed(const QByteArray &packet, const Handler &handler)
{
    for (const char c : packet) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == SysexStart) {
            m_buffer.clear();
            m_buffer.append(c);
            m_active = true;
            continue;
        }
        if (!m_active)
            continue;
        if (m_buffer.size() >= MaxLength) {
            clear();
            continue;
        }
        m_buffer.append(c);
        if (byte == SysexEnd) {
            const QByteArray message = m_buffer;
            clear();
            if (handler)
                handler(message);
        }
    }
}

void SysexAssembler::clear()
{
    m_buffer.clear();
    m_active = false;
}
