/*
 * Formats a message as upper-case hex bytes separated by spaces, without zero padding: bytes F0 05
 * give "F0 5".
 */
#include "midi/SysexHex.h"

namespace ZUZ_MIDI_Module {

QString Display_Excl(const QByteArray &message)
{
    QString text;
    text.reserve(message.size() * 3);
    for (qsizetype i = 0; i < message.size(); ++i) {
        if (i > 0)
            text += QLatin1Char(' ');
        text += QString::number(quint8(message[i]), 16).toUpper();
    }
    return text;
}

} // namespace ZUZ_MIDI_Module
