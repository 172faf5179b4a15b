#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The fields of a /proc stat file (/proc/PID/stat, /proc/PID/task/TID/stat) that follow the
// command name, which may hold spaces and ends with ')': the first is the state (field 3 of
// proc(5)), the second the parent's pid, and so on. Empty when the file cannot be read.
QList<QByteArray> procStatFields(const QString &path);
