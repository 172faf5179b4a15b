// Pictures of the MIDI setup window for review, both pages in the light and the dark look:
// screenshots/midi-setup-ports-light.png, -controller-light, -ports-dark, -controller-dark.
#include "MidiSetupFixture.h"
#include "core/app/Session.h"

#include "app/Screenshots.h"
#include "editor/MSButton.h"
#include "editor/msCheckClass.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QTest>
#include <QTreeWidget>

// An empty subclass of the shared fixture, so these screenshot tests run under their own suite
// name with the fixture's fake MIDI service and session.
class MidiSetupScreenshots : public MidiSetupFixture
{
};

TEST_F(MidiSetupScreenshots, BothPagesLightAndDark)
{
    // Three ports each way, so the chosen input, output and controller rows can differ from one
    // another in the pictures.
    service->sources = {{"s0", "Midi Through:Midi Through Port-0"}, {"s1", "ver2:ver2 out"}, {"s2", "keys:keys out"}};
    service->destinations = {{"d0", "Midi Through:Midi Through Port-0"}, {"d1", "ver2:ver2 in"}, {"d2", "keys:keys in"}};
    startPorts();
    // Input and output go on the second port, index 1, and the controller on the third, so the
    // ports page shows a highlighted row that is not the first one.
    connectIn(1);
    connectOut(1);
    connectKbd(2);
    session().midiOptions.ClockOn = true;
    Key_Piano_Module::MIDI_CH() = 0;

    const QPalette light = QApplication::palette();
    // The dark palette starts as a copy of the light one and changes only these four roles; every
    // other role keeps its light value.
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(0x2B, 0x2B, 0x2B));
    dark.setColor(QPalette::WindowText, QColor(0xF0, 0xF0, 0xF0));
    dark.setColor(QPalette::Button, QColor(0x3C, 0x3C, 0x3C));
    dark.setColor(QPalette::ButtonText, QColor(0xF0, 0xF0, 0xF0));

    // Each pass shows the window under one palette and deletes it at the end, so the next pass
    // asks instance() for a window again while the new palette is set.
    for (const auto &[look, palette] : {std::pair{"light", light}, std::pair{"dark", dark}}) {
        QApplication::setPalette(palette);
        MIDI_IO *w = MIDI_IO::instance();
        MIDI_IO::Show();
        // The window is waited on until it is exposed before anything is grabbed, so the pictures
        // are never taken of an unpainted window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        // The lists are filled and the status is set on-line before the first picture, so both
        // pages show ports and the on-line status.
        w->DisplayDevices();
        w->SetOnLine();
        w->SetViews(0);
        ASSERT_TRUE(saveScreenshot(*w, QStringLiteral("midi-setup-ports-%1").arg(QLatin1String(look))));
        // The ports page is grabbed and kept here, because the next call switches to the
        // controller page, while the background check below reads the ports page.
        const QImage ports = w->grab().toImage();
        w->SetViews(1);
        ASSERT_TRUE(saveScreenshot(*w, QStringLiteral("midi-setup-controller-%1").arg(QLatin1String(look))));

        // The light look fills the window grey; the dark one leaves the system's background.
        const QPoint blank = w->content()->mapTo(w, QPoint(600, 345));
        // The sample point is a place on the ports page that no control covers. It is mapped from
        // content to window coordinates because the image is of the whole window.
        const QColor back = ports.pixelColor(blank);
        if (QLatin1String(look) == QLatin1String("light"))
            EXPECT_EQ(back, QColor(0x41, 0x41, 0x41));
        else
            EXPECT_NE(back, QColor(0x41, 0x41, 0x41));
        // The chosen input's row is light blue.
        const QRect row = w->cbi()->visualItemRect(w->cbi()->topLevelItem(1));
        // The row rectangle was taken in viewport coordinates. The page is switched back so that
        // the input list is shown again before its viewport is grabbed.
        w->SetViews(0);
        const QImage list = w->cbi()->viewport()->grab().toImage();
        // The sample point is 60 pixels right of the centre of the chosen input's row. A second
        // point, 22 pixels lower, is expected in another colour.
        EXPECT_EQ(list.pixelColor(row.center().x() + 60, row.center().y()), QColor(0x8C, 0xC6, 0xFF));
        EXPECT_EQ(list.pixelColor(row.center().x() + 60, row.center().y() + 22), QColor(0x06, 0x06, 0x06));
        // The window is deleted at the end of each pass.
        delete w;
    }
    // The light palette is put back so that tests run later in the same process do not inherit the
    // dark one.
    QApplication::setPalette(light);
}
