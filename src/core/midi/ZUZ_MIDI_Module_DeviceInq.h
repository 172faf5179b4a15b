#pragma once

#include <QByteArray>
#include <QString>

namespace ZUZ_MIDI_Module {

// Length of a universal identity reply, F0 to F7.
constexpr int IdentityReplyLength = 15;

// The status text for an identity reply: the keyboard's or the module's main and voice software
// versions, or "Connected - Device Unknown" for another family. Empty for a reply shorter than
// IdentityReplyLength.
QString identityText(const QByteArray &reply);

// Handles an identity reply: shows its text in the MIDI setup window and sets the on-line flag
// for the keyboard (family 2F) or the module (4C). A reply that is too short is ignored.
void DeviceInq(const QByteArray &reply);

} // namespace ZUZ_MIDI_Module
