#include "EarlierTestsSettled.h"

#include "core/app/UserMessage.h"
#include "core/midi/ReceivedNotices.h"

#include <QCoreApplication>
#include <QEvent>

void EarlierTestsSettled::OnTestStart(const ::testing::TestInfo &)
{
    const UserMessage::Handler previous = UserMessage::currentHandler();
    UserMessage::setHandler([](const QString &) {});
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UserMessage::setHandler(previous);
    ReceivedNotices::reset();
}
