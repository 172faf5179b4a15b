#pragma once

// The V-Piano window (one for the whole test program, as for a run) at its opening state, with
// the play state at its start values, and mouse gestures on its controls.
#include "app/AppReceiveTargets.h"
#include "controls/KeyboardKeys.h"
#include "core/app/Key_Piano_Module.h"
#include "core/app/Key_Play_Module.h"
#include "controls/Back_Module.h"
#include "controls/GrandPiano_Class.h"
#include "controls/ParameterP.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "app/AppPlayingHooks.h"
#include "tools/StatWin.h"
#include "tools/VPiano.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>

#include <gtest/gtest.h>

// A mouse event as the window system delivers it, the left button held from press to release.
inline void mouseAt(QWidget *w, QEvent::Type type, QPoint at)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The x of a white key's middle on the piano (key counted from its left edge), low on the keys.
inline QPoint whiteKeyAt(qint64 key)
{
    constexpr int Offsets[12] = {0, 11, 18, 32, 36, 54, 65, 72, 84, 90, 104, 108};
    return {int(126 * (key / 12) + Offsets[key % 12] + 9), 80};
}

// A mouse drag over the keys, pressed on the first and released on the last.
inline void dragOverKeys(GrandPiano_Class *piano, const QList<qint64> &keys)
{
    mouseAt(piano, QEvent::MouseButtonPress, whiteKeyAt(keys.first()));
    for (qint64 key : keys.mid(1))
        mouseAt(piano, QEvent::MouseMove, whiteKeyAt(key));
    mouseAt(piano, QEvent::MouseButtonRelease, whiteKeyAt(keys.last()));
}

class VPianoFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Back_Module::SetEditBack(); }

    void SetUp() override
    {
        Key_Piano_Module::MIDI_CH() = 0;
        Key_Piano_Module::MIDIVolume() = 100;
        Key_Piano_Module::octave() = 48;
        Key_Play_Module::NOTE_KEY().fill(false);
        KeyboardKeys::install();
        piano = VPiano::instance();
        // The window lives for the whole test program: its wheels start as at the first opening,
        // wherever an earlier test left them.
        piano->ModC11()->Open();
        piano->WheelC11()->Open();
        piano->Transp = 36;
        piano->Adj = 0;
        piano->LabOct()->setText(QStringLiteral(" Oct + 3"));
        piano->Slid()->setVisible(false);
        piano->resize(VPiano::Width, VPiano::Height);
        piano->show();
        // Open in this test's session too, as it is in the run's that opened it.
        Key_Piano_Module::VPiano_Win() = true;
        piano->EndNotes();
        for (qint64 note = 0; note < 128; ++note)
            piano->NoteOFF(note);
        for (qint64 key = 0; key < 128; ++key)
            piano->GrandP()->PaintKeyUP(key, false);
    }

    void TearDown() override
    {
        piano->hide();
        Key_Play_Module::releaseHeldKeys();
        Key_Play_Module::NOTE_KEY().fill(false);
        Key_Piano_Module::MIDI_CH() = 0;
    }

    // The status popup and the keys lit by computer-keyboard playing, as the start-up installs them.
    AppPlayingHooks playing{TimerService::qt()};
    VPiano *piano = nullptr;
    // Received notes reach the window as in the program.
    AppReceiveTargets receiveTargets;
};
