/*
 * Entry point of the widget test programs: it picks a Qt platform, builds the QApplication,
 * registers the embedded skin fonts, and then runs every test under a session for the run with the
 * same two listeners as the core tests.
 */
#include <QApplication>
#include <gtest/gtest.h>

#include "support/EarlierTestsSettled.h"
#include "support/SessionPerTest.h"

#include "controls/SkinFonts.h"

int main(int argc, char **argv)
{
    // The platform has to be set before QApplication is built; it defaults to offscreen only when
    // unset, so a platform the caller sets is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvanel"));
    QApplication::setOrganizationName(QStringLiteral("Corvanel"));
    // The fonts are registered once, before any test builds a widget that uses them.
    SkinFonts::RegisterEmbeddedFonts();
    // The test program's session, beneath the one each test gets.
    SessionScope run;
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new EarlierTestsSettled);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SessionPerTest);
    return RUN_ALL_TESTS();
}
