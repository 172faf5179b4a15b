#pragma once

#include "core/app/UserMessage.h"
#include "support/InstalledFake.h"

#include <functional>

// A user-message presenter for tests, installed while the object lives (InstalledFake): show
// runs onShow when one is set, else drops the text.
class FakeUserMessage final
    : public InstalledFake<UserMessage::Presenter, UserMessage::PresenterInstallation, UnsetEntries::AnswerEmpty>
{
public:
    std::function<void(const QString &)> onShow;

    void show(const QString &text) override { run(onShow, &Presenter::show, text); }
};
