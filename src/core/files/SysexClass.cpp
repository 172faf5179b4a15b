/*
 * Cuts bytes into SysEx messages from F0 to F7, keeps those of program-dump length, then
 * classifies them and unpacks program images. Extract must run first; the other methods use the
 * SYX and Count it fills.
 */
#include "core/files/SysexClass.h"

#include "core/midi/MidiCc.h"
#include "core/midi/ZUZ_Zip.h"
#include "core/model/ProgramLayout.h"

void SysexClass::Extract(const QByteArray &data)
{
    Count = 0;
    SYX.clear();
    qsizetype at = 0;
    while (at < data.size()) {
        const qsizetype start = data.indexOf(char(MidiCc::SysexStart), at);
        if (start < 0)
            break;
        // Searching from start + 1 pairs each F0 with the nearest F7 after it; an F0 with no later
        // F7 ends the scan.
        const qsizetype end = data.indexOf(char(MidiCc::SysexEnd), start + 1);
        if (end < 0)
            break;
        // Only a message of the dump's length is copied out.
        if (end - start + 1 == ProgramDumpBytes)
            additem(data.mid(start, end - start + 1));
        // The scan resumes after the F7, so a message of the wrong length is skipped whole, any F0
        // inside it included.
        at = end + 1;
    }
}

void SysexClass::additem(const QByteArray &message)
{
    if (message.size() != ProgramDumpBytes)
        return;
    SYX.append(message);
    Count = SYX.size();
}

int SysexClass::syxType(qint64 index) const
{
    if (index < 0 || index >= Count || index >= SYX.size())
        return 0;
    const QByteArray &message = SYX.at(index);
    return message.size() == ProgramDumpBytes && quint8(message.at(3)) == Ver2Sysex::ProgramDump ? 5 : 0;
}

qint64 SysexClass::programDumps() const
{
    qint64 n = 0;
    for (qint64 i = 0; i < Count; ++i)
        n += syxType(i) == 5 ? 1 : 0;
    return n;
}

QByteArray SysexClass::programImage(qint64 index) const
{
    if (syxType(index) != 5)
        return QByteArray();
    const QByteArray image = ZUZ_Zip::UnPackData(SYX.at(index));
    // An unpacked image of any other size gives empty, as a message that is no dump does.
    return image.size() == ProgramLayout::ImageSize ? image : QByteArray();
}
