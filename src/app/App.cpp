#include "app/App.h"

#include "app/App_MenuHandlers.h"
#include "app/ParameterModelServices.h"
#include "app/UserMessageBox.h"
#include "midi/Program_Module_Dumps.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace App {

int run(QApplication &qapp)
{
    installUserMessageBox();
    bindMenuHandlers();
    installParameterModelServices();
    ZUZ_MIDI_Module::installDumpHandlers();
    QWidget window;
    window.setWindowTitle(QStringLiteral("Corvanel"));
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, QColor(0x20, 0x21, 0x24));
    window.setPalette(pal);
    window.setAutoFillBackground(true);
    window.resize(1024, 746);
    window.show();
    return qapp.exec();
}

} // namespace App
