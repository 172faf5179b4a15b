#pragma once

#include "BanksFixture.h"
#include "TravellingImage.h"
#include "app/core/Session.h"

#include "app/MesQ.h"
#include "app/Screenshots.h"
#include "app/YesNoBox.h"
#include "app/core/UserMessage.h"
#include "banks/BankClass.h"
#include "banks/M_TRN.h"
#include "banks/Transmit_Support.h"
#include "midi/Program_Module_Dumps.h"
#include "support/ManualTimer.h"

#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QLabel>
#include <QStringList>

// The bank store of BanksFixture with images that travel unchanged; the bank transfer's
// questions answered by the test (`yes`, `answer`), its messages recorded, and staging banks
// and flags reset around each test. With `manual` the Transmit window runs on the fixture's
// hand-driven clock.
class TransferFixture : public BanksFixture
{
protected:
    void SetUp() override
    {
        BanksFixture::SetUp();
        for (int b = 0; b < 8; ++b)
            for (int p = 0; p < 128; ++p)
                setImage(b, p, travelling(image(b, p)));
        for (auto &staging : Transmit_Support::S5_Bank)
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
        UserMessage::setHandler([this](const QString &text) { messages << text; });
    }

    void TearDown() override
    {
        M_TRN::setShownHook({});
        M_TRN::setTimerFactory({});
        App::setYesNoHook({});
        ZZZZZ::setMOKBoxHook({});
        UserMessage::setHandler({});
        for (auto &staging : Transmit_Support::S5_Bank)
            staging.reset();
        session().bankReceive.Receive_ON = false;
        session().bankReceive.Receive_TYPE = 0;
        BanksFixture::TearDown();
    }

    void useManualClock()
    {
        M_TRN::setTimerFactory([this] { return std::make_unique<ManualTimer>(clock); });
    }

    // Runs the window's steps while it is shown.
    void whenShown(std::function<void(M_TRN &)> steps) { M_TRN::setShownHook(std::move(steps)); }

    ManualClock clock;
    bool yes = true;
    int answer = 1; // 0 Cancel, 1 OK, 2 NO
    QStringList questions;
    QStringList messages;
};
