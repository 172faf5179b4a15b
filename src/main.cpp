#include <QApplication>

#include "app/App.h"
#include "app/AppStyle.h"
#include "app/FirstPaintReport.h"
#include "app/StartupHeap.h"
#include "controls/SkinFonts.h"
#include "core/files/FileTypes_Z8.h"

#include <csignal>

int main(int argc, char *argv[])
{
    // A message written where nobody reads any more (the reader of the program's output, such as
    // the logger of the session that started it, ended first) fails instead of ending the program
    // with nothing saved.
    std::signal(SIGPIPE, SIG_IGN);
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
