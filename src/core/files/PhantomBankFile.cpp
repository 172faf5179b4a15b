#include "core/files/PhantomBankFile.h"

#include "core/files/ZZZZZ_Files.h"

#include <QBuffer>
#include <QFile>

#include <algorithm>

namespace PhantomBankFile {

QByteArray defaultName(qsizetype bankIndex)
{
    return QByteArrayLiteral("BANK ") + QByteArray::number(qint64(bankIndex) + 1);
}

namespace {

// The names after the separator: every line, ended by CR LF, a lone CR or a lone LF; a bank
// whose line is empty or missing gets its default name.
QList<QByteArray> namesFrom(QByteArrayView tail, qsizetype count)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < tail.size() && lines.size() < count; ++i) {
        const char c = tail[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.append(tail.sliced(start, i - start).toByteArray());
        if (c == '\r' && i + 1 < tail.size() && tail[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    QList<QByteArray> names;
    names.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const QByteArray line = i < lines.size() ? lines[i] : QByteArray();
        names.append(line.isEmpty() ? defaultName(i) : line);
    }
    return names;
}

// Reads exactly `bytes` bytes from the device into `into`; false when it has fewer.
bool readExactly(QIODevice &in, char *into, qint64 bytes)
{
    while (bytes > 0) {
        const qint64 got = in.read(into, bytes);
        if (got <= 0)
            return false;
        into += got;
        bytes -= got;
    }
    return true;
}

} // namespace

std::optional<Content> read(QIODevice &in, qint64 size, int maxBanks)
{
    if (size < BankBytes)
        return std::nullopt;
    Content content;
    // Each bank is read into its own buffer. After a bank comes the separator or the next bank:
    // the bytes read to look for the separator then start the next bank.
    QByteArray ahead;
    qsizetype count = 0;
    for (qsizetype k = 1;; ++k) {
        QByteArray bank(BankBytes, Qt::Uninitialized);
        std::copy(ahead.cbegin(), ahead.cend(), bank.begin());
        if (!readExactly(in, bank.data() + ahead.size(), BankBytes - ahead.size()))
            return std::nullopt;
        content.banks.append(std::move(bank));
        if (k * BankBytes + Separator.size() > size)
            return std::nullopt; // no separator where a bank ends
        ahead.resize(Separator.size());
        if (!readExactly(in, ahead.data(), ahead.size()))
            return std::nullopt;
        if (ahead == Separator) {
            count = k;
            break;
        }
        if (k >= maxBanks)
            return std::nullopt; // the separator, if any, comes after more banks than allowed
    }
    if (count < 1 || count > maxBanks)
        return std::nullopt;

    QByteArray tail(size - (count * BankBytes + Separator.size()), Qt::Uninitialized);
    // The device holds exactly `size` bytes: fewer, or more, is a file that changed meanwhile.
    if (!readExactly(in, tail.data(), tail.size()) || !in.atEnd())
        return std::nullopt;
    content.names = namesFrom(tail, count);
    return content;
}

std::optional<Layout> layoutOf(QByteArrayView bytes, int maxBanks)
{
    if (bytes.size() < BankBytes)
        return std::nullopt;
    qsizetype count = 0;
    for (qsizetype k = 1; k * BankBytes + Separator.size() <= bytes.size(); ++k) {
        if (bytes.sliced(k * BankBytes, Separator.size()) == Separator) {
            count = k;
            break;
        }
    }
    if (count < 1 || count > maxBanks)
        return std::nullopt;
    Layout layout;
    layout.banks = count;
    layout.names = namesFrom(bytes.sliced(count * BankBytes + Separator.size()), count);
    return layout;
}

std::optional<Content> parse(const QByteArray &file, int maxBanks)
{
    QBuffer in;
    in.setData(file);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    return read(in, file.size(), maxBanks);
}

std::optional<Content> load(const QString &path, bool *noFile, int maxBanks)
{
    if (noFile)
        *noFile = false;
    bool failed = false;
    qint64 size = 0;
    const std::unique_ptr<QFile> file = ZZZZZ::Open_Checked(path, &size, &failed, MostBytes);
    if (!file) {
        if (noFile)
            *noFile = !failed;
        return std::nullopt;
    }
    return read(*file, size, maxBanks);
}

QByteArray format(const QList<QByteArray> &banks, const QList<QByteArray> &names)
{
    qsizetype size = banks.size() * BankBytes + Separator.size();
    for (const QByteArray &name : names)
        size += name.size() + LineEnd.size();
    QByteArray out;
    out.reserve(size);
    for (const QByteArray &bank : banks)
        out.append(bank);
    out.append(Separator);
    for (const QByteArray &name : names) {
        QByteArray line = name;
        line.replace('\r', ' ').replace('\n', ' ');
        out.append(line).append(LineEnd);
    }
    return out;
}

} // namespace PhantomBankFile
