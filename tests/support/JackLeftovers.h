#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>

#include <sys/types.h>

// JACK 2 registers every running server in one shared-memory registry (/dev/shm/jack-shm-registry)
// with room for only eight. A server that ends without cleaning up (killed with SIGKILL) keeps its
// entry until a server of the same name starts again, so a few killed test servers, each with a
// name of its own, leave no room for any further server on the machine. These functions find the
// entries of test servers whose process is gone; JackServer hands them back by starting a server
// of that name and stopping it with SIGTERM, JACK's own way of reclaiming an entry, which leaves
// the registry's lock and the servers of other users and programs alone.
namespace JackLeftovers {

// The registry's file.
QString registryPath();

// The registry's bytes; empty when there is none.
QByteArray readRegistry();

// The names of the servers in a registry's bytes that belong to the user uid, start with prefix,
// and whose process is gone by isAlive. Bytes that are short, of another kind or damaged give
// an empty list.
QStringList deadServers(const QByteArray &registry, uid_t uid, const QString &prefix,
                        const std::function<bool(pid_t)> &isAlive);

// True while the process pid exists (also when it belongs to another user).
bool processExists(pid_t pid);

} // namespace JackLeftovers
