/*
 * Runs MIDI over RtMidi on ALSA with two input objects (synth and keyboard) and one output object,
 * all made under the client name by openSequencer. Connecting looks up a port's index by its
 * listed name and opens it there. RtMidi's threads deliver messages through onMessage, whose
 * per-port context leads to handOn, and handOn calls the receive handler under m_handing. The
 * error callback counts every report in m_errors and only the non-warnings in m_failures. Connect
 * and send zero m_failures before their call, so a reported error fails them even when nothing is
 * thrown. close closes the ports, destroys the objects, then clears the handler.
 */
#include "core/midi/RtMidiBackend.h"

#include "core/midi/MidiPortNames.h"
#include "core/midi/MissingSequencerQuiet.h"

#include <rtmidi/RtMidi.h>

#include <QDebug>

#include <algorithm>
#include <iostream>
#include <sstream>

namespace {

// The names given to this program's own ports when openPort opens them.
const std::string kOutputPortName = "outport";
const std::string kInputPortName = "inport";

// RtMidi reports a failure inside a port object's constructor on std::cerr before an error
// callback can be installed (ALSA: "MidiInAlsa::initialize: error creating ALSA sequencer
// client object." on every start without a sequencer). Trying the next service is normal, so
// while the objects are made that text is kept away from the terminal.
class QuietConstruction
{
public:
    // Swaps std::cerr's buffer for the string stream's, so whatever is printed while this lives is
    // discarded; the destructor puts the saved buffer back.
    QuietConstruction() : m_saved(std::cerr.rdbuf(m_sink.rdbuf())) {}
    ~QuietConstruction() { std::cerr.rdbuf(m_saved); }
    QuietConstruction(const QuietConstruction &) = delete;
    QuietConstruction &operator=(const QuietConstruction &) = delete;

private:
    std::ostringstream m_sink;
    std::streambuf *m_saved;
};

bool compiled(RtMidi::Api api)
{
    std::vector<RtMidi::Api> apis;
    // Asks RtMidi for the services it was built with, so a missing ALSA means openSequencer fails
    // without trying.
    RtMidi::getCompiledApi(apis);
    return std::find(apis.begin(), apis.end(), api) != apis.end();
}

} // namespace

RtMidiBackend::RtMidiBackend()
{
    // Each input gets a context naming this backend and its port; RtMidi hands it back as user
    // data, so onMessage knows which port a message came in on.
    m_contexts[SynthInput] = {this, SynthInput};
    m_contexts[KeyboardInput] = {this, KeyboardInput};
}

RtMidiBackend::~RtMidiBackend()
{
    close();
}

void RtMidiBackend::onError(int type, const std::string &text, void *userData)
{
    // userData is the this given to setErrorCallback. Warnings raise m_errors only: openSequencer
    // rejects any report, while connect and send look only at m_failures.
    auto *self = static_cast<RtMidiBackend *>(userData);
    ++self->m_errors;
    if (type != RtMidiError::WARNING && type != RtMidiError::DEBUG_WARNING) {
        ++self->m_failures;
        qDebug("MIDI service: %s", text.c_str());
    }
}

void RtMidiBackend::onMessage(double, std::vector<unsigned char> *message, void *userData)
{
    // userData points into m_contexts, which lives as long as the backend.
    auto *context = static_cast<InputContext *>(userData);
    if (message)
        context->backend->handOn(context->port, message->data(), message->size());
}

void RtMidiBackend::handOn(InputPort port, const unsigned char *bytes, size_t size)
{
    // Empty messages are never handed on.
    if (!bytes || size == 0)
        return;
    // The lock lets leaveOwnThread wait until a hand-on under way has finished.
    const std::lock_guard<std::mutex> handing(m_handing);
    if (m_onReceive)
        m_onReceive(port, QByteArray(reinterpret_cast<const char *>(bytes), qsizetype(size)));
}

void RtMidiBackend::leaveOwnThread()
{
    // Waits for a message being handed on: the port objects it goes to may be replaced as soon
    // as this returns.
    const std::lock_guard<std::mutex> handing(m_handing);
    m_onReceive = nullptr;
}

bool RtMidiBackend::open(const QString &clientName, ReceiveHandler onReceive)
{
    // A second open starts from nothing: the old objects go and the old handler is cleared.
    close();
    m_clientName = clientName;
    {
        // Set under the lock because RtMidi's threads read it in handOn.
        const std::lock_guard<std::mutex> handing(m_handing);
        m_onReceive = std::move(onReceive);
    }
    if (openSequencer()) {
        m_open = true;
        return true;
    }
    // On failure the handler is dropped, so a failed open keeps nothing of the caller's.
    leaveOwnThread();
    return false;
}

bool RtMidiBackend::openSequencer()
{
    if (!compiled(RtMidi::LINUX_ALSA))
        return false;
    const auto rtApi = RtMidi::LINUX_ALSA;
    const std::string name = m_clientName.toStdString();
    auto errorCallback = [](RtMidiError::Type type, const std::string &text, void *userData) {
        onError(int(type), text, userData);
    };
    try {
        // ALSA throws here when the sequencer does not open; each object is also asked for
        // its ports once with our error callback in place, so a failure that only warns counts.
        // Neither RtMidi nor the ALSA library prints that there is no sequencer.
        {
            // Both guards live only while the objects are made; the port queries below run with
            // normal output.
            QuietConstruction quiet;
            MissingSequencerQuiet noSequencer;
            for (int i = 0; i < 2; ++i) {
                m_inputs[i] = std::make_unique<RtMidiIn>(rtApi, name);
                m_inputs[i]->setErrorCallback(errorCallback, this);
            }
            m_output = std::make_unique<RtMidiOut>(rtApi, name);
            m_output->setErrorCallback(errorCallback, this);
        }
        // Zeroed after construction, so only reports from the port queries below decide.
        m_errors = 0;
        for (auto &input : m_inputs)
            input->getPortCount();
        m_output->getPortCount();
        // Any report, even a warning, means the sequencer is not usable: all three objects go.
        if (m_errors != 0) {
            m_inputs[0].reset();
            m_inputs[1].reset();
            m_output.reset();
            return false;
        }
        for (int i = 0; i < 2; ++i) {
            // RtMidi's ignoreTypes takes SysEx, timing and active sensing; false for each lets all
            // of them through to the callback.
            m_inputs[i]->ignoreTypes(false, false, false);
            m_inputs[i]->setCallback(&RtMidiBackend::onMessage, &m_contexts[i]);
        }
    } catch (const RtMidiError &) {
        m_inputs[0].reset();
        m_inputs[1].reset();
        m_output.reset();
        return false;
    }
    return true;
}

