#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class PacedSendQueue;
struct PacedSendWatch;

// Every MIDI message the program sends leaves through these functions, to the output
// installed with MIDI_Module::setOutput (nothing happens while none is installed).
namespace MIDI_Module {

struct OsUpdateFile
{
    // The whole OS file loaded for an OS update, handed to Send_sysex_os by the OS sender window.
    QByteArray SYSEXSTR;
};

// Three bytes as one packet (controller, note, pitch bend: the caller composes the status).
void Send_CC(int status, int data1, int data2);
// One NRPN on Key_Piano_Module::MIDI_CH: CC 99, 98, 6, 38; values outside 0-511 are sent as 0.
// A parameter number outside 0-16383 does not fit the two data bytes: nothing is sent, a
// warning is logged and the result is false.
[[nodiscard]] bool Send_NRPN(int parameter, int value);
// Two bytes as one packet (program change: C0 + channel, program).
void Send_PR(int status, int data);
// A SysEx message cut into packets for the output port, back to back.
// Returns false when a packet failed; the rest of the message is then not sent.
[[nodiscard]] bool Send_sysex(const QByteArray &message);
// A SysEx message that stays whole (under 50 bytes), handed to the output to leave once delayMs
// have passed, with no timer of the program's own (PacedSendQueue::sendLater). Returns its
// ticket, or 0 when it was not handed over: the caller then waits and sends it itself.
[[nodiscard]] quint64 Send_sysex_later(const QByteArray &message, int delayMs);
// Withdraws it: true when it has not left and never will.
bool Cancel_sysex_later(quint64 ticket);
// What the user is told when a message failed to leave: "<what> was not sent: ...".
QString failedSendText(const QString &what);
// As Send_sysex, with 1 ms after each packet of a cut message. Returns at once; the packets
// leave from a timer-driven queue (see pacedQueue()).
void Send_sysex_os(const QByteArray &message);
// The same, followed: the watch hears of every packet that left, of a packet that failed or
// found no port (the rest is then dropped) and of the end. The ticket cancels the rest.
quint64 Send_sysex_os(const QByteArray &message, PacedSendWatch watch);

// Opens the MIDI setup window through the installed window targets
// (CommandTargets::Windows::ShowMidiSetup); nothing while none are installed.
void Show_MIDI_Setup();

// SysEx packet size for an output display name: 12 for the instrument's own ports
// (name beginning "ve" in any case), 3 for every other port.
int sysexPacketSize(const QString &outputName);
// A message under 50 bytes stays whole; a longer one is cut into packets of packetSize bytes.
// The packet size a message is cut with: 0 when it stays whole.
int sysexCutSize(const QByteArray &message, int packetSize);
// The packets themselves, as the senders hand them to the output.
QList<QByteArray> cutSysex(const QByteArray &message, int packetSize);

// The queue every send goes through (created on first use).
PacedSendQueue &pacedQueue();

} // namespace MIDI_Module
