// Pictures of the header strip for review: screenshots/header-strip.png (lamps IN and OUT lit,
// on-line, sync on) and screenshots/header-strip-idle.png (as it opens).
#include "HeaderFixture.h"
#include "core/app/Session.h"

#include "app/Screenshots.h"

TEST_F(HeaderFixture, WritesPicturesOfTheStrip)
{
    showStrip();
    ASSERT_TRUE(saveScreenshot(*strip, QStringLiteral("header-strip-idle")));

    session().onLine.ON_LINE = true;
    Ver_2_Module::set_PAR_SYNC(true);
    strip->TimerONLINE()->start(TopFrame::OnLineDelayMs);
    clock.advance(TopFrame::OnLineDelayMs);
    strip->M_INDI()->Trigger_IN();
    strip->M_INDI()->Trigger_OUT();
    QCoreApplication::processEvents();
    const QImage picture = strip->grab().toImage();
    EXPECT_EQ(picture.size(), QSize(992, 26));
    ASSERT_TRUE(saveScreenshot(*strip, QStringLiteral("header-strip")));
}
