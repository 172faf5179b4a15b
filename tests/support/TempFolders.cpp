/*
 * Creates data and config subfolders in a temporary root and points the XDG variables at them
 * while the object lives. The earlier values are put back on destruction.
 */
#include "TempFolders.h"

#include <QDir>
#include <QStandardPaths>

TempFolders::TempFolders()
    : m_oldHome(qgetenv("HOME")), m_oldData(qgetenv("XDG_DATA_HOME")), m_oldConfig(qgetenv("XDG_CONFIG_HOME"))
{
    QDir(m_root.path()).mkpath(QStringLiteral("data"));
    QDir(m_root.path()).mkpath(QStringLiteral("config"));
    qputenv("XDG_DATA_HOME", dataPath().toUtf8());
    qputenv("XDG_CONFIG_HOME", configPath().toUtf8());
    // Without QStandardPaths' test mode, its locations follow the variables set above.
    QStandardPaths::setTestModeEnabled(false);
}

TempFolders::~TempFolders()
{
    qputenv("XDG_DATA_HOME", m_oldData);
    qputenv("XDG_CONFIG_HOME", m_oldConfig);
}

QString TempFolders::dataPath() const { return m_root.path() + QStringLiteral("/data"); }
QString TempFolders::configPath() const { return m_root.path() + QStringLiteral("/config"); }
