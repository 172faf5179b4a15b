/*
 * Reads an identity reply: its family byte picks the text shown through the ShowDeviceText route,
 * and a known family also sets the on-line flag.
 */
#include "midi/ZUZ_MIDI_Module_DeviceInq.h"

#include "midi/N_o_t_e_s.h"
#include "midi/ZUZ_MIDI_Module_Router.h"

namespace ZUZ_MIDI_Module {

namespace {
constexpr int FamilyByte = 6;
constexpr int MainVersionByte = 10;
constexpr int VoiceMinorByte = 11;
constexpr int VoiceMajorByte = 12;
constexpr unsigned char KeyboardFamily = 0x2F;
constexpr unsigned char ModuleFamily = 0x4C;

unsigned char byteAt(const QByteArray &bytes, int index)
{
    return static_cast<unsigned char>(bytes.at(index));
}

bool isKnownFamily(const QByteArray &reply)
{
    const unsigned char family = byteAt(reply, FamilyByte);
    return family == KeyboardFamily || family == ModuleFamily;
}
} // namespace

QString identityText(const QByteArray &reply)
{
    // Shorter replies yield an empty string, since the byte reads below need IdentityReplyLength
    // bytes.
    if (reply.size() < IdentityReplyLength)
        return {};
    QString text;
    switch (byteAt(reply, FamilyByte)) {
    case KeyboardFamily:
        text = QStringLiteral(" ZUZ - VER 2 Kbd- Main Software version: ");
        break;
    case ModuleFamily:
        text = QStringLiteral(" ZUZ - VER 2 Module - Main Software version: ");
        break;
    default:
        return QStringLiteral("Connected - Device Unknown");
    }
    const int main = byteAt(reply, MainVersionByte);
    // The main version byte is shown as its two hex digits: 0x12 (18) gives 18 / 16 = 1 and 18 %
    // 16 = 2, so "1.2".
    text += QString::number(main / 16) + QLatin1Char('.') + QString::number(main % 16);
    text += QStringLiteral(" Voice Software version: ");
    // The voice version prints two decimal bytes, major from byte 12 and then minor from byte 11.
    text += QString::number(byteAt(reply, VoiceMajorByte)) + QLatin1Char('.')
        + QString::number(byteAt(reply, VoiceMinorByte));
    return text;
}

void DeviceInq(const QByteArray &reply)
{
    if (reply.size() < IdentityReplyLength)
        return;
    // An unknown family still has its text shown, but the on-line flag is left as it stands.
    if (isKnownFamily(reply))
        N_o_t_e_s::ON_LINE = true;
    if (const auto &show = routes().ShowDeviceText)
        show(identityText(reply));
}

} // namespace ZUZ_MIDI_Module
