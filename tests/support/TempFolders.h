#pragma once

#include <QTemporaryDir>

// Points the per-user data folder and the config folder at fresh temporary folders
// for the lifetime of the object, so tests never touch the user's real files.
class TempFolders
{
public:
    TempFolders();
    ~TempFolders();

    QString dataPath() const;
    QString configPath() const;

private:
    QTemporaryDir m_root;
    QByteArray m_oldHome;
    QByteArray m_oldData;
    QByteArray m_oldConfig;
};