bool RtMidiBackend::isOpen() const
{
    return m_open;
}

QList<MidiBackend::Endpoint> RtMidiBackend::sources()
{
    QList<Endpoint> list;
    if (!m_open)
        return list;
    // The synth input's object lists the sources for both input ports; indexOf uses it for the
    // keyboard port too.
    RtMidi &lister = *m_inputs[SynthInput];
    const unsigned int count = lister.getPortCount();
    for (unsigned int i = 0; i < count; ++i) {
        const QString id = QString::fromStdString(lister.getPortName(i));
        if (id.isEmpty())
            continue; // went away while we listed
        const QString display = MidiPortNames::displayName(id, true);
        // Ports whose display name MidiPortNames::isOwnPort matches to the client name are left
        // out.
        if (!MidiPortNames::isOwnPort(display, m_clientName))
            list.append({id, display});
    }
    return list;
}

QList<MidiBackend::Endpoint> RtMidiBackend::destinations()
{
    QList<Endpoint> list;
    if (!m_open)
        return list;
    const unsigned int count = m_output->getPortCount();
    for (unsigned int i = 0; i < count; ++i) {
        const QString id = QString::fromStdString(m_output->getPortName(i));
        if (id.isEmpty())
            continue;
        const QString display = MidiPortNames::displayName(id, true);
        if (!MidiPortNames::isOwnPort(display, m_clientName))
            list.append({id, display});
    }
    return list;
}

int RtMidiBackend::indexOf(bool source, const QString &endpointId)
{
    // The endpoint id is the port name as listed; the index is looked up anew each time because it
    // can change as ports come and go, and -1 means the name is gone.
    RtMidi &lister = source ? static_cast<RtMidi &>(*m_inputs[SynthInput]) : static_cast<RtMidi &>(*m_output);
    const std::string id = endpointId.toStdString();
    const unsigned int count = lister.getPortCount();
    for (unsigned int i = 0; i < count; ++i) {
        if (lister.getPortName(i) == id)
            return int(i);
    }
    return -1;
}

bool RtMidiBackend::connectInput(InputPort port, const QString &endpointId)
{
    if (!m_open)
        return false;
    // The old connection is closed first, so a failed lookup or open leaves the port disconnected.
    disconnectInput(port);
    const int index = indexOf(true, endpointId);
    if (index < 0)
        return false;
    try {
        m_failures = 0;
        m_inputs[port]->openPort(unsigned(index), kInputPortName);
    } catch (const RtMidiError &) {
        return false;
    }
    // Succeeds only when nothing threw, no failure was reported during openPort, and RtMidi
    // reports the port open.
    return m_failures == 0 && m_inputs[port]->isPortOpen();
}

void RtMidiBackend::disconnectInput(InputPort port)
{
    if (m_open && m_inputs[port])
        m_inputs[port]->closePort();
}

bool RtMidiBackend::connectOutput(const QString &endpointId)
{
    if (!m_open)
        return false;
    // As for inputs: the previous output connection is closed even when the new one fails.
    disconnectOutput();
    const int index = indexOf(false, endpointId);
    if (index < 0)
        return false;
    try {
        m_failures = 0;
        m_output->openPort(unsigned(index), kOutputPortName);
    } catch (const RtMidiError &) {
        return false;
    }
    return m_failures == 0 && m_output->isPortOpen();
}

void RtMidiBackend::disconnectOutput()
{
    if (m_open && m_output)
        m_output->closePort();
}

bool RtMidiBackend::isOutputConnected() const
{
    return m_open && m_output && m_output->isPortOpen();
}

bool RtMidiBackend::send(const QByteArray &bytes)
{
    if (!isOutputConnected())
        return false;
    // An empty message counts as sent without reaching RtMidi.
    if (bytes.isEmpty())
        return true;
    try {
        m_failures = 0;
        m_output->sendMessage(reinterpret_cast<const unsigned char *>(bytes.constData()), size_t(bytes.size()));
    } catch (const RtMidiError &) {
        return false;
    }
    // A failure reported by the error callback during sendMessage fails the send even though
    // nothing was thrown.
    return m_failures == 0;
}

void RtMidiBackend::close()
{
    // Ports first, then the clients (destroying the RtMidi objects ends their clients and
    // stops their threads, so no callback runs afterwards).
    if (m_open) {
        for (auto &input : m_inputs) {
            if (input)
                input->closePort();
        }
        if (m_output)
            m_output->closePort();
    }
    // Reset whether or not the backend was open, so a partly made set of objects is gone as well.
    m_inputs[SynthInput].reset();
    m_inputs[KeyboardInput].reset();
    m_output.reset();
    m_open = false;
    // Last, once the objects and their threads are gone; it also waits for a hand-on still
    // running.
    leaveOwnThread();
}
