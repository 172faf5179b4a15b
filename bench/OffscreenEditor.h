#pragma once

// The program's main window with its real layer panels, started as main() starts it: offscreen,
// in temporary data and settings folders, without a MIDI service and with messages to the user
// dropped. Made once per benchmark program; later calls return the same window.
#include <QApplication>
#include <QCoreApplication>
#include <QMainWindow>
#include <QTemporaryDir>

#include <memory>

#include "app/App.h"
#include "app/core/UserMessage.h"
#include "editor/EditX.h"
#include "midi/MIDI_OSX_Module.h"

inline void ensureBenchApplication()
{
    static int argc = 1;
    static char name[] = "bench";
    static char *argv[] = {name, nullptr};
    if (QApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nothing the program reads or writes touches the user's own folders.
    static QTemporaryDir root;
    qputenv("XDG_DATA_HOME", (root.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (root.path() + QStringLiteral("/config")).toUtf8());
    static QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvanel"));
    QApplication::setOrganizationName(QStringLiteral("Corvanel"));
}

inline EditX *offscreenEditor()
{
    static EditX *window = [] {
        ensureBenchApplication();
        UserMessage::setHandler([](const QString &) {});
        MIDI_OSX_Module::setBackendFactory([] { return std::unique_ptr<MidiBackend>(); });
        QMainWindow *started = App::startUp();
        // Shown and laid out, as the user sees it.
        QCoreApplication::processEvents();
        return static_cast<EditX *>(started);
    }();
    return window;
}
