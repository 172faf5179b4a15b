#pragma once

#include <QDir>
#include <QString>
#include <QWidget>

// Saves a picture of a widget under the test build folder (screenshots/NAME.png).
inline bool saveScreenshot(QWidget &widget, const QString &name)
{
    const QString dir = QStringLiteral(CORVANEL_TEST_BINARY_DIR "/screenshots");
    QDir().mkpath(dir);
    return widget.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}
