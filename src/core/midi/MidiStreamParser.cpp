#include "core/midi/MidiStreamParser.h"

#include "core/midi/MidiCc.h"

namespace {

// Data bytes that follow a status byte; -1 for the undefined system common bytes F4 and F5.
int dataBytesAfter(unsigned char status)
{
    switch (status & MidiCc::KindMask) {
    case MidiCc::ProgramChange:
    case MidiCc::ChannelPressure:
        return 1;
    case MidiCc::SysexStart:
        break;
    default:
        return 2;
    }
    switch (status) {
    case MidiCc::TimeCodeQuarterFrame:
    case MidiCc::SongSelect:
        return 1;
    case MidiCc::SongPosition:
        return 2;
    case MidiCc::TuneRequest:
        return 0;
    default:
        return -1;
    }
}

} // namespace

void MidiStreamParser::feed(const QByteArray &bytes, const Handler &handler)
{
    const char *in = bytes.constData();
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char c = in[i];
        const auto byte = static_cast<unsigned char>(c);
        if (byte < MidiCc::FirstStatus && m_sysex.inMessage()) {
            // The body of a SysEx message comes in long runs of data bytes: they go in at once.
            const qsizetype run = SysexAssembler::dataRun(in + i, size - i);
            m_sysex.takeData(in + i, run);
            i += run - 1;
            continue;
        }
        if (byte >= MidiCc::FirstRealTime) {
            if (handler)
                handler(QByteArray(1, c));
            continue;
        }
        if (byte == MidiCc::SysexStart || byte == MidiCc::SysexEnd || m_sysex.inMessage()) {
            if (m_sysex.take(byte, handler)) {
                // SysEx cancels running status and any message that was being collected.
                m_running = 0;
                m_message.clear();
                continue;
            }
            // Any other status byte ended the SysEx in progress; it starts its own message.
        }
        if (byte >= MidiCc::FirstStatus)
            status(byte, handler);
        else
            data(byte, handler);
    }
}

void MidiStreamParser::status(unsigned char byte, const Handler &handler)
{
    m_message.clear();
    const int expected = dataBytesAfter(byte);
    m_running = byte < MidiCc::SysexStart ? byte : 0;
    if (expected < 0)
        return; // undefined: ignored, and it cancels running status
    m_message.append(char(byte));
    m_expected = expected;
    if (m_expected == 0) {
        const QByteArray message = m_message;
        m_message.clear();
        if (handler)
            handler(message);
    }
}

void MidiStreamParser::data(unsigned char byte, const Handler &handler)
{
    if (m_message.isEmpty()) {
        if (m_running == 0)
            return; // belongs to no message
        m_message.append(char(m_running));
        m_expected = dataBytesAfter(m_running);
    }
    m_message.append(char(byte));
    if (m_message.size() < 1 + m_expected)
        return;
    const QByteArray message = m_message;
    m_message.clear();
    if (handler)
        handler(message);
}

void MidiStreamParser::clear()
{
    m_sysex.clear();
    m_message.clear();
    m_expected = 0;
    m_running = 0;
}
