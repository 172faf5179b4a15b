#pragma once

#include "app/App.h"
#include "controls/MesQ.h"
#include "app/QuitApp.h"
#include "controls/YesNoBox.h"
#include "core/app/Additions_Module.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Declarations.h"
#include "core/app/Key_Piano_Module.h"
#include "core/app/Prefer_Module.h"
#include "core/app/Preferences_Module_Editor.h"
#include "editor/MIDI_IO.h"
#include "core/midi/MidiSenders.h"
#include "core/files/FileServices.h"
#include "core/files/Folders.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/RecordingMidiOutput.h"
#include "phantom/FileH.h"
#include "phantom/PhantomClass.h"
#include "support/MessageCapture.h"
#include "support/MidiGlobalsGuard.h"
#include "support/Patience.h"
#include "support/Sanitized.h"
#include "support/TempFolders.h"

#include <QFile>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

// Puts every global the start-up and the quit touch back to its start value.
inline void resetShellGlobals()
{
    Additions_Module::QUITED() = false;
    Prefer_Module::Pref_Control() = {1};
    Prefer_Module::PrefColor() = {};
    Declarations::ssA() = {};
    Declarations::MACX() = false;
    Key_Piano_Module::MIDI_CH() = 0;
    Key_Piano_Module::MIDIVolume() = 0;
    Key_Piano_Module::octave() = 0;
    Declaration_Module::LIVEEDIT() = false;
    Preferences_Module::editorPrefs() = {};
    // The start-up's phantom bank store keeps the path of this test's temporary folder: left
    // behind, the next test's save at quit would write there after the folder is gone.
    FileH::PhC().reset();
}

// The lines of a settings file as written (one value a line, each ended by "\n").
inline QStringList fileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

// The whole application in temporary folders, without a MIDI service (the start-up then says
// "Couldn't create a MIDI Client..." and goes on), with the quit question answered by the test.
class ShellFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetShellGlobals();
        MIDI_OSX_Module::setBackendFactory([] { return std::unique_ptr<MidiBackend>(); });
    }

    void TearDown() override
    {
        App::setYesNoHook({});
        ZZZZZ::setMOKBoxHook({});
        MIDI_Module::setOutput(nullptr);
        Additions_Module::setMainWindow(nullptr);
        window.reset();
        delete MIDI_IO::existing();
        resetShellGlobals();
    }

    void startApp()
    {
        window.reset(App::startUp());
        ASSERT_NE(window, nullptr);
        // After the start-up: the NRPNs of the quit are recorded in place of the port.
        MIDI_Module::setOutput(&recorded);
    }

    // Every quit question is answered with this button; asked counts the questions.
    void answerQuit(QMessageBox::StandardButton answer)
    {
        App::setYesNoHook([this, answer](QMessageBox &box) {
            ++asked;
            askedText = box.text();
            box.button(answer)->click();
        });
    }

    QString appFile(const QString &name) const { return app_App_Path() + name; }

    TempFolders folders;
    MessageCapture messages;
    MidiGlobalsGuard midi;
    RecordingMidiOutput recorded;
    std::unique_ptr<QMainWindow> window;
    int asked = 0;
    QString askedText;
};
