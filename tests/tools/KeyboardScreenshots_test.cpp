// Pictures of the keyboards for review: screenshots/v-piano.png (keys lit by the mouse and by an
// outside note, the pitch wheel bent, the velocity slider open) and split-point-dark.png /
// split-point-light.png (the strip over the main window, a key held, in both appearances).
#include "VPianoFixture.h"

#include "app/Screenshots.h"
#include "controls/WindowUtils.h"
#include "core/midi/MidiSenders.h"
#include "editor/EditXFixture.h"
#include "controls/GrandPiano_Roll.h"
#include "tools/SplitW.h"

#include <QPainter>
#include <QPalette>

namespace {

using VPianoScreenshot = VPianoFixture;

TEST_F(VPianoScreenshot, PlayedAndLit)
{
    // A recording output catches the notes and wheel messages the picture's actions send; the
    // output is reset before the test ends.
    RecordingMidiOutput out;
    MIDI_Module::setOutput(&out);
    mouseAt(piano->GrandP(), QEvent::MouseButtonPress, whiteKeyAt(16));
    // Two notes lit as if they came from outside: 55 and 66.
    piano->NoteON(36 + 19);
    piano->NoteON(36 + 30);
    piano->WheelC11()->Event_MouseDrag(0, 30);
    piano->Label_MouseUp(2);
    ASSERT_TRUE(saveScreenshot(*piano, QStringLiteral("v-piano")));
    const QImage picture = piano->grab().toImage();
    EXPECT_EQ(picture.size(), QSize(VPiano::Width, VPiano::Height));
    // The top-left pixel, masked to RGB so that alpha is ignored.
    EXPECT_EQ(picture.pixel(3, 3) & 0xFFFFFF, 0x292929u);
    // Releases the key pressed at the start.
    mouseAt(piano->GrandP(), QEvent::MouseButtonRelease, whiteKeyAt(16));
    piano->Slid_MouseExit();
    MIDI_Module::setOutput(nullptr);
}

class SplitScreenshot : public EditXFixture
{
protected:
    void TearDown() override
    {
        // Closes a strip an assertion left open, flushes its deferred delete and restores the
        // default palette, so later tests do not start in this test's appearance.
        if (SplitW *w = SplitW::existing())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::setPalette(QPalette());
        EditXFixture::TearDown();
    }
};

TEST_F(SplitScreenshot, OverTheMainWindowInBothAppearances)
{
    // Loaded only when the table is still empty.
    if (!Ver_2_Module::ParV[0])
        Ver_2_Module::Load_X6_Parameters();
    openWindow();
    SplitW::install(window->closeSplitWindow);
    window->show();
    // The window colour of the palette decides the appearance, as the assertion inside checks.
    for (const bool dark : {true, false}) {
        SCOPED_TRACE(dark);
        QPalette palette;
        palette.setColor(QPalette::Window, dark ? QColor(0x30, 0x30, 0x30) : QColor(0xEC, 0xEC, 0xEC));
        QApplication::setPalette(palette);
        ASSERT_EQ(Additions_Module::isDarkAppearance(), dark);
        // The strip is centred across the main window, 200 px below its top.
        const QPoint place((window->width() - SplitW::Width) / 2, 200);
        SplitW::showAt(window->x() + place.x(), window->y() + place.y());
        SplitW *strip = SplitW::existing();
        ASSERT_NE(strip, nullptr);
        strip->Piano_C_ShowKey(60);
        strip->Piano_C()->PianoZone(63 * 5 + 4, 40);
        strip->Piano_C()->KON[60] = true;
        // The strip is a window of its own, so it is grabbed separately and painted onto the main
        // window's picture at the same place.
        QImage picture = window->grab().toImage();
        {
            QPainter g(&picture);
            // The painter ends at the closing brace, so the picture is complete before it is
            // saved.
            g.drawPixmap(place, strip->grab());
        }
        const QString name = dark ? QStringLiteral("split-point-dark") : QStringLiteral("split-point-light");
        const QString dir = QStringLiteral(CORVANEL_TEST_BINARY_DIR "/screenshots");
        QDir().mkpath(dir);
        ASSERT_TRUE(picture.save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
        // Behind the label: the window's own background in the dark appearance, 0x525252 in
        // the light one.
        const QImage alone = strip->grab().toImage();
        // Checked on the strip alone, 2 px right of the piano and 2 px down.
        EXPECT_EQ((alone.pixel(SplitW::PianoWidth + 2, 2) & 0xFFFFFF) == 0x525252u, !dark);
        // The held key is cleared before the strip closes, so the next pass starts unlit.
        strip->Piano_C()->KON[60] = false;
        strip->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
