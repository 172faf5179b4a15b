#pragma once

#include <QString>

// The two folders the data and settings files live in. Each path ends with "/", so a file
// name is appended directly (app_App_Path() + "zv2snap.ini"). A folder is created the first
// time its path is asked for; when the platform gives no folder at all the path is empty.

// The folder separator of every path we build.
QString FILE_SEP();

// The application folder: the per-user data folder of the application. The bank data files,
// the snapshot file, the library, the templates and the settings files live here.
QString app_App_Path();

// The user's configuration folder, followed by "/". Not created here: it is the platform's.
QString app_Pref_Path();

// Our own folder inside the configuration folder: app_Pref_Path() + "Corvanel/".
QString PREFER_FOLDER();
