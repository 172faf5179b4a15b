#pragma once

#include "core/midi/TimerService.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <memory>

class SingleShotTimer;

// One lamp of the MIDI activity strip: a 7 x 7 disc in its lit or its dark colour.
class MidiLampCanvas : public QWidget {
    Q_OBJECT
public:
    // lit points at the owner's flag of this lamp.
    MidiLampCanvas(QWidget *parent, const bool *lit, QColor litColour, const QString &tip);

    const bool *lit;
    QColor litColour;
    // Repaints asked for since creation (each one repaints without erasing).
    int repaintRequests = 0;

    void requestRepaint();
    void PaintMe(QPainter &g) const;

    static constexpr QRgb DarkColour = 0x46350F;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The three MIDI activity lamps of the header strip: IN (the instrument's input), KBD (the
// controller keyboard's input) and OUT (everything sent). A trigger lights its lamp; the lamp goes
// out 500 ms after the last trigger. Triggers are cheap: a lit lamp only re-arms its timer.
class MIDIIndicator : public QWidget {
    Q_OBJECT
public:
    static constexpr int LampHoldMs = 500;

    // The three lamp timers come from timers (tests pass hand-driven ones).
    explicit MIDIIndicator(QWidget *parent = nullptr, const TimerService &timers = TimerService::qt());
    ~MIDIIndicator() override;

    bool M_IN = false;
    bool M_OUT = false;
    bool M_KBD = false;

    MidiLampCanvas *C_IN() const { return m_in.canvas; }
    MidiLampCanvas *C_KBD() const { return m_kbd.canvas; }
    MidiLampCanvas *C_OUT() const { return m_out.canvas; }
    SingleShotTimer *Timer_IN() const { return m_in.timer.get(); }
    SingleShotTimer *Timer_KBD() const { return m_kbd.timer.get(); }
    SingleShotTimer *Timer_OUT() const { return m_out.timer.get(); }

    void Trigger_IN();
    void Trigger_OUT();
    void Trigger_KBD();

private:
    struct Lamp {
        bool *flag = nullptr;
        MidiLampCanvas *canvas = nullptr;
        std::unique_ptr<SingleShotTimer> timer;
    };

    void setUpLamp(Lamp &lamp, bool *flag, int left, QColor lit, const QString &tip, const TimerService &timers);
    static void trigger(Lamp &lamp);
    static void goOut(Lamp &lamp);

    Lamp m_in;
    Lamp m_kbd;
    Lamp m_out;
};
