/*
 * Reads the whole stat file and splits what follows the last ')' and its space on single spaces.
 */
#include "ProcStat.h"

#include <QFile>

QList<QByteArray> procStatFields(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = file.readAll();
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return {};
    return line.mid(close + 2).trimmed().split(' ');
}
