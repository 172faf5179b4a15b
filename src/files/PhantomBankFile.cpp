#include "files/PhantomBankFile.h"

namespace PhantomBankFile {

QByteArray defaultName(qsizetype bankIndex)
{
    return QByteArrayLiteral("BANK ") + QByteArray::number(qint64(bankIndex) + 1);
}

std::optional<Content> parse(const QByteArray &file, int maxBanks)
{
    if (file.size() < BankBytes)
        return std::nullopt;
    const QByteArrayView bytes(file);
    qsizetype count = 0;
    for (qsizetype k = 1; k * BankBytes + Separator.size() <= bytes.size(); ++k) {
        if (bytes.sliced(k * BankBytes, Separator.size()) == Separator) {
            count = k;
            break;
        }
    }
    if (count < 1 || count > maxBanks)
        return std::nullopt;

    Content content;
    content.banks.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        content.banks.append(file.mid(i * BankBytes, BankBytes));

    // The names: every line, ended by CR LF, a lone CR or a lone LF.
    QList<QByteArray> lines;
    qsizetype start = count * BankBytes + Separator.size();
    for (qsizetype i = start; i < bytes.size() && lines.size() < count; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.append(file.mid(start, i - start));
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    content.names.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const QByteArray line = i < lines.size() ? lines[i] : QByteArray();
        content.names.append(line.isEmpty() ? defaultName(i) : line);
    }
    return content;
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
