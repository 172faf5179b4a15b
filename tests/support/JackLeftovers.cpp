#include "JackLeftovers.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <signal.h>

namespace JackLeftovers {

namespace {

// The registry's header (JACK 2's jack_shm_header_t): a magic number, then at HeaderLengthAt the
// header's length, then from ServersAt the server entries, each a process id followed by the
// name "jack-<uid>:<server name>:" padded to the entry's length.
constexpr quint32 Magic = 0x4A41434B; // "JACK" as JACK writes it on a little-endian machine
constexpr int HeaderLengthAt = 16;
constexpr int ServersAt = 24;
constexpr int ServerSlots = 8;

quint32 readU32(const QByteArray &bytes, int at)
{
    quint32 value;
    std::memcpy(&value, bytes.constData() + at, sizeof value);
    return value;
}

} // namespace

QString registryPath()
{
    return QStringLiteral("/dev/shm/jack-shm-registry");
}

QByteArray readRegistry()
{
    QFile file(registryPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(1 << 20);
}

QStringList deadServers(const QByteArray &registry, uid_t uid, const QString &prefix,
                        const std::function<bool(pid_t)> &isAlive)
{
    QStringList dead;
    if (registry.size() < ServersAt || readU32(registry, 0) != Magic)
        return dead;
    const quint32 headerLength = readU32(registry, HeaderLengthAt);
    if (headerLength > quint32(registry.size()) || headerLength < quint32(ServersAt)
        || (headerLength - ServersAt) % ServerSlots != 0)
        return dead;
    const int entryLength = int(headerLength - ServersAt) / ServerSlots;
    if (entryLength <= int(sizeof(qint32)))
        return dead;
    const QByteArray owner = "jack-" + QByteArray::number(uid) + ':';
    for (int slot = 0; slot < ServerSlots; ++slot) {
        const int at = ServersAt + slot * entryLength;
        const auto pid = pid_t(qint32(readU32(registry, at)));
        if (pid <= 0)
            continue;
        const QByteArray field = registry.mid(at + int(sizeof(qint32)), entryLength - int(sizeof(qint32)));
        const QByteArray name = field.left(field.indexOf('\0') < 0 ? field.size() : field.indexOf('\0'));
        if (!name.startsWith(owner) || !name.endsWith(':') || name.size() <= owner.size() + 1)
            continue;
        const QString server = QString::fromUtf8(name.mid(owner.size(), name.size() - owner.size() - 1));
        if (server.startsWith(prefix) && !isAlive(pid))
            dead.append(server);
    }
    return dead;
}

bool processExists(pid_t pid)
{
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

} // namespace JackLeftovers
