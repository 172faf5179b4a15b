/*
 * Gives the session's programs and run flags as references, so callers read and write the running
 * session's values in place. It also formats the labels of banks and slots and clamps or fits
 * values to a size. The label helpers accept any bank: outside 0-7, FormatPrg falls back to a
 * padded number and FormatBank to empty text.
 */
#include "core/app/Declaration_Module.h"

#include "core/app/Session.h"
#include "core/model/ProgramLayout.h"

namespace Declaration_Module {

V2_program &EVL_EDIT() { return session().programs.EVL_EDIT; }
BankStore &V2_PROG() { return session().programs.V2_PROG; }
bool &ArpEdit_ON() { return session().run.ArpEdit_ON; }
QByteArray &MIDIOutXBuffer() { return session().run.MIDIOutXBuffer; }
qint64 &OKSelect() { return session().run.OKSelect; }
int &TimeIntRP() { return session().run.TimeIntRP; }
bool &LIVEEDIT() { return session().run.LIVEEDIT; }
bool &Win_Open_SN() { return session().run.Win_Open_SN; }
bool &Win_split() { return session().run.Win_split; }

QString FormatPrg(qint64 bank, qint64 program)
{
    static const char *const prefixes[8] = {"U 1 P ", "U 2 P ", "U 3 P ", "U 4 P ",
                                            "F 1 P ", "F 2 P ", "F 3 P ", "F 4 P "};
    // Slots are shown counting from 1, so program 0 of bank 2 gives "U 3 P 1".
    const qint64 n = program + 1;
    if (bank >= 0 && bank < ProgramLayout::Banks)
        return QString::fromLatin1(prefixes[bank]) + QString::number(n);
    // At least three digits, zero padded; a negative number keeps its sign in front.
    QString digits = QString::number(n < 0 ? -n : n).rightJustified(3, QLatin1Char('0'));
    // For example, program -6 outside the banks gives n -5, digits "005" and the result "-005";
    // program 41 gives "042".
    return n < 0 ? QLatin1Char('-') + digits : digits;
}

QString FormatBank(qint64 bank)
{
    switch (bank) {
    case 0: return QStringLiteral("USER 1");
    case 1: return QStringLiteral("USER 2");
    case 2: return QStringLiteral("USER 3");
    case 3: return QStringLiteral("USER 4");
    case 4: return QStringLiteral("FACTORY 1");
    case 5: return QStringLiteral("FACTORY 2");
    case 6: return QStringLiteral("FACTORY 3");
    case 7: return QStringLiteral("FACTORY 4");
    default: return QString();
    }
}

QString Data_User_File_Name() { return QStringLiteral("ver2_user.dat"); }
QString Data_Factory_File_Name() { return QStringLiteral("ver2_factory.dat"); }

qint64 AssertSize(qint64 value, qint64 minimum, qint64 maximum)
{
    // With a minimum above the maximum, the result depends on the value: (5, 10, 3) gives 10, but
    // (20, 10, 3) gives 3.
    if (value < minimum)
        return minimum;
    if (maximum < value)
        return maximum;
    return value;
}

QByteArray AssertString(const QByteArray &text, qint64 length)
{
    // A zero or negative length gives empty text, whatever the input.
    if (length <= 0)
        return QByteArray();
    if (length < text.size())
        return text.left(length);
    QByteArray out = text;
    // Short text is padded with blanks to the length: "AB" at length 4 becomes "AB  ".
    if (out.size() < length)
        out.append(QByteArray(length - out.size(), ' '));
    return out;
}

} // namespace Declaration_Module
