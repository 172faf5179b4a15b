#pragma once

#include "controls/YesNoBox.h"
#include "app/AppCommandTargets.h"
#include "core/app/Session.h"
#include "support/FakeUserMessage.h"
#include "core/files/ScriptedDialogs.h"
#include "core/files/ZUZ_FileL_Module_OsUpdate.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/PacedSendQueue.h"
#include "core/midi/RecordingMidiOutput.h"
#include "support/ManualTimer.h"
#include "support/WhenModalShown.h"
#include "tools/ADOSUP.h"
#include "tools/M_UP.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

// Runs the event loop as the program does (the send queue's 1 ms timer keeps its pace) until
// the condition holds or the time is up; true when it holds. QTest::qWaitFor sleeps between its
// turns, which would slow the queue down to one piece per turn.
inline bool runUntil(const std::function<bool()> &condition, int ms)
{
    if (condition())
        return true;
    QEventLoop loop;
    QTimer check;
    check.setInterval(2);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    check.start();
    loop.exec();
    return condition();
}

// An OS file of SysEx messages F0 01 2F 7F ... F7 of messageBytes each, bytes in all.
inline QByteArray osFile(int bytes, int messageBytes = 100)
{
    QByteArray data;
    data.reserve(bytes);
    while (data.size() < bytes) {
        const int n = std::min(messageBytes, int(bytes - data.size()));
        QByteArray m(n, '\0');
        m[0] = char(0xF0);
        for (int i = 1; i < n - 1; ++i)
            m[i] = char((data.size() + i) % 0x80);
        if (n >= 4) {
            m[1] = 0x01;
            m[2] = 0x2F;
            m[3] = 0x7F;
        }
        m[n - 1] = char(0xF7);
        data += m;
    }
    return data;
}

// The OS update windows with their questions answered by the test, messages and the MIDI
// output recorded, the file dialog scripted, and the sending window's timers on a hand-driven
// clock. The opener is installed as the start-up installs it.
class OsUpdateFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedData = session().osUpdate.SYSEXSTR;
        MIDI_Module::pacedQueue().clear();
        MIDI_Module::setOutput(&output);
        output.setDisplayName(QStringLiteral("ver2:ver2"));
        shownMessages.emplace();
        shownMessages->onShow = [this](const QString &text) { messages << text; };
        App::setYesNoHook([this](QMessageBox &box) {
            questions << box.text();
            packetsAtAnswer = int(output.packets().size());
            box.button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        targets = std::make_unique<AppCommandTargets>(clock.timers());
    }

    void TearDown() override
    {
        updaterShown.disarm();
        senderShown.disarm();
        App::setYesNoHook({});
        shownMessages.reset();
        targets.reset();
        MIDI_Module::pacedQueue().clear();
        MIDI_Module::setOutput(nullptr);
        session().osUpdate.SYSEXSTR = savedData;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString file(const QByteArray &bytes)
    {
        const QString path = dir.filePath(QStringLiteral("os%1.syx").arg(++files));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // Runs the OS update as the Help item does: the file is chosen, "OS Update From File..."
    // pressed, and the sending window's steps run once it shows.
    void runUpdate(const QByteArray &bytes, std::function<void(M_UP &)> steps)
    {
        dialogs.answer = bytes.isNull() ? QString() : file(bytes);
        updaterShown.arm([this](ADOSUP &w) {
            w.PushBut(2)->click();
            // The window stays open after a refused file: the test closes it.
            if (ADOSUP::existing() == &w && w.isVisible()) {
                stayedOpen = true;
                w.PushButton1->click();
            }
        });
        senderShown.arm(std::move(steps));
        ZUZ_FileL_Module::OSUPDATER();
    }

    RecordingMidiOutput output;
    ScriptedDialogs dialogs;
    ManualClock clock;
    // Steps run on the updater and the sending window once each shows modally.
    WhenModalShown<ADOSUP> updaterShown;
    WhenModalShown<M_UP> senderShown;
    QTemporaryDir dir;
    int files = 0;
    bool yes = true;
    bool stayedOpen = false;
    int packetsAtAnswer = -1;
    QStringList messages;
    // What the code tells the user goes to messages from SetUp to TearDown.
    std::optional<FakeUserMessage> shownMessages;
    QStringList questions;
    QByteArray savedData;
    // The program's window targets, the OS update window's timers from the clock.
    std::unique_ptr<AppCommandTargets> targets;
};
