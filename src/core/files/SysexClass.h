#pragma once

#include "core/midi/Ver2Sysex.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

// Cuts a file into SysEx messages and keeps those that can be program dumps (2346 bytes), for
// the import of program dumps into the library. A message runs from an F0 to the first F7
// after it, both included; bytes outside messages are skipped. Any number of messages is kept.
class SysexClass
{
public:
    static constexpr qsizetype ProgramDumpBytes = Ver2Sysex::ProgramDumpSize;

    // Messages kept by the last split, in file order.
    qint64 Count = 0;
    QList<QByteArray> SYX;

    // Splits the data; the kept messages replace those of an earlier split.
    void Extract(const QByteArray &data);
    // 5 when kept message i is a program dump (2346 bytes, fourth byte 02); 0 otherwise and for
    // an index outside the kept messages.
    int syxType(qint64 index) const;
    // The number of kept messages that are program dumps.
    qint64 programDumps() const;
    // The 2048-byte program image of kept message i, or empty when it is no program dump.
    QByteArray programImage(qint64 index) const;

private:
    // Keeps the message when it is exactly 2346 bytes long.
    void additem(const QByteArray &message);
};
