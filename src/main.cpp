#include <QApplication>

#include "app/App.h"
#include "app/FirstPaintReport.h"
#include "controls/SkinFonts.h"

int main(int argc, char *argv[])
{
    FirstPaintReport::startClock();
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvanel"));
    QApplication::setOrganizationName(QStringLiteral("Corvanel"));
    SkinFonts::RegisterEmbeddedFonts();
    return App::run(qapp);
}
