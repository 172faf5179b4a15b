#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include "core/model/ProgramLayout.h"

#include <optional>

class QIODevice;

// The phantom bank file "ver2phantombanks.dat" and the bank collection files (".ver2_banks"):
// N raw banks of 262,144 bytes, the separator "endofbanks", then N bank names, each followed by
// CR LF. No header, no count: the separator's place gives the number of banks.
namespace PhantomBankFile {

inline constexpr qsizetype BankBytes = qsizetype(ProgramLayout::ProgramsPerBank) * ProgramLayout::ImageSize;
inline constexpr int MaxBanks = 1001;
inline const QByteArray Separator = QByteArrayLiteral("endofbanks");
inline const QByteArray LineEnd = QByteArrayLiteral("\r\n");

// The most a file may hold to be read at all: every bank, the separator and 16 MB of names.
inline constexpr qint64 MostBytes = qint64(MaxBanks) * BankBytes + 10 + 16 * 1024 * 1024;

struct Content
{
    QList<QByteArray> banks; // each exactly BankBytes
    QList<QByteArray> names; // one per bank
};

// The banks and names of a file, or nothing when the file is refused: shorter than one bank,
// no separator at a bank boundary, or more than maxBanks banks. The separator counts only where
// a bank ends (offset k x 262,144, k at least 1), so program bytes that happen to spell it
// cannot cut the banks short. Each name line ends with CR LF, a lone CR or a lone LF; bytes
// after the last line end are not a line. A bank whose line is empty or missing is named
// "BANK " and its number counted from 1; lines beyond the banks are ignored.
std::optional<Content> parse(const QByteArray &file, int maxBanks = MaxBanks);
// The same from a device that holds `size` bytes from where it stands: each bank is read
// straight into its own buffer, with no copy of the whole file first. A device that ends
// before `size` bytes, or goes on after them, is refused too.
std::optional<Content> read(QIODevice &in, qint64 size, int maxBanks = MaxBanks);
// The same from the file at the path, looked at and opened as ZZZZZ::Open_File does. Nothing
// also when no file is there or it is empty, which `noFile` (when given) tells apart from a
// file that is refused or cannot be read.
std::optional<Content> load(const QString &path, bool *noFile = nullptr, int maxBanks = MaxBanks);

// By the same rules as parse(), without copying a bank: how many banks the file holds (its
// first banks x BankBytes bytes) and their names. None when the file is refused. Tells whether
// and how a file is taken; the fuzz target holds parse() to it.
struct Layout
{
    qsizetype banks = 0;
    QList<QByteArray> names; // one per bank
};
std::optional<Layout> layoutOf(QByteArrayView file, int maxBanks = MaxBanks);

// The file of these banks and names (names.size() must equal banks.size()). A CR or LF inside
// a name is written as a blank, so every name comes back as one line.
QByteArray format(const QList<QByteArray> &banks, const QList<QByteArray> &names);

// "BANK " and the bank number counted from 1 (bank index 0 gives "BANK 1").
QByteArray defaultName(qsizetype bankIndex);

} // namespace PhantomBankFile
