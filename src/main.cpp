#include <QApplication>

#include "app/App.h"
#include "app/AppStyle.h"
#include "app/FirstPaintReport.h"
#include "app/StartupHeap.h"
#include "controls/SkinFonts.h"

int main(int argc, char *argv[])
{
    FirstPaintReport::startClock();
    StartupHeap::prepare();
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvanel"));
    QApplication::setOrganizationName(QStringLiteral("Corvanel"));
    AppStyle::install();
    SkinFonts::RegisterEmbeddedFonts();
    return App::run(qapp);
}
