#pragma once

#include "core/app/UserMessage.h"

// Shows what code without windows tells the user (UserMessage::show) in a message box, installed
// for as long as it lives (the presenter before is put back after).
class UserMessageBox final : public UserMessage::Presenter
{
public:
    UserMessageBox() = default;

    // Opens a box with the text and waits for it to be closed.
    void show(const QString &text) override;

private:
    UserMessage::PresenterInstallation m_installed{this};
};
