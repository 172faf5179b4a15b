/*
 * Formats a message as upper-case hexadecimal text, one blank-separated token per byte.
 */
#include "core/midi/SysexHex.h"

namespace ZUZ_MIDI_Module {

QString Display_Excl(const QByteArray &message)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    QString text;
    text.reserve(message.size() * 3);
    for (qsizetype i = 0; i < message.size(); ++i) {
        if (i > 0)
            text += QLatin1Char(' ');
        const quint8 byte = quint8(message[i]);
        // The high digit is written only from 0x10 up: 0x03 reads "3", 0x2F reads "2F".
        if (byte >= 0x10)
            text += QLatin1Char(digits[byte >> 4]);
        text += QLatin1Char(digits[byte & 0x0F]);
    }
    return text;
}

} // namespace ZUZ_MIDI_Module
