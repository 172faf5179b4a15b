/*
 * Parses a universal identity reply through Ver2Sysex and turns it into a status line that names
 * the family and its main and voice software versions. A recognised family marks the instrument on
 * line, and the text goes to the installed routes.
 */
#include "core/midi/ZUZ_MIDI_Module_DeviceInq.h"

#include "core/midi/N_o_t_e_s.h"
#include "core/midi/Ver2Sysex.h"
#include "core/midi/ZUZ_MIDI_Module_Router.h"

#include <optional>

namespace ZUZ_MIDI_Module {

namespace {

// The reply's fields, only for a reply of the full length.
std::optional<Ver2Sysex::IdentityReply> fields(const QByteArray &reply)
{
    // Shorter replies are rejected before parsing, so both identityText and DeviceInq ignore them.
    if (reply.size() < IdentityReplyLength)
        return std::nullopt;
    return Ver2Sysex::parseIdentityReply(reply);
}

bool isKnownFamily(const Ver2Sysex::IdentityReply &reply)
{
    return reply.family == Ver2Sysex::FamilyKeyboard || reply.family == Ver2Sysex::FamilyModule;
}

} // namespace

QString identityText(const QByteArray &reply)
{
    const auto id = fields(reply);
    if (!id)
        return {};
    QString text;
    if (id->family == Ver2Sysex::FamilyKeyboard)
        text = QStringLiteral(" ZUZ - VER 2 Kbd- Main Software version: ");
    else if (id->family == Ver2Sysex::FamilyModule)
        text = QStringLiteral(" ZUZ - VER 2 Module - Main Software version: ");
    else
        return QStringLiteral("Connected - Device Unknown");
    // For example, main 1.2 and voice 3.4 end the text with "version: 1.2 Voice Software version:
    // 3.4".
    return text + QString::number(id->mainMajor) + QLatin1Char('.') + QString::number(id->mainMinor)
        + QStringLiteral(" Voice Software version: ") + QString::number(id->voiceMajor) + QLatin1Char('.')
        + QString::number(id->voiceMinor);
}

void DeviceInq(const QByteArray &reply)
{
    const auto id = fields(reply);
    if (!id)
        return;
    if (isKnownFamily(*id))
        N_o_t_e_s::setOnLine(true);
    // The text is shown for unknown families too, but only the two known families set the on-line
    // flag.
    if (SysexRoutes *routes = SysexRoutes::installed())
        routes->ShowDeviceText(identityText(reply));
}

} // namespace ZUZ_MIDI_Module
