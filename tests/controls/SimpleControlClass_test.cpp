// The drawn panel element: hit test, LED and caption in its picture, and the
// NRPN that setValue sends on request.
#include <QPainter>
#include <gtest/gtest.h>

#include "core/app/Key_Piano_Module.h"
#include "controls/Back_Module.h"
#include "controls/SimpleControlClass.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/PacedSendQueue.h"
#include "core/midi/RecordingMidiOutput.h"

namespace {

// Each test starts with an empty paced send queue, MIDI channel 0, output recorded in out and a
// 300 by 150 panel filled plain blue, so any pixel an element draws stands out from it.
class PanelElement : public ::testing::Test {
protected:
    void SetUp() override
    {
        MIDI_Module::pacedQueue().clear();
        Key_Piano_Module::MIDI_CH() = 0;
        // TearDown detaches out again before the fixture, and with it out, is destroyed.
        MIDI_Module::setOutput(&out);
        panel = QImage(300, 150, QImage::Format_ARGB32_Premultiplied);
        panel.fill(qRgb(0, 0, 255));
    }
    void TearDown() override
    {
        MIDI_Module::pacedQueue().clear();
        MIDI_Module::setOutput(nullptr);
    }

    RecordingMidiOutput out;
    QImage panel;
};

// The expected LED is the top-left 28 by 20 part of the lit or unlit LED picture.
QImage Led(bool lit)
{
    return Back_Module::Picture(lit ? QStringLiteral("LED_V2_rect_1.bmp") : QStringLiteral("LED_V2_rect_0.bmp"))
        .copy(0, 0, 28, 20);
}

// Turns a hex string into the raw bytes of one packet, to compare with what out recorded.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

} // namespace

TEST_F(PanelElement, IsMeIsStrict)
{
    // The element sits at (146, 50), 110 by 20; the cases show that only its inside counts, x
    // 147..255 and y 51..69, so the left and top edges and the pixels at left + width and top +
    // height all miss.
    SimpleControlClass e(146, 50, 110, 20, 1, 0, QStringLiteral("Edit Layer B"), 0, 1, 4190, true);
    struct Case {
        qint64 x, y;
        bool in;
    };
    const Case cases[] = {{147, 51, true},  {255, 69, true},  {200, 60, true},  {146, 60, false},
                          {256, 60, false}, {200, 50, false}, {200, 70, false}, {-1, -1, false}};
    for (const Case &c : cases)
        EXPECT_EQ(e.IsMe(c.x, c.y), c.in) << c.x << "," << c.y;
    // A hidden element is never hit, even inside its bounds.
    e.Visible = false;
    EXPECT_FALSE(e.IsMe(200, 60));
}

