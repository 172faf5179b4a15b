/*
 * Entry point of the non-GUI test programs: it names the application, opens a SessionScope that
 * lives for the whole run, and adds the EarlierTestsSettled and SessionPerTest listeners before
 * RUN_ALL_TESTS runs every test.
 */
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "support/EarlierTestsSettled.h"
#include "support/SessionPerTest.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Corvanel"));
    QCoreApplication::setOrganizationName(QStringLiteral("Corvanel"));
    // The test program's session, beneath the one each test gets.
    SessionScope run;
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new EarlierTestsSettled);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SessionPerTest);
    return RUN_ALL_TESTS();
}
