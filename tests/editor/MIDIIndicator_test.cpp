// The MIDI activity lamps: timing on a hand-driven clock, painting, and what lights them.
#include "HeaderFixture.h"
#include "core/midi/MIDI_OSX_Module.h"
#include "core/app/Session.h"

#include "core/midi/SingleShotTimer.h"

#include <QPainter>

namespace {

// The three MIDI streams that each have their own lamp, flag, canvas and timer on the indicator.
enum class Stream { In, Kbd, Out };

// The expected look of one lamp: the RGB of its lit centre, its x offset inside the indicator, and
// its tooltip.
struct LampView
{
    const char *name;
    Stream stream;
    QRgb lit;
    int left;
    const char *tip;
};

// Offsets of 0, 16 and 32 place the three 7-pixel lamps inside the 44-wide indicator.
const LampView lamps[] = {
    {"IN", Stream::In, 0xD9AD48, 0, "MIDI In"},
    {"KBD", Stream::Kbd, 0xD9AD48, 16, "MIDI IN Controller"},
    {"OUT", Stream::Out, 0xBADC45, 32, "MIDI Out"},
};

// The helpers here map a Stream to the matching MIDIIndicator member, so every test can loop over
// the lamps table.
void trigger(MIDIIndicator &m, Stream s)
{
    switch (s) {
    case Stream::In: m.Trigger_IN(); break;
    case Stream::Kbd: m.Trigger_KBD(); break;
    case Stream::Out: m.Trigger_OUT(); break;
    }
}

bool flag(const MIDIIndicator &m, Stream s)
{
    return s == Stream::In ? m.M_IN : s == Stream::Kbd ? m.M_KBD : m.M_OUT;
}

MidiLampCanvas *canvas(const MIDIIndicator &m, Stream s)
{
    return s == Stream::In ? m.C_IN() : s == Stream::Kbd ? m.C_KBD() : m.C_OUT();
}

SingleShotTimer *timer(const MIDIIndicator &m, Stream s)
{
    return s == Stream::In ? m.Timer_IN() : s == Stream::Kbd ? m.Timer_KBD() : m.Timer_OUT();
}

// Paints the canvas into a transparent 7 by 7 image and reads pixel (3, 3) with the alpha masked
// off, so the result compares with plain RGB constants.
QRgb centre(const MidiLampCanvas &c)
{
    QImage img(7, 7, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter g(&img);
    c.PaintMe(g);
    // The painter is ended before the pixel is read, so all drawing has reached the image.
    g.end();
    return img.pixel(3, 3) & 0xFFFFFF;
}

} // namespace

TEST_F(HeaderFixture, NewLampsAreDarkWithTheirTimersStopped)
{
    MIDIIndicator &m = *strip->M_INDI();
    EXPECT_EQ(m.geometry(), QRect(277, 0, 44, 10));
    for (const LampView &l : lamps) {
        EXPECT_FALSE(flag(m, l.stream)) << l.name;
        EXPECT_FALSE(timer(m, l.stream)->isActive()) << l.name;
        EXPECT_EQ(canvas(m, l.stream)->geometry(), QRect(l.left, 2, 7, 7)) << l.name;
        EXPECT_EQ(canvas(m, l.stream)->toolTip(), QString::fromLatin1(l.tip)) << l.name;
        EXPECT_EQ(centre(*canvas(m, l.stream)), MidiLampCanvas::DarkColour) << l.name;
    }
}

TEST_F(HeaderFixture, LampLightsAtOnceAndGoesOutAfterAQuietHalfSecond)
{
    for (const LampView &l : lamps) {
        // A fresh indicator with no parent is made for each lamp on the fixture's clock, so
        // repaint counts start at zero and earlier lamps leave no timers running.
        MIDIIndicator m(nullptr, clock.timers());
        MidiLampCanvas &c = *canvas(m, l.stream);

        // One trigger: lit at once, out 500 ms later, the other lamps untouched.
        trigger(m, l.stream);
        EXPECT_TRUE(flag(m, l.stream)) << l.name;
        EXPECT_EQ(centre(c), l.lit) << l.name;
        // Exactly one of the three flags is set: the triggered stream's.
        EXPECT_EQ(int(m.M_IN) + int(m.M_KBD) + int(m.M_OUT), 1) << l.name;
        clock.advance(499);
        EXPECT_TRUE(flag(m, l.stream)) << l.name;
        // Advancing 499 and then 1 puts the switch-off at exactly 500 ms after the trigger.
        clock.advance(1);
        EXPECT_FALSE(flag(m, l.stream)) << l.name;
        EXPECT_EQ(centre(c), MidiLampCanvas::DarkColour) << l.name;
        // Two repaint requests, one to light the lamp and one to darken it.
        EXPECT_EQ(c.repaintRequests, 2) << l.name;

        // Every 100 ms for three seconds: lit throughout, one repaint to light it, out 500 ms
        // after the last trigger.
        const int before = c.repaintRequests;
        // There are 31 triggers, from t = 0 to 3000, each 100 ms apart. Each one restarts the 500
        // ms timer, so the flag never drops, and the lit state is never repainted again.
        for (int t = 0; t <= 3000; t += 100) {
            trigger(m, l.stream);
            EXPECT_TRUE(flag(m, l.stream)) << l.name << " at " << t;
            clock.advance(100);
            EXPECT_TRUE(flag(m, l.stream)) << l.name << " at " << t + 100;
        }
        EXPECT_EQ(c.repaintRequests, before + 1) << l.name;
        // The last trigger was followed by a 100 ms advance, so 399 more makes 499 ms of quiet
        // with the lamp still lit. One more millisecond turns it out.
        clock.advance(399);
        EXPECT_TRUE(flag(m, l.stream)) << l.name;
        clock.advance(1);
        EXPECT_FALSE(flag(m, l.stream)) << l.name;
        EXPECT_EQ(c.repaintRequests, before + 2) << l.name;
    }
}

TEST_F(HeaderFixture, ReceivedTrafficLightsTheStripsLamps)
{
    struct TrafficCase
    {
        const char *name;
        bool keyboard;                // from the controller keyboard's port
        QList<QByteArray> packets;
        bool in;
        bool kbd;
    };
    const QList<TrafficCase> cases{
        {"note on", false, {midiBytes({0x90, 60, 100})}, true, false},
        {"3-byte controller", false, {midiBytes({0xB0, 7, 100})}, true, false},
        {"several controllers in one packet", false, {midiBytes({0xB0, 99, 1, 0xB0, 98, 2})}, false, false},
        {"clock alone", false, {midiBytes({0xF8}), midiBytes({0xF8})}, false, false},
        {"SysEx continuation only", false, {midiBytes({0x11, 0x12, 0xF7})}, false, false},
        {"empty packet", false, {QByteArray()}, false, false},
        {"keyboard note", true, {midiBytes({0x90, 60, 100})}, false, true},
        {"keyboard clock", true, {midiBytes({0xF8})}, false, false},
    };
    for (const TrafficCase &c : cases) {
        // The 1000 ms advance outlasts the 500 ms lamp time, so lamps lit by the previous case are
        // out. Resetting the receive state keeps a partial message from carrying over.
        clock.advance(1000);
        MIDI_Module::resetReceiveState();
        for (const QByteArray &p : c.packets)
            c.keyboard ? MIDI_Module::receiveKeyboardPacket(p) : MIDI_Module::receiveSynthPacket(p);
        EXPECT_EQ(strip->M_INDI()->M_IN, c.in) << c.name;
        EXPECT_EQ(strip->M_INDI()->M_KBD, c.kbd) << c.name;
    }
}

TEST_F(HeaderFixture, SysexInSeveralPacketsLightsInAtItsFirstPacketOnly)
{
    // The dump is sent in 12-byte slices, and mid() gives a shorter last slice when the size is
    // not a multiple of 12.
    const QByteArray dump = ver2Message(0x03, 2339);
    MIDIIndicator &m = *strip->M_INDI();
    // 12-byte packets, one every 50 ms: the lamp goes out 500 ms after the first one.
    int at = 0;
    for (qsizetype offset = 0; offset < dump.size(); offset += 12, at += 50) {
        MIDI_Module::receiveSynthPacket(dump.mid(offset, 12));
        // Only the first packet triggers, so the lamp is lit for the ticks at 0 to 450 ms and out
        // from 500 ms on, even though packets keep arriving.
        if (at < 500)
            EXPECT_TRUE(m.M_IN) << "at " << at;
        else
            EXPECT_FALSE(m.M_IN) << "at " << at;
        clock.advance(50);
    }
    // Two repaints, one lit and one dark, show that the later packets did not retrigger the lamp.
    EXPECT_EQ(m.C_IN()->repaintRequests, 2);
    EXPECT_TRUE(session().onLine.ON_LINE);
}

// The OUT lamp the sends flash is the strip's indicator's.
TEST_F(HeaderFixture, TheOutLampTheSendsFlashIsTheStrips)
{
    MIDI_OSX_Module::OutLamp *lamp = MIDI_OSX_Module::OutLamp::installed();
    ASSERT_NE(lamp, nullptr);
    lamp->Trigger_OUT();
    EXPECT_TRUE(strip->M_INDI()->M_OUT);
    EXPECT_FALSE(strip->M_INDI()->M_IN);
    EXPECT_FALSE(strip->M_INDI()->M_KBD);
}

TEST_F(HeaderFixture, StripHandsTheLampsBackWhenItGoes)
{
    // The strip itself is the installed out lamp while it lives.
    EXPECT_EQ(MIDI_OSX_Module::OutLamp::installed(), strip.get());
    strip.reset();
    // A packet is received after the strip is destroyed, with no indicator left to light.
    MIDI_Module::receiveSynthPacket(midiBytes({0x90, 60, 100}));
    EXPECT_EQ(MIDI_OSX_Module::OutLamp::installed(), nullptr);
    EXPECT_EQ(N_o_t_e_s::onLineTimer(), nullptr);
}

// A strip made later takes the out lamp and the on-line timer over; the earlier one going leaves
// them with it.
TEST_F(HeaderFixture, TheEarlierStripGoingLeavesTheLampsWithTheLaterOne)
{
    // A second strip on the same clock is made while the first still lives.
    auto later = std::make_unique<TopFrame>(nullptr, clock.timers());
    strip.reset();
    EXPECT_EQ(MIDI_OSX_Module::OutLamp::installed(), later.get());
    EXPECT_NE(N_o_t_e_s::onLineTimer(), nullptr);

    // Once the last strip goes, the out lamp and the on-line timer are both cleared.
    later.reset();
    EXPECT_EQ(MIDI_OSX_Module::OutLamp::installed(), nullptr);
    EXPECT_EQ(N_o_t_e_s::onLineTimer(), nullptr);
}
