#include <QCoreApplication>
#include <gtest/gtest.h>

#include "support/EarlierTestsSettled.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Corvanel"));
    QCoreApplication::setOrganizationName(QStringLiteral("Corvanel"));
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new EarlierTestsSettled);
    return RUN_ALL_TESTS();
}
