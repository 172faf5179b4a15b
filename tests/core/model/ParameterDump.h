#pragma once

#include <QString>
#include <QStringList>

#include "core/model/ProgramLayout.h"
#include "core/model/Ver_2_Module.h"

// One line per record, every field the table construction sets:
// slot|x xIndex|g Group|"Caption"|Left,Top,WidthxHeight|Min..Max|c CntType|p Param|n NRPN|v xValue|
// V (Visible) or -, N (NoCap) or -|s seq_mode,seq_Note,seq_index
inline QString dumpRecord(int slot, const QlbVirCont &r)
{
    return QStringLiteral("%1|x%2|g%3|\"%4\"|%5,%6,%7x%8|%9..%10|c%11|p%12|n%13|v%14|%15%16|s%17,%18,%19")
        .arg(slot)
        .arg(r.xIndex)
        .arg(r.Group)
        .arg(r.Caption)
        .arg(r.Left)
        .arg(r.Top)
        .arg(r.Width)
        .arg(r.Height)
        .arg(r.Min)
        .arg(r.Max)
        .arg(r.CntType)
        .arg(r.Param)
        .arg(r.NRPN)
        .arg(r.xValue)
        .arg(r.Visible ? QStringLiteral("V") : QStringLiteral("-"))
        .arg(r.NoCap ? QStringLiteral("N") : QStringLiteral("-"))
        .arg(r.seq_mode)
        .arg(r.seq_Note)
        .arg(r.seq_index);
}

inline QStringList dumpTable()
{
    QStringList lines;
    for (int i = 0; i < ProgramLayout::ImageSize; ++i)
        lines << dumpRecord(i, *Ver_2_Module::ParV[i]);
    return lines;
}