TEST_F(PanelElement, SetValueSendsTheNrpnOnRequest)
{
    struct Case {
        qint64 nrpn, value;
        bool send, visible;
        QList<QByteArray> expected;
    };
    // The send flag alone decides whether packets go out: the hidden element still sends, and with
    // send false nothing is recorded; each send is four packets.
    const Case cases[] = {
        {4190, 1, true, true, {hex("b06320"), hex("b0625e"), hex("b00600"), hex("b02601")}},
        {4190, 0, true, false, {hex("b06320"), hex("b0625e"), hex("b00600"), hex("b02600")}},
        {5000, 1, false, true, {}},
        // Out of range, also far beyond what an int holds: sent as 0.
        {4190, 512, true, true, {hex("b06320"), hex("b0625e"), hex("b00600"), hex("b02600")}},
        {4190, 0x100000001LL, true, true, {hex("b06320"), hex("b0625e"), hex("b00600"), hex("b02600")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.nrpn << " = " << c.value);
        // out is cleared for each case, so its list holds only that case's packets.
        out.clear();
        SimpleControlClass e(146, 50, 110, 20, 1, 0, QStringLiteral("Edit Layer B"), 0, 1, c.nrpn, c.visible);
        QPainter g(&panel);
        e.setValue(g, c.value, c.send);
        // Value keeps what was passed, even 512 or 0x100000001, although a different value is
        // sent.
        EXPECT_EQ(e.Value, c.value);
        EXPECT_EQ(out.packets(), c.expected);
    }
}

TEST_F(PanelElement, LedFollowsValueAndOtherValuesKeepIt)
{
    // A kind 1 element with no caption, the size of the LED picture, so its whole picture is
    // background and LED.
    SimpleControlClass e(38, 110, 28, 20, 1, 0, QString(), 0, 1, 5000, true);
    {
        QPainter g(&panel);
        e.setValue(g, 1, false);
    }
    Back_Module::SetEditBack();
    // Expected picture: the background's top-left 28 by 20 with the lit LED at (0, 0).
    QImage expected = Back_Module::Shared().ParGBack.copy(0, 0, 28, 20).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&expected);
        p.drawImage(QPoint(0, 0), Led(true));
    }
    EXPECT_EQ(e.ImageX, expected);
    // setValue also draws the element's picture onto the panel at (38, 110).
    EXPECT_EQ(panel.copy(38, 110, 28, 20), expected.convertToFormat(panel.format()));
    const QImage lit = e.ImageX.copy();
    {
        QPainter g(&panel);
        e.setValue(g, 2, false);
    }
    EXPECT_EQ(e.ImageX, lit); // LED as last drawn
    {
        QPainter g(&panel);
        // Value 0 redraws the LED, so the picture changes from the lit one.
        e.setValue(g, 0, false);
    }
    EXPECT_NE(e.ImageX, lit);
    // SetCaption repaints the background over the LED; Paint brings it back.
    e.SetCaption(QString());
    const QImage bare = e.ImageX.copy();
    EXPECT_NE(bare, lit);
    {
        QPainter g(&panel);
        e.Paint(g);
    }
    EXPECT_NE(e.ImageX, bare);
}

TEST_F(PanelElement, PaintCopiesThePictureOnlyWhileVisible)
{
    // Built hidden, so Paint leaves the panel blue at a point inside its bounds.
    SimpleControlClass e(146, 50, 110, 20, 1, 0, QStringLiteral("Edit Layer B"), 0, 1, 4190, false);
    {
        QPainter g(&panel);
        e.Paint(g);
    }
    EXPECT_EQ(panel.pixel(150, 55), qRgb(0, 0, 255));
    e.Visible = true;
    e.Value = 1;
    {
        QPainter g(&panel);
        e.Paint(g);
    }
    // Once visible, Paint copies the whole picture to (146, 50) and nothing outside it: the
    // columns just left and right stay blue.
    EXPECT_EQ(panel.copy(146, 50, 110, 20), e.ImageX.convertToFormat(panel.format()));
    EXPECT_EQ(panel.pixel(145, 55), qRgb(0, 0, 255));
    EXPECT_EQ(panel.pixel(256, 55), qRgb(0, 0, 255));
}

TEST_F(PanelElement, OnlyKindOneShowsLedAndCaption)
{
    Back_Module::SetEditBack();
    const QImage texture = Back_Module::Shared().ParGBack.copy(0, 0, 110, 20).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A kind 0 element with value 1 and a caption still shows nothing but the texture.
    SimpleControlClass other(0, 0, 110, 20, 0, 0, QStringLiteral("Edit Layer B"), 0, 1, 4190, true);
    other.Value = 1;
    {
        QPainter g(&panel);
        other.Paint(g);
    }
    EXPECT_EQ(other.ImageX, texture);

    SimpleControlClass led(0, 0, 110, 20, 1, 0, QStringLiteral("Edit Layer B"), 0, 1, 4190, true);
    // The caption sits right of x 36; nothing of it left of there before the LED is drawn.
    EXPECT_EQ(led.ImageX.copy(0, 0, 36, 20), texture.copy(0, 0, 36, 20));
    EXPECT_NE(led.ImageX.copy(36, 0, 74, 20), texture.copy(36, 0, 74, 20));
    // Kind 1 without a caption, before any value is drawn, shows only the texture: the LED appears
    // only once drawn.
    SimpleControlClass noCaption(0, 0, 110, 20, 1, 0, QString(), 0, 1, 4190, true);
    EXPECT_EQ(noCaption.ImageX, texture);
}
