#pragma once

#include "BanksFixture.h"
#include "TravellingImage.h"
#include "core/app/Session.h"

#include "controls/MesQ.h"
#include "app/Screenshots.h"
#include "controls/YesNoBox.h"
#include "support/FakeUserMessage.h"
#include "banks/BankClass.h"
#include "banks/M_REC.h"
#include "banks/M_TRN.h"
#include "banks/Transmit_Support.h"
#include "core/midi/Program_Module_Dumps.h"
#include "support/ManualTimer.h"
#include "support/WhenModalShown.h"

#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QLabel>
#include <QStringList>
#include <optional>

// The bank store of BanksFixture with images that travel unchanged; the bank transfer's
// questions answered by the test (`yes`, `answer`), its messages recorded, and staging banks
// and flags reset around each test. After useManualClock() the timers handed to the Transmit
// window (timers()) run on the fixture's hand-driven clock, before it the real ones.
class TransferFixture : public BanksFixture
{
protected:
    void SetUp() override
    {
        BanksFixture::SetUp();
        for (int b = 0; b < 8; ++b)
            for (int p = 0; p < 128; ++p)
                setImage(b, p, travelling(image(b, p)));
        for (auto &staging : Transmit_Support::S5_Bank())
            staging.reset();
        session().bankReceive.Receive_ON = false;
        session().bankReceive.Receive_TYPE = 0;
        App::setYesNoHook([this](QMessageBox &box) {
            questions << box.text();
            box.button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        ZZZZZ::setMOKBoxHook([this](MesQ &box) {
            questions << box.label()->text();
            box.cmdOK(answer)->click();
        });
        shownMessages.emplace();
        shownMessages->onShow = [this](const QString &text) { messages << text; };
    }

    void TearDown() override
    {
        transmitShown.disarm();
        receiveShown.disarm();
        App::setYesNoHook({});
        ZZZZZ::setMOKBoxHook({});
        shownMessages.reset();
        for (auto &staging : Transmit_Support::S5_Bank())
            staging.reset();
        session().bankReceive.Receive_ON = false;
        session().bankReceive.Receive_TYPE = 0;
        BanksFixture::TearDown();
    }

    void useManualClock() { m_manual = true; }

    // The timers a transmission is handed.
    const TimerService &timers() const { return m_manual ? clock.timers() : TimerService::qt(); }

    // Runs the window's steps while it is shown.
    void whenShown(std::function<void(M_TRN &)> steps) { transmitShown.arm(std::move(steps)); }

    // Steps run on the Transmit and the Receive window once each shows modally.
    WhenModalShown<M_TRN> transmitShown;
    WhenModalShown<M_REC> receiveShown;

    ManualClock clock;
    bool yes = true;
    int answer = 1; // 0 Cancel, 1 OK, 2 NO
    QStringList questions;
    QStringList messages;
    // What the code tells the user goes to messages from SetUp to TearDown.
    std::optional<FakeUserMessage> shownMessages;

private:
    bool m_manual = false;
};
