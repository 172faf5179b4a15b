#pragma once

// The real program in a process of its own talking to the simulated instrument over a private
// JACK server: what its tests do alike at their start and end.

#include "core/files/Folders.h"
#include "support/Patience.h"
#include "support/ProgramProcess.h"
#include "Ver2Simulator.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

namespace ProgramWithTheInstrument {

// The instrument's ports saved as the chosen ones in the program's MIDI settings, in the current
// data folder.
inline void saveTheInstrumentsPorts()
{
    const QString folder = app_App_Path();
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile settings(QDir(folder).filePath(QStringLiteral("qlbzuzv2.ini")));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("0\n0\n-1\nver2:ver2 out\n\nver2:ver2 in\noff\non\noff\noff\n");
}

// Starts the program and waits until it has asked the instrument for something (the first
// request comes from a timer of the main window, so the main event loop runs then).
inline void startAndWaitForItsFirstRequest(ProgramProcess &program, const Ver2Simulator &sim)
{
    QString error;
    ASSERT_TRUE(program.start(&error)) << qPrintable(error);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sim.received().isEmpty() || !program.isRunning(); }, ProgramPatienceMs))
        << program.output().toStdString();
    ASSERT_TRUE(program.isRunning()) << program.output().toStdString();
}

// A program still running ends as a user's would, closing its JACK client. A killed one leaves
// its client in the graph: the synchronous test server then holds every cycle, and the
// simulator's close, until the client time-out has run out many times. Then the simulator stops.
inline void endAsAUserWould(ProgramProcess &program, Ver2Simulator &sim)
{
    if (program.isRunning()) {
        program.sendSignal(SIGTERM);
        if (!program.waitForExit(ProgramPatienceMs)) {
            program.sendSignal(SIGKILL);
            program.waitForExit(10000);
        }
    }
    sim.stop();
}

} // namespace ProgramWithTheInstrument
