#pragma once

#include <QWidget>

#include <memory>

#include "support/ManualTimer.h"
#include "support/TempFolders.h"
#include "editor/IntroCon.h"
#include "editor/Splach_Support.h"

// A stand-in main window in temporary folders holding the intro panel, its timers on a hand-driven clock.
struct IntroFixture {
    TempFolders folders; // the link setting is read from here
    ManualClock clock;
    std::unique_ptr<QWidget> host;
    IntroCon *panel = nullptr;
    int finished = 0;

    explicit IntroFixture(int w = 1013, int h = 700)
    {
        host = std::make_unique<QWidget>();
        host->resize(w, h);
        panel = new IntroCon(host.get(), clock.timers());
        QObject::connect(panel, &IntroCon::introFinished, [this] { ++finished; });
        Splach_Support::setIntroPanel(panel);
        host->show();
    }
    ~IntroFixture() { Splach_Support::setIntroPanel(nullptr); }
};
