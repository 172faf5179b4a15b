/*
 * Turns service port names into display names and sorts ports by their client part.
 */
#include "core/midi/MidiPortNames.h"

#include <QRegularExpression>

namespace MidiPortNames {

QString displayName(const QString &servicePortName, bool alsa)
{
    if (!alsa)
        return servicePortName;
    // For example, "synth:port 24:0" becomes "synth:port"; only a trailing space and number:number
    // go.
    static const QRegularExpression address(QStringLiteral(" \\d+:\\d+$"));
    QString name = servicePortName;
    name.remove(address);
    return name;
}

bool isOwnPort(const QString &displayName, const QString &clientName)
{
    // The text before the first colon, or the whole name when there is none.
    const QString client = displayName.section(QLatin1Char(':'), 0, 0);
    if (client == clientName)
        return true;
    if (!client.startsWith(clientName + QLatin1Char('-')))
        return false;
    const QString suffix = client.mid(clientName.size() + 1);
    // A name plus a bare dash is not one of ours.
    if (suffix.isEmpty())
        return false;
    for (QChar c : suffix) {
        if (!c.isDigit())
            return false;
    }
    return true;
}

bool isInstrumentPort(const QString &displayName)
{
    return displayName.toLower().startsWith(QLatin1String("ver2"));
}

} // namespace MidiPortNames
