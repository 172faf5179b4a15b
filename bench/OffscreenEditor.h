#pragma once

// The program's main window with its real layer panels, started as main() starts it: offscreen,
// in temporary data and settings folders, without a MIDI service and with messages to the user
// dropped. Made once per benchmark program inside the QApplication of its main()
// (BenchMain.h); later calls return the same window, and closeOffscreenEditor() deletes it, and
// stops dropping the messages, before the application ends.
#include <QApplication>
#include <QCoreApplication>
#include <QMainWindow>
#include <QTemporaryDir>

#include <memory>

#include "ToldTexts.h"
#include "app/App.h"
#include "app/QuitApp.h"
#include "core/app/Additions_Module.h"
#include "editor/EditX.h"
#include "core/midi/MIDI_OSX_Module.h"

// Names the application and keeps everything the program reads or writes out of the user's
// own folders.
inline void prepareBenchApplication()
{
    static std::unique_ptr<QTemporaryDir> root;
    if (root)
        return;
    root = std::make_unique<QTemporaryDir>();
    qputenv("XDG_DATA_HOME", (root->path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (root->path() + QStringLiteral("/config")).toUtf8());
    QApplication::setApplicationName(QStringLiteral("Corvanel"));
    QApplication::setOrganizationName(QStringLiteral("Corvanel"));
}

// The same, under the name the benchmarks that start the program themselves use.
inline void ensureBenchApplication()
{
    prepareBenchApplication();
}

inline std::unique_ptr<QMainWindow> &offscreenEditorWindow()
{
    static std::unique_ptr<QMainWindow> window;
    return window;
}

// What the program tells the user, dropped while the window is open.
inline std::unique_ptr<ToldTexts> &offscreenEditorMessages()
{
    static std::unique_ptr<ToldTexts> messages;
    return messages;
}

inline EditX *offscreenEditor()
{
    static bool tried = false;
    if (!tried) {
        tried = true;
        prepareBenchApplication();
        offscreenEditorMessages() = std::make_unique<ToldTexts>();
        MIDI_OSX_Module::setBackendFactory([] { return std::unique_ptr<MidiBackend>(); });
        offscreenEditorWindow().reset(App::startUp());
        // Shown and laid out, as the user sees it.
        QCoreApplication::processEvents();
    }
    return static_cast<EditX *>(offscreenEditorWindow().get());
}

inline void closeOffscreenEditor()
{
    Additions_Module::setMainWindow(nullptr);
    offscreenEditorWindow().reset();
    offscreenEditorMessages().reset();
}
