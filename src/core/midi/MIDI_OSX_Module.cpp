#include "core/midi/MIDI_OSX_Module.h"

#include "core/app/Preferences_Module.h"
#include "core/app/Session.h"
#include "core/app/UserMessage.h"
#include "core/midi/ClientCloser.h"
#include "core/midi/HeldCloseNotice.h"
#include "core/midi/MIDI_Module_Ports.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/MidiConnection.h"
#include "core/midi/MidiInPort.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/MidiPortNames.h"
#include "core/midi/MidiService.h"
#include "core/midi/N_o_t_e_s.h"
#include "core/midi/PortSearch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <utility>

namespace MIDI_OSX_Module {

namespace {

MidiConnection &connection()
{
    return session().midiConnection;
}

MidiConnection::Wiring &seams()
{
    return connection().wiring;
}

// The output port as the senders see it: every packet goes to the chosen destination of its
// connection.
class PortOutput : public MidiOutput
{
public:
    explicit PortOutput(MidiConnection &connection) : m_connection(connection) {}

    bool send(const QByteArray &packet) override { return MSBMIDIActionOutSYX(packet); }
    QString displayName() const override { return session().ports.MIDI_OUT_STRING; }
    bool isConnected() const override { return m_connection.client && m_connection.client->isOutputConnected(); }
    quint64 sendLater(const QByteArray &message, int delayMs) override;
    bool cancelLater(quint64 ticket) override { return m_connection.client && m_connection.client->cancelLater(ticket); }
    void setSysexSpacing(int ms) override
    {
        if (m_connection.client)
            m_connection.client->setSysexSpacing(ms);
    }
    void deliverReceived() override
    {
        if (m_connection.client)
            m_connection.client->deliverReceived();
    }

private:
    MidiConnection &m_connection;
};

MidiOutput &portOutput()
{
    MidiConnection &c = connection();
    if (!c.portOutput)
        c.portOutput = std::make_unique<PortOutput>(c);
    return *c.portOutput;
}

// Lights the installed OUT lamp, if any.
void flashOutLamp()
{
    if (OutLamp *lamp = seams().outLamp)
        lamp->Trigger_OUT();
}

// Hands bytes to the connected destination. Without one they reach no device, which is no
// failure; only a send the service refuses is.
bool deliver(const QByteArray &bytes)
{
    if (!client() || !client()->isOutputConnected())
        return true;
    return client()->send(bytes);
}

// The OUT lamp shows only what a destination took: a refused send, or bytes with no client or
// no destination to go to, light nothing.
void deliverAndFlash(const QByteArray &bytes, bool *sent = nullptr)
{
    const bool reached = client() && client()->isOutputConnected();
    const bool ok = deliver(bytes);
    if (sent)
        *sent = ok;
    if (reached && ok)
        flashOutLamp();
}

// The OUT lamp lights when the message is handed over: it leaves a moment later.
quint64 PortOutput::sendLater(const QByteArray &message, int delayMs)
{
    const std::unique_ptr<MidiBackend> &client = m_connection.client;
    if (!client || !client->isOutputConnected())
        return 0;
    const quint64 ticket = client->sendLater(message, delayMs);
    if (ticket != 0)
        flashOutLamp();
    return ticket;
}

// Port objects live from the start-up on; a second start-up (tests) replaces them. What they
// receive goes to the receive path. The client that handed bytes to the old ones is closed.
void replacePortObjects()
{
    MidiConnection &c = connection();
    c.portIn = std::make_unique<MIDIInPortInClass>();
    c.portKbd = std::make_unique<MIDIInPortKbdClass>();
    QObject::connect(c.portIn.get(), &MidiInPort::Read, &MIDI_Module::receiveSynthPacket);
    QObject::connect(c.portKbd.get(), &MidiInPort::Read, &MIDI_Module::receiveKeyboardPacket);
}

// What the client hands over, on the service's thread or on this one, goes to the port objects
// of its own connection, never through the session in use: the client is closed (and its
// threads stopped) before those objects are replaced or go away with the connection.
MidiBackend::ReceiveHandler handOverTo(MidiConnection &c)
{
    return [&c](MidiBackend::InputPort port, const QByteArray &message) {
        MidiInPort *target = port == MidiBackend::SynthInput ? static_cast<MidiInPort *>(c.portIn.get())
                                                             : static_cast<MidiInPort *>(c.portKbd.get());
        if (target)
            target->post(message);
    };
}

} // namespace

void deliverAllReceived(int budgetMs)
{
    MidiConnection &c = connection();
    const std::initializer_list<MidiInPort *> ports = {c.portIn.get(), c.portKbd.get()};
    for (MidiInPort *port : ports) {
        if (port)
            QCoreApplication::sendPostedEvents(port, QEvent::MetaCall);
    }
    if (c.client)
        c.client->deliverAllReceived(budgetMs);
}

namespace {

// The client's ports are disconnected and it is closed, without the service holding this
// thread for more than a moment (ClientCloser). From then on nothing is connected: every display
// says OFF-LINE, painted on screen before the close begins (it may wait a moment).
void closeClient()
{
    if (MIDI_Module::output() == &portOutput())
        MIDI_Module::setOutput(nullptr);
    if (!client())
        return;
    N_o_t_e_s::setOnLine(false);
    N_o_t_e_s::showOnLineNow();
    static_cast<void>(ClientCloser::close(std::move(client())));
}

void setupList(bool destinations)
{
    QStringList &endpoints = destinations ? connections().realDestinations : connections().realSources;
    QStringList &names = destinations ? session().ports.MIDIPORT_OUT_NAME : session().ports.MIDIPORT_IN_NAME;
    qint64 &count = destinations ? session().ports.MIDIPORT_OUT_COUNT : session().ports.MIDIPORT_IN_COUNT;

    QList<MidiBackend::Endpoint> found;
    if (client())
        found = destinations ? client()->destinations() : client()->sources();
    if (found.size() > MIDI_Module::MaxListedPorts)
        found.resize(MIDI_Module::MaxListedPorts);
    count = found.size();
    endpoints.clear();
    if (names.size() != MIDI_Module::MaxListedPorts + 1)
        names.resize(MIDI_Module::MaxListedPorts + 1);
    for (qsizetype n = 0; n < found.size(); ++n) {
        names[n + 1] = found.at(n).displayName;
        endpoints.append(found.at(n).id);
    }
}

enum class Row { Out, In, Kbd };

void deactivate(Row row)
{
    if (!client())
        return;
    switch (row) {
    case Row::Out:
        client()->disconnectOutput();
        break;
    case Row::In:
        client()->disconnectInput(MidiBackend::SynthInput);
        break;
    case Row::Kbd:
        client()->disconnectInput(MidiBackend::KeyboardInput);
        break;
    }
}

// Connects the chosen port of the row; false when it could not be connected.
bool activate(Row row)
{
    const qint64 number = row == Row::Out  ? session().ports.MIDI_OUT_NUMBER
                          : row == Row::In ? session().ports.MIDI_IN_NUMBER
                                           : session().ports.MIDI_KBD_NUMBER;
    QString &current = row == Row::Out  ? connections().currentDest
                       : row == Row::In ? connections().currentSource
                                        : connections().currentSourceKBD;
    QString &chosen = row == Row::Out  ? session().ports.MIDI_OUT_STRING
                      : row == Row::In ? session().ports.MIDI_IN_STRING
                                       : session().ports.MIDI_KBD_STRING;
    bool &away = row == Row::Out ? connections().outAway : row == Row::In ? connections().inAway : connections().kbdAway;
    const QStringList &endpoints = row == Row::Out ? connections().realDestinations : connections().realSources;
    const QStringList &names = row == Row::Out ? session().ports.MIDIPORT_OUT_NAME : session().ports.MIDIPORT_IN_NAME;

    deactivate(row);
    if (number < 0) {
        current.clear();
        chosen.clear();
        away = false;
        return false;
    }
    if (number >= endpoints.size())
        return false; // no such port: stays disconnected, the earlier endpoint and name stay
    current = endpoints.at(number);
    if (!client())
        return false;
    const bool connected = row == Row::Out  ? client()->connectOutput(current)
                           : row == Row::In ? client()->connectInput(MidiBackend::SynthInput, current)
                                            : client()->connectInput(MidiBackend::KeyboardInput, current);
    if (!connected)
        return false;
    chosen = names.at(number + 1);
    away = false;
    return true;
}

// Makes sure the row's port holds the connection to the endpoint it was connected to: a port
// that went and came back between two looks under the same endpoint id has lost it, and it is
// made again; one that is there is left alone.
MidiBackend::Ensured ensureConnected(Row row, const QString &endpoint)
{
    if (!client())
        return MidiBackend::Ensured::Failed;
    switch (row) {
    case Row::Out:
        return client()->ensureOutputConnected(endpoint);
    case Row::In:
        return client()->ensureInputConnected(MidiBackend::SynthInput, endpoint);
    case Row::Kbd:
        return client()->ensureInputConnected(MidiBackend::KeyboardInput, endpoint);
    }
    return MidiBackend::Ensured::Failed;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The listed entry (0-based) of the port with that display name; -1 when none has it. Of
// equal names the one of the endpoint the row is connected to, so a second port taking the
// name moves nothing; else the last one, as at start.
qint64 entryNamed(const QString &name, bool destinations, const QString &connected)
{
    const QStringList &names = destinations ? session().ports.MIDIPORT_OUT_NAME : session().ports.MIDIPORT_IN_NAME;
    const QStringList &endpoints = destinations ? connections().realDestinations : connections().realSources;
    const qint64 count = destinations ? session().ports.MIDIPORT_OUT_COUNT : session().ports.MIDIPORT_IN_COUNT;
    qint64 found = -1;
    for (qint64 n = 0; n < count && n + 1 < names.size() && n < endpoints.size(); ++n) {
        if (!sameName(name, names.at(n + 1)))
            continue;
        if (endpoints.at(n) == connected)
            return n;
        found = n;
    }
    return found;
}

} // namespace

std::unique_ptr<MidiBackend> &client()
{
    return connection().client;
}

MIDIInPortInClass *MIDIOSXPortIN()
{
    return connection().portIn.get();
}

MIDIInPortKbdClass *MIDIOSXPortKbd()
{
    return connection().portKbd.get();
}

Connections &connections()
{
    return connection().connections;
}

MidiOutput *outport()
{
    return &portOutput();
}

namespace {

// Opens the connection's client: on the tests' service when a factory is set, else on the
// computer's MIDI service, whose complaints when it does not answer are written or kept back.
// False (no client) when none opens.
bool openClient(MidiService::Complaints complaints = MidiService::Complaints::Written)
{
    MidiConnection &c = connection();
    const std::shared_ptr<ClientCloser::Line> listener = c.closeListener ? c.closeListener->line() : nullptr;
    if (seams().backendFactory) {
        client() = seams().backendFactory();
        if (client()) {
            client()->setCloseListener(listener);
            if (!client()->open(ClientName, handOverTo(c)))
                client().reset();
        }
    } else {
        client() = MidiService::open(ClientName, handOverTo(c), listener, complaints);
    }
    if (!client())
        return false;
    client()->setLaterTickets(&c.laterTickets);
    client()->setPortsChangedHandler(&FollowChosenPorts);
    return true;
}

// As the start-up does once the client is open (or none opened): lists the ports, connects the
// chosen ones by their saved names and, with a client open, arms the session's port search (once
// a run).
void connectChosenPorts()
{
    GetDeviceNamesOSX();

    MIDI_Module::PortState &ports = session().ports;
    ports.MIDI_IN_NUMBER = -1;
    ports.MIDI_OUT_NUMBER = -1;
    ports.MIDI_KBD_NUMBER = -1;
    // An empty saved name matches nothing: every display name holds a ":".
    // The scans go on after a match, so of equal names the last one wins.
    for (qint64 n = 0; n < ports.MIDIPORT_IN_COUNT; ++n) {
        const QString &name = ports.MIDIPORT_IN_NAME.at(n + 1);
        if (sameName(ports.MIDI_IN_STRING, name))
            ports.MIDI_IN_NUMBER = n;
        if (sameName(ports.MIDI_KBD_STRING, name))
            ports.MIDI_KBD_NUMBER = n;
    }
    for (qint64 n = 0; n < ports.MIDIPORT_OUT_COUNT; ++n) {
        if (sameName(ports.MIDI_OUT_STRING, ports.MIDIPORT_OUT_NAME.at(n + 1)))
            ports.MIDI_OUT_NUMBER = n;
    }

    // A saved port that is not there now is connected when it comes.
    connections().outAway = !ports.MIDI_OUT_STRING.isEmpty() && ports.MIDI_OUT_NUMBER < 0;
    connections().inAway = !ports.MIDI_IN_STRING.isEmpty() && ports.MIDI_IN_NUMBER < 0;
    connections().kbdAway = !ports.MIDI_KBD_STRING.isEmpty() && ports.MIDI_KBD_NUMBER < 0;
    if (ports.MIDI_OUT_NUMBER >= 0)
        MIDI_OUT_OSX_ACTIVATE();
    if (ports.MIDI_IN_NUMBER >= 0)
        MIDI_IN_OSX_ACTIVATE();
    if (ports.MIDI_KBD_NUMBER >= 0)
        MIDI_KBD_OSX_ACTIVATE();

    // The session's search for the instrument's ports, once the start-up made it, armed by the
    // first of these that has a client open: at start, or once a MIDI service that did not answer
    // then (a JACK server started after the editor) has been joined. Without a client it would
    // find no port, and it searches once a run.
    PortSearch *search = connection().portSearch.get();
    if (search && client() && client()->isOpen())
        search->arm();
}

// A close of the service that went on alone has ended, or the look for the service comes round
// (told on this thread): with no client open and one wanted, it is opened now, without a box
// should it fail again, and the instrument is asked for its global settings as at start when
// its ports are connected, so the editor is on line once it answers. Only the connection of the
// running session opens.
void joinService(MidiConnection &c)
{
    if (&connection() != &c || !openClientIfNone())
        return;
    const MIDI_Module::PortState &ports = session().ports;
    if (ports.MIDI_OUT_NUMBER >= 0 && ports.MIDI_IN_NUMBER >= 0 && client()->isOutputConnected())
        MIDI_Module::Poll();
}

// A close of the service went on alone (told on this thread): the session's notice times how
// long it keeps MIDI away.
void closeWentOnAlone(MidiConnection &c)
{
    if (&connection() == &c && c.heldCloseNotice)
        c.heldCloseNotice->closeWentOnAlone();
}

// A close of the service that went on alone has ended (told on this thread): the session's notice
// hears it first, then the client is opened when one is wanted and none is.
void closeEnded(MidiConnection &c)
{
    if (&connection() == &c && c.heldCloseNotice)
        c.heldCloseNotice->closeEnded();
    joinService(c);
}

// While a client is wanted and none is open, the service is looked for every ServiceSearchMs,
// quietly, as the JACK backend looks for a server that went: a JACK server may start after the
// editor, or a close of the service still waited when the client was to open. Otherwise nothing
// is looked for (an idle editor wakes for nothing).
void followWantedClient(MidiConnection &c)
{
    if (!c.wantsClient || c.client) {
        if (c.serviceSearch)
            c.serviceSearch->stop();
        return;
    }
    if (!c.serviceSearch) {
        c.serviceSearch = std::make_unique<QTimer>();
        // A late look is no harm: the coarse timer lets the system bunch its wake-ups.
        c.serviceSearch->setTimerType(Qt::CoarseTimer);
        QObject::connect(c.serviceSearch.get(), &QTimer::timeout, [&c] { joinService(c); });
    }
    if (!c.serviceSearch->isActive())
        c.serviceSearch->start(ServiceSearchMs);
}

} // namespace

void Initialize_MIDI_OSX()
{
    closeClient();

    // Reading cannot fail: a missing file leaves the settings as they are.
    static_cast<void>(Preferences_Module::ReadWrite_MIDI(Preferences_Module::Access::Read));

    replacePortObjects();

    MidiConnection &c = connection();
    c.wantsClient = true;
    if (!c.closeListener)
        c.closeListener =
            std::make_unique<ClientCloser::Listener>([&c] { closeEnded(c); }, [&c] { closeWentOnAlone(c); });
    MIDI_Module::setOutput(&portOutput());
    const bool opened = openClient();
    // Before the box: the saved ports without a client are noted away. A client that opens while
    // the box waits for its answer (a held close ended, or the service was found) connects them
    // and asks the instrument then, once.
    connectChosenPorts();
    followWantedClient(c);
    if (!opened)
        UserMessage::show(NoClientMessage);
}

bool openClientIfNone()
{
    MidiConnection &c = connection();
    // Before the start-up, after the shut-down, or while a close of the service still waits (the
    // client opens when it ends), nothing is opened.
    if (c.client || !c.wantsClient || ClientCloser::stillClosing())
        return false;
    const bool opened = openClient(MidiService::Complaints::Kept);
    followWantedClient(c);
    if (!opened)
        return false;
    connectChosenPorts();
    return true;
}

void GetDeviceNamesOSX()
{
    MSBSetupDestinations();
    MSBSetupSources();
}

void FollowChosenPorts()
{
    GetDeviceNamesOSX();
    MIDI_Module::PortState &ports = session().ports;
    struct Chosen
    {
        Row row;
        const QString &name;
        qint64 &number;
        bool &away;
        const QString &connected; // the endpoint it was last connected to
    };
    const Chosen chosen[] = {
        {Row::Out, ports.MIDI_OUT_STRING, ports.MIDI_OUT_NUMBER, connections().outAway,
         connections().currentDest},
        {Row::In, ports.MIDI_IN_STRING, ports.MIDI_IN_NUMBER, connections().inAway,
         connections().currentSource},
        {Row::Kbd, ports.MIDI_KBD_STRING, ports.MIDI_KBD_NUMBER, connections().kbdAway,
         connections().currentSourceKBD},
    };
    constexpr std::size_t Rows = std::size(chosen);
    // First what the lists show, which asks the service nothing. A chosen port gone with its
    // device keeps no place in them and is sent nothing into the void; its name stays chosen.
    std::array<qint64, Rows> entries{};
    std::array<bool, Rows> wentNow{};
    bool instrumentWent = false;
    for (std::size_t n = 0; n < Rows; ++n) {
        const Chosen &c = chosen[n];
        entries[n] = c.name.isEmpty() ? -1 : entryNamed(c.name, c.row == Row::Out, c.connected);
        if (c.name.isEmpty() || entries[n] >= 0)
            continue;
        c.number = -1;
        wentNow[n] = !c.away;
        c.away = true;
        instrumentWent = instrumentWent || (wentNow[n] && c.row != Row::Kbd);
    }
    const auto sayOffLine = [] {
        N_o_t_e_s::setOnLine(false);
        // Also when a request had cleared the flag and its time is not over: the displays
        // say so now, not when an answer fails to come.
        N_o_t_e_s::showOnLineNow();
    };
    // Every display says so, painted on screen, before the service is asked anything: a loaded
    // JACK server answers a connect or a disconnect only after seconds, and this look waits for
    // it on the user-interface thread.
    const bool saidOffLine = instrumentWent;
    if (saidOffLine)
        sayOffLine();
    bool instrumentCame = false;
    for (std::size_t n = 0; n < Rows; ++n) {
        const Chosen &c = chosen[n];
        if (c.name.isEmpty())
            continue;
        const bool destination = c.row == Row::Out;
        const qint64 entry = entries[n];
        if (entry < 0) {
            if (wentNow[n])
                deactivate(c.row);
            continue;
        }
        // The lists were read again: the port's place in them may have moved.
        c.number = entry;
        const QString &endpoint = (destination ? connections().realDestinations : connections().realSources).at(entry);
        if (!c.away && endpoint == c.connected) {
            // Where it was: the service makes sure the connection is there. One that went with
            // a port that went and came back between two looks is made again, and the
            // instrument is asked as when it came back.
            const MidiBackend::Ensured ensured = ensureConnected(c.row, endpoint);
            if (ensured == MidiBackend::Ensured::MadeNow)
                instrumentCame = instrumentCame || c.row != Row::Kbd;
            if (ensured != MidiBackend::Ensured::Failed)
                continue;
        }
        // Back: connected again. A service whose ports are looked at now and then may have
        // lost the port and got it back between two looks, as another client of that name:
        // the old connection went with the old client, so that one is connected again too.
        // A port that cannot be connected yet is tried again a moment later.
        if (activate(c.row)) {
            instrumentCame = instrumentCame || c.row != Row::Kbd;
        } else {
            if (!c.away) {
                c.away = true;
                instrumentWent = instrumentWent || c.row != Row::Kbd;
            }
            if (client())
                client()->lookAgainSoon();
        }
    }
    // A listed port of the instrument that could not be connected.
    if (instrumentWent && !saidOffLine)
        sayOffLine();
    // On line again only once the instrument answers the request for its global settings.
    if (instrumentCame && !connections().outAway && !connections().inAway)
        MIDI_Module::Poll();
}

void MSBSetupDestinations()
{
    setupList(true);
}

void MSBSetupSources()
{
    setupList(false);
}

void MIDI_OUT_OSX_ACTIVATE()
{
    activate(Row::Out);
}

void MIDI_IN_OSX_ACTIVATE()
{
    activate(Row::In);
}

void MIDI_KBD_OSX_ACTIVATE()
{
    activate(Row::Kbd);
}

void MIDI_KBD_OSX_DEACTIVATE()
{
    deactivate(Row::Kbd);
}

void CloseMIDI_OSX()
{
    connection().wantsClient = false;
    followWantedClient(connection());
    closeClient();
}

bool MSBMIDIActionOutSYX(const QByteArray &bytes)
{
    bool sent = false;
    deliverAndFlash(bytes, &sent);
    return sent;
}

void MSBMIDIActionOutCC(int status, int data1, int data2)
{
    const char bytes[3] = {char(status & 0xFF), char(data1 & 0xFF), char(data2 & 0xFF)};
    deliverAndFlash(QByteArray(bytes, 3));
}

void MSBMIDIActionOutPR(int status, int data)
{
    const char bytes[2] = {char(status & 0xFF), char(data & 0xFF)};
    deliverAndFlash(QByteArray(bytes, 2));
}

bool MSBMIDIActionTHRU(const QByteArray &packet)
{
    return MSBMIDIActionOutSYX(packet);
}

qint64 NumberOfSources()
{
    return client() ? std::min<qint64>(client()->sources().size(), MIDI_Module::MaxListedPorts) : 0;
}

qint64 NumberOfDestinations()
{
    return client() ? std::min<qint64>(client()->destinations().size(), MIDI_Module::MaxListedPorts) : 0;
}

bool IsInstrumentPort(const QString &displayName)
{
    return MidiPortNames::isInstrumentPort(displayName);
}

OutLamp *OutLamp::installed() { return seams().outLamp; }

OutLamp *OutLamp::install(OutLamp *lamp) { return std::exchange(seams().outLamp, lamp); }

void setBackendFactory(std::function<std::unique_ptr<MidiBackend>()> factory)
{
    seams().backendFactory = std::move(factory);
}

} // namespace MIDI_OSX_Module
