#pragma once

#include "core/app/NewLibrary_Module.h"

#include <QObject>

#include <memory>
#include <optional>

class SingleShotTimer;

// Sends the program selections of a search to the instrument at the pace of its answers, so
// that typing does not flood it. Each selection moves the bank lists at once. Its bank select,
// program change and program request go out at once when no earlier selection is on its way;
// otherwise it waits, and a later selection takes the place of a waiting one. A selection is on
// its way from its request until the answer has refreshed its bank, or until the reply time-out
// has run out. A selection of the slot last sent is not sent again. What still waits when the
// pacer goes is sent then, so the instrument ends on the program the lists show.
class SelectionPacer : public QObject
{
public:
    // The longest wait for the program's answer (a program dump takes about 0.75 s over MIDI).
    static constexpr int ReplyTimeoutMs = 1200;

    explicit SelectionPacer(QObject *parent = nullptr);
    ~SelectionPacer() override;

    // Selects the slot (bank 0-7, program 0-127) in the bank lists and sends it, now or later.
    void select(int bank, int program);
    // Whether a selection waits behind one on its way.
    bool isWaiting() const { return m_waiting.has_value(); }

private:
    struct Slot
    {
        int bank = 0;
        int program = 0;
        bool operator==(const Slot &) const = default;
    };

    void send(Slot slot);
    void answered();

    std::optional<Slot> m_onItsWay;
    std::optional<Slot> m_waiting;
    std::optional<Slot> m_sent;
    std::unique_ptr<SingleShotTimer> m_timeout;
    NewLibrary_Module::ListRegistration m_refresher;
};
