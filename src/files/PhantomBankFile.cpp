/*
 * Reads and writes a bank file laid out as whole banks of BankBytes each, then Separator, then one
 * name line per bank. layoutOf finds the bank count and the names, parse cuts the banks out using
 * that layout, and format builds the same layout back up from banks and names.
 */
#include "files/PhantomBankFile.h"

namespace PhantomBankFile {

QByteArray defaultName(qsizetype bankIndex)
{
    // Index 0 gives "BANK 1".
    return QByteArrayLiteral("BANK ") + QByteArray::number(qint64(bankIndex) + 1);
}

std::optional<Layout> layoutOf(QByteArrayView bytes, int maxBanks)
{
    if (bytes.size() < BankBytes)
        return std::nullopt;
    qsizetype count = 0;
    // The bank count is the first multiple of BankBytes, from 1 up, at which the separator starts.
    // Separator bytes at any other offset are not looked at.
    for (qsizetype k = 1; k * BankBytes + Separator.size() <= bytes.size(); ++k) {
        if (bytes.sliced(k * BankBytes, Separator.size()) == Separator) {
            count = k;
            break;
        }
    }
    if (count < 1 || count > maxBanks)
        return std::nullopt;

    // The names: every line, ended by CR LF, a lone CR or a lone LF.
    Layout layout;
    layout.banks = count;
    layout.names.reserve(count);
    qsizetype start = count * BankBytes + Separator.size();
    // With 3 banks and the text "A\r\n\r\nC", the names are "A" and "". The final "C" has no line
    // end, so it is dropped, and the loop below turns the names into "A", "BANK 2", "BANK 3".
    for (qsizetype i = start; i < bytes.size() && layout.names.size() < count; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        layout.names.append(bytes.sliced(start, i - start).toByteArray());
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    for (qsizetype i = 0; i < count; ++i) {
        if (i == layout.names.size())
            layout.names.append(QByteArray());
        if (layout.names[i].isEmpty())
            layout.names[i] = defaultName(i);
    }
    return layout;
}

std::optional<Content> parse(const QByteArray &file, int maxBanks)
{
    std::optional<Layout> layout = layoutOf(file, maxBanks);
    if (!layout)
        return std::nullopt;
    Content content;
    content.banks.reserve(layout->banks);
    for (qsizetype i = 0; i < layout->banks; ++i)
        content.banks.append(file.mid(i * BankBytes, BankBytes));
    content.names = std::move(layout->names);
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
        // Line breaks inside a name become spaces, so each name stays on one line and is read back
        // as one name.
        line.replace('\r', ' ').replace('\n', ' ');
        out.append(line).append(LineEnd);
    }
    return out;
}

} // namespace PhantomBankFile
