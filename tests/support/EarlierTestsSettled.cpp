/*
 * Drains the work earlier tests left queued under a silent presenter, then clears the notices.
 */
#include "EarlierTestsSettled.h"

#include "support/FakeUserMessage.h"
#include "core/midi/ReceivedNotices.h"

#include <QCoreApplication>
#include <QEvent>

void EarlierTestsSettled::OnTestStart(const ::testing::TestInfo &)
{
    {
        const FakeUserMessage dropped;
        QCoreApplication::sendPostedEvents();
        // The plain call leaves DeferredDelete events queued, so they need a call of their own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ReceivedNotices::reset();
}
