#pragma once

#include "core/midi/ClientCloser.h"
#include "core/midi/MidiBackend.h"

#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

// Holds a client's close until it is let go, as JACK's client library may hold one for ever.
class CloseHold
{
public:
    // Called on the closing thread as each close begins to be held.
    std::function<void()> whenHeld;

    // Blocks the calling close until letGo(); counts the closes held so far.
    void hold()
    {
        if (whenHeld)
            whenHeld();
        std::unique_lock<std::mutex> lock(m_lock);
        ++m_held;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_letGo; });
    }
    void letGo()
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_letGo = true;
        m_changed.notify_all();
    }
    int held()
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        return m_held;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    int m_held = 0;
    bool m_letGo = false;
};

// A MIDI service in memory: ports are set up by the test, every call is logged.
struct FakeMidiService
{
    bool opens = true;
    bool refusesSends = false; // the connected destination refuses every packet
    QList<MidiBackend::Endpoint> sources;
    QList<MidiBackend::Endpoint> destinations;
    QStringList log;
    QList<QByteArray> sent;
    MidiBackend::ReceiveHandler onReceive;
    QString connectedOutput;
    QString connectedInput[2];
    // The connections broken by the service itself (its port went and came back under the same
    // id between two looks): the port layer's endpoints stay, the graph holds no connection.
    bool outputConnectionLost = false;
    bool inputConnectionLost[2] = {false, false};
    int sourceListings = 0; // calls of sources() on an open client
    // Runs as each call begins that asks the service itself (a connect, a disconnect, a look at a
    // connection), not its lists: one a loaded JACK server may keep waiting for seconds.
    std::function<void(const QString &call)> whenAsked;
    // When set, every close waits here until it is let go (on whichever thread closes).
    std::shared_ptr<CloseHold> closeHold;
    // A service whose client library has one lock for the process, which a held close keeps
    // (JACK): while a close still waits (ClientCloser::stillClosing) no client opens. Without it,
    // as the ALSA sequencer, a held close holds no open.
    bool sharesCloseLock = false;
    // The thread of the last prepareClose() and close(), and the clients deleted so far that had
    // opened.
    std::thread::id preparedOn;
    std::thread::id closedOn;
    std::atomic<int> deleted{0};
};

class FakeMidiBackend : public MidiBackend
{
public:
    explicit FakeMidiBackend(std::shared_ptr<FakeMidiService> service) : m_service(std::move(service)) {}
    ~FakeMidiBackend() override
    {
        close();
        if (m_opened)
            ++m_service->deleted;
    }

    bool open(const QString &clientName, ReceiveHandler onReceive) override
    {
        m_service->log << QStringLiteral("open %1").arg(clientName);
        if (m_service->sharesCloseLock && ClientCloser::stillClosing()) {
            m_service->log << QStringLiteral("open refused: a close still waits");
            return false;
        }
        m_open = m_service->opens;
        m_opened = m_opened || m_open;
        if (m_open)
            m_service->onReceive = std::move(onReceive);
        return m_open;
    }
    bool isOpen() const override { return m_open; }
    QList<Endpoint> sources() override
    {
        if (!m_open)
            return {};
        ++m_service->sourceListings;
        return m_service->sources;
    }
    QList<Endpoint> destinations() override { return m_open ? m_service->destinations : QList<Endpoint>(); }

    bool connectInput(InputPort port, const QString &id) override
    {
        asked(QStringLiteral("connect in%1 %2").arg(int(port)).arg(id));
        disconnectInput(port);
        if (!has(m_service->sources, id))
            return false;
        m_service->log << QStringLiteral("connect in%1 %2").arg(int(port)).arg(id);
        m_service->connectedInput[port] = id;
        m_service->inputConnectionLost[port] = false;
        return true;
    }
    void disconnectInput(InputPort port) override
    {
        asked(QStringLiteral("disconnect in%1").arg(int(port)));
        if (!m_service->connectedInput[port].isEmpty())
            m_service->log << QStringLiteral("disconnect in%1").arg(int(port));
        m_service->connectedInput[port].clear();
    }
    bool connectOutput(const QString &id) override
    {
        asked(QStringLiteral("connect out %1").arg(id));
        disconnectOutput();
        if (!has(m_service->destinations, id))
            return false;
        m_service->log << QStringLiteral("connect out %1").arg(id);
        m_service->connectedOutput = id;
        m_service->outputConnectionLost = false;
        return true;
    }
    void disconnectOutput() override
    {
        asked(QStringLiteral("disconnect out"));
        if (!m_service->connectedOutput.isEmpty())
            m_service->log << QStringLiteral("disconnect out");
        m_service->connectedOutput.clear();
    }
    bool isOutputConnected() const override { return !m_service->connectedOutput.isEmpty(); }
    // A lost connection is made again, without a disconnect before.
    Ensured ensureOutputConnected(const QString &id) override
    {
        asked(QStringLiteral("ensure out %1").arg(id));
        if (m_service->connectedOutput != id || !has(m_service->destinations, id))
            return Ensured::Failed;
        if (!std::exchange(m_service->outputConnectionLost, false))
            return Ensured::AlreadyThere;
        m_service->log << QStringLiteral("connect out %1").arg(id);
        return Ensured::MadeNow;
    }
    Ensured ensureInputConnected(InputPort port, const QString &id) override
    {
        asked(QStringLiteral("ensure in%1 %2").arg(int(port)).arg(id));
        if (m_service->connectedInput[port] != id || !has(m_service->sources, id))
            return Ensured::Failed;
        if (!std::exchange(m_service->inputConnectionLost[port], false))
            return Ensured::AlreadyThere;
        m_service->log << QStringLiteral("connect in%1 %2").arg(int(port)).arg(id);
        return Ensured::MadeNow;
    }
    bool send(const QByteArray &bytes) override
    {
        if (!isOutputConnected() || m_service->refusesSends)
            return false;
        // The bytes may be a view into the sender's message: keep a copy of our own.
        m_service->sent << QByteArray(bytes.constData(), bytes.size());
        return true;
    }
    void close() override
    {
        if (!m_open)
            return;
        m_service->closedOn = std::this_thread::get_id();
        if (m_service->closeHold)
            m_service->closeHold->hold();
        m_open = false;
        m_service->log << QStringLiteral("close");
        m_service->onReceive = nullptr;
    }

protected:
    void leaveOwnThread() override { m_service->preparedOn = std::this_thread::get_id(); }

private:
    void asked(const QString &call)
    {
        if (m_service->whenAsked)
            m_service->whenAsked(call);
    }
    static bool has(const QList<Endpoint> &list, const QString &id)
    {
        for (const Endpoint &e : list) {
            if (e.id == id)
                return true;
        }
        return false;
    }

    std::shared_ptr<FakeMidiService> m_service;
    bool m_open = false;
    bool m_opened = false;
};
