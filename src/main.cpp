#include <QApplication>

#include "app/App.h"
#include "app/AppStyle.h"
#include "app/FirstPaintReport.h"
#include "app/StartupHeap.h"
#include "controls/SkinFonts.h"
#include "core/files/FileTypes_Z8.h"

int main(int argc, char *argv[])
{
    const QElapsedTimer started = FirstPaintReport::startClock();
    StartupHeap::prepare();
    // The file types: the Zarezev '08 ones first, then the Ver2 ones.
    FileTypes_Z8::_Initialize();
    static_cast<void>(V2_FileTypes::all());
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvanel"));
    QApplication::setOrganizationName(QStringLiteral("Corvanel"));
    AppStyle::install();
    SkinFonts::RegisterEmbeddedFonts();
    return App::run(qapp, started);
}
