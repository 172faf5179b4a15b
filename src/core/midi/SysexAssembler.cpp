#include "core/midi/SysexAssembler.h"

#include "core/midi/MidiCc.h"
#include "core/midi/Ver2Sysex.h"

#include <utility>

void SysexAssembler::feed(const QByteArray &packet, const Handler &handler, const Handler &realTime)
{
    const char *bytes = packet.constData();
    const qsizetype size = packet.size();
    qsizetype i = 0;
    while (i < size) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < MidiCc::FirstStatus && m_active) {
            // The body of a dump comes in long runs of data bytes: they go in at once.
            const qsizetype run = dataRun(bytes + i, size - i);
            takeData(bytes + i, run);
            i += run;
            continue;
        }
        ++i;
        if (byte >= MidiCc::FirstRealTime) {
            if (realTime)
                realTime(QByteArray(1, char(byte)));
            continue;
        }
        take(byte, handler);
    }
}

qsizetype SysexAssembler::dataRun(const char *bytes, qsizetype size)
{
    qsizetype run = 0;
    while (run < size && static_cast<unsigned char>(bytes[run]) < MidiCc::FirstStatus)
        ++run;
    return run;
}

bool SysexAssembler::take(unsigned char byte, const Handler &handler)
{
    if (byte == MidiCc::SysexStart) {
        m_buffer.clear();
        // Room for a whole program dump at once, instead of growing with every piece of it.
        m_buffer.reserve(Ver2Sysex::ProgramDumpSize);
        m_buffer.append(char(byte));
        m_active = true;
        m_overflow = false;
        return true;
    }
    if (byte == MidiCc::SysexEnd) {
        if (!m_active || m_overflow) {
            clear();
            return true;
        }
        m_buffer.append(char(byte));
        // The message leaves with the buffer's storage; the next one starts a new buffer.
        const QByteArray message = std::exchange(m_buffer, QByteArray());
        clear();
        if (handler)
            handler(message);
        return true;
    }
    if (byte >= MidiCc::FirstStatus) {
        clear();
        return false;
    }
    if (!m_active)
        return false;
    takeData(reinterpret_cast<const char *>(&byte), 1);
    return true;
}

void SysexAssembler::takeData(const char *bytes, qsizetype count)
{
    if (!m_active || m_overflow || count <= 0)
        return;
    if (m_buffer.size() + count >= MaxLength) {
        // No room left for its F7: the message is dropped, and so is the rest of it.
        m_buffer.clear();
        m_buffer.squeeze();
        m_overflow = true;
        return;
    }
    m_buffer.append(bytes, count);
}

void SysexAssembler::clear()
{
    m_buffer.clear();
    m_active = false;
    m_overflow = false;
}
