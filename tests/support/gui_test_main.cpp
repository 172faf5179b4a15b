#include <QApplication>
#include <gtest/gtest.h>

#include "support/EarlierTestsSettled.h"

#include "controls/SkinFonts.h"

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvanel"));
    QApplication::setOrganizationName(QStringLiteral("Corvanel"));
    SkinFonts::RegisterEmbeddedFonts();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new EarlierTestsSettled);
    return RUN_ALL_TESTS();
}
