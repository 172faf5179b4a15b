#pragma once

#include "core/app/UserMessage.h"
#include "support/InstalledFake.h"

#include <QStringList>

// Records every text shown through UserMessage while the object lives, instead of showing it
// (the presenter before is put back after).
class MessageCapture final
    : public InstalledFake<UserMessage::Presenter, UserMessage::PresenterInstallation, UnsetEntries::AnswerEmpty>
{
public:
    void show(const QString &text) override { m_texts.append(text); }

    const QStringList &texts() const { return m_texts; }
    void clear() { m_texts.clear(); }

private:
    QStringList m_texts;
};
