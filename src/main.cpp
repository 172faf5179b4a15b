#include <QApplication>

#include "app/App.h"

int main(int argc, char *argv[])
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvanel"));
    QApplication::setOrganizationName(QStringLiteral("Corvanel"));
    return App::run(qapp);
}
