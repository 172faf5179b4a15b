/*
 * Lists what a JACK server's graph holds through a short-lived client named "portlist" that never
 * starts a server. Each query hands withProbe a lambda that returns JACK's null-terminated array
 * of names. withProbe copies that array into a QStringList, frees it and closes the client.
 */
#include "support/JackGraphProbe.h"

#include <jack/jack.h>
#include <jack/midiport.h>

namespace JackGraphProbe {

namespace {

// Runs read with a client of its own, then closes it.
template<typename Read>
QStringList withProbe(Read read)
{
    QStringList names;
    jack_client_t *probe = jack_client_open("portlist", JackNoStartServer, nullptr);
    if (!probe)
        return names;
    if (const char **ports = read(probe)) {
        for (const char **p = ports; *p; ++p)
            names << QString::fromUtf8(*p);
        jack_free(ports);
    }
    jack_client_close(probe);
    return names;
}

} // namespace

QStringList allMidiPorts()
{
    return withProbe([](jack_client_t *probe) { return jack_get_ports(probe, nullptr, JACK_DEFAULT_MIDI_TYPE, 0); });
}

QStringList connectionsOf(const QString &port)
{
    const QByteArray name = port.toUtf8();
    return withProbe([&name](jack_client_t *probe) -> const char ** {
        jack_port_t *p = jack_port_by_name(probe, name.constData());
        // A port name the server does not know gives null here, so the caller gets an empty list.
        return p ? jack_port_get_all_connections(probe, p) : nullptr;
    });
}

} // namespace JackGraphProbe
