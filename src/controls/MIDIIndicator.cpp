/*
 * Each lamp widget reads its owner's bool flag through a pointer and paints a 7 x 7 disc in the
 * lit or dark colour. MIDIIndicator owns the three flags, the canvases and one single-shot timer
 * per lamp. A trigger sets the flag, repaints only when the flag was off, and restarts the timer;
 * the timeout clears the flag and repaints.
 */
#include "controls/MIDIIndicator.h"

#include "core/midi/SingleShotTimer.h"

#include <QPainter>

MidiLampCanvas::MidiLampCanvas(QWidget *parent, const bool *litFlag, QColor lit, const QString &tip)
    : QWidget(parent), lit(litFlag), litColour(lit)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setToolTip(tip);
}

void MidiLampCanvas::requestRepaint()
{
    ++repaintRequests;
    update();
}

void MidiLampCanvas::PaintMe(QPainter &g) const
{
    g.save();
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setPen(Qt::NoPen);
    // The flag is read at paint time, so a repaint request is all that is needed after it changes.
    g.setBrush(*lit ? litColour : QColor(DarkColour));
    g.drawEllipse(QRect(0, 0, 7, 7));
    g.restore();
}

void MidiLampCanvas::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    PaintMe(g);
}

MIDIIndicator::MIDIIndicator(QWidget *parent, const TimerService &timers) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    resize(59, 12);
    // The lamps sit at x 0 (IN), 16 (KBD) and 32 (OUT), 2 pixels from the top.
    setUpLamp(m_in, &M_IN, 0, QColor(QRgb(0xD9AD48)), QStringLiteral("MIDI In"), timers);
    setUpLamp(m_out, &M_OUT, 32, QColor(QRgb(0xBADC45)), QStringLiteral("MIDI Out"), timers);
    setUpLamp(m_kbd, &M_KBD, 16, QColor(QRgb(0xD9AD48)), QStringLiteral("MIDI IN Controller"), timers);
}

MIDIIndicator::~MIDIIndicator() = default;

void MIDIIndicator::setUpLamp(Lamp &lamp, bool *flag, int left, QColor lit, const QString &tip,
                              const TimerService &timers)
{
    lamp.flag = flag;
    lamp.canvas = new MidiLampCanvas(this, flag, lit, tip);
    lamp.canvas->setGeometry(left, 2, 7, 7);
    lamp.timer = timers.makeTimer();
    // The lambda holds a reference to the Lamp member, which lives as long as the indicator that
    // owns the timer.
    lamp.timer->onTimeout = [&lamp] { goOut(lamp); };
}

void MIDIIndicator::trigger(Lamp &lamp)
{
    if (!*lamp.flag) {
        *lamp.flag = true;
        lamp.canvas->requestRepaint();
    }
    // Re-arming restarts the countdown: the lamp goes out only after a quiet 500 ms.
    lamp.timer->start(LampHoldMs);
}

void MIDIIndicator::goOut(Lamp &lamp)
{
    *lamp.flag = false;
    lamp.canvas->requestRepaint();
}

void MIDIIndicator::Trigger_IN() { trigger(m_in); }
void MIDIIndicator::Trigger_OUT() { trigger(m_out); }
void MIDIIndicator::Trigger_KBD() { trigger(m_kbd); }
