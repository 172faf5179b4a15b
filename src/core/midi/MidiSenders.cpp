#include "core/midi/MidiSenders.h"

#include "core/app/CommandDispatch.h"
#include "core/app/Key_Piano_Module.h"
#include "core/app/Session.h"
#include "core/midi/AfterMidiEvent.h"
#include "core/midi/MidiCc.h"
#include "core/midi/MidiConnection.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/PacedSendQueue.h"


namespace MIDI_Module {

namespace {

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    b.reserve(int(values.size()));
    for (int v : values)
        b.append(char(v & 0xFF));
    return b;
}

int currentPacketSize()
{
    MidiOutput *out = output();
    return sysexPacketSize(out ? out->displayName() : QString());
}

// The cut of a message on the current output. A message too short to be cut leaves the
// output's name unread: a bank receive sends a request for every program.
int currentCutSize(const QByteArray &message)
{
    if (sysexCutSize(message, 1) == 0)
        return 0;
    return sysexCutSize(message, currentPacketSize());
}

} // namespace

PacedSendQueue &pacedQueue()
{
    std::unique_ptr<PacedSendQueue> &queue = session().midiConnection.pacedQueue;
    if (!queue)
        queue = std::make_unique<PacedSendQueue>();
    return *queue;
}

int sysexPacketSize(const QString &outputName)
{
    return outputName.startsWith(QLatin1String("ve"), Qt::CaseInsensitive) ? 12 : 3;
}

int sysexCutSize(const QByteArray &message, int packetSize)
{
    return message.size() < 50 || packetSize <= 0 ? 0 : packetSize;
}

QList<QByteArray> cutSysex(const QByteArray &message, int packetSize)
{
    QList<QByteArray> packets;
    const int cut = sysexCutSize(message, packetSize);
    if (cut == 0) {
        if (!message.isEmpty())
            packets.append(message);
        return packets;
    }
    packets.reserve((message.size() + cut - 1) / cut);
    for (qsizetype at = 0; at < message.size(); at += cut)
        packets.append(message.mid(at, cut));
    return packets;
}

void Send_CC(int status, int data1, int data2)
{
    // A failed channel message is dropped: the next turn of the control sends the value again,
    // and a message per lost controller would bury the user in boxes.
    (void)pacedQueue().send(bytes({status, data1, data2}), 0, false);
}

bool Send_NRPN(int parameter, int value)
{
    if (parameter < 0 || parameter > 16383) {
        qWarning("NRPN %d not sent: the number must lie in 0-16383", parameter);
        return false;
    }
    // The channel may come from received data: keep the status a controller message.
    const int status = MidiCc::ControlChange | (Key_Piano_Module::MIDI_CH() & MidiCc::ChannelMask);
    const int msb = parameter / 128;
    const int lsb = parameter - 128 * msb;
    int valueMsb = 0;
    int valueLsb = 0;
    if (value >= 0 && value <= 511) {
        valueMsb = value / 128;
        valueLsb = value - 128 * valueMsb;
    }
    Send_CC(status, MidiCc::NrpnNumberMsb, msb);
    Send_CC(status, MidiCc::NrpnNumberLsb, lsb);
    Send_CC(status, MidiCc::DataEntryMsb, valueMsb);
    Send_CC(status, MidiCc::DataEntryLsb, valueLsb);
    return true;
}

void Send_PR(int status, int data)
{
    // Dropped when it fails, as a channel message above.
    (void)pacedQueue().send(bytes({status, data}), 0, false);
}

bool Send_sysex(const QByteArray &message)
{
    return pacedQueue().send(message, currentCutSize(message), false);
}

quint64 Send_sysex_later(const QByteArray &message, int delayMs)
{
    if (currentCutSize(message) != 0)
        return 0;
    return pacedQueue().sendLater(message, delayMs);
}

bool Cancel_sysex_later(quint64 ticket)
{
    return pacedQueue().cancelLater(ticket);
}

QString failedSendText(const QString &what)
{
    return what + QStringLiteral(" was not sent: the MIDI output failed.");
}

void Send_sysex_os(const QByteArray &message)
{
    const int cut = currentCutSize(message);
    // A message that stays whole leaves without a pause.
    // A message of several packets is queued (always accepted); its packets fail one by one in
    // the queue, which drops the rest of the message.
    if (!pacedQueue().send(message, cut, cut > 0 && message.size() > cut))
        ZUZ_MIDI_Module::tellUser(failedSendText(QStringLiteral("The message")));
}

quint64 Send_sysex_os(const QByteArray &message, PacedSendQueue::Watch watch)
{
    const int cut = currentCutSize(message);
    return pacedQueue().sendWatched(message, cut, cut > 0 && message.size() > cut, std::move(watch));
}

void Show_MIDI_Setup()
{
    if (CommandTargets::Windows *targets = CommandTargets::windows())
        targets->ShowMidiSetup();
}

} // namespace MIDI_Module
