#pragma once

// What the program tells the user (UserMessage) while one lives, recorded instead of shown: a
// benchmark that must not be told anything reports a failure when it was; one that expects
// messages it does not look at just drops them. The presenter before is put back after.
#include "core/app/UserMessage.h"

#include <QStringList>

class ToldTexts final : public UserMessage::Presenter
{
public:
    void show(const QString &text) override { texts << text; }

    QStringList texts;

private:
    UserMessage::PresenterInstallation m_installed{this};
};
