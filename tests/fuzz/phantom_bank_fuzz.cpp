// Feeds arbitrary bytes to the reader of the phantom bank file and the bank collection files:
// alone, and as the names behind one or two whole banks (whose first bytes the input also
// fills, so that program bytes spelling the separator or line ends are met). A file is taken
// whole or refused; what is taken writes back to a file that reads the same.
//
// Every file is a view of one buffer made at start, patched for each input: a bank is 256 KB,
// and copying two of them for every input would leave the fuzzer little time for the parsing.

#include "files/PhantomBankFile.h"

#include <QByteArray>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

using PhantomBankFile::BankBytes;
using PhantomBankFile::Separator;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

constexpr qsizetype MostInput = 1 << 16; // less than a bank: no third bank end in any file
constexpr qsizetype Room = 4096; // input bytes copied over the start of each bank
char *buffer = nullptr;          // two banks, a separator and room for the input

// FNV-1a over an input: picks the inputs whose content is also written back and read again.
quint32 hashOf(const uint8_t *data, size_t size)
{
    quint32 h = 2166136261u;
    for (size_t k = 0; k < size; ++k)
        h = (h ^ data[k]) * 16777619u;
    return h;
}

bool separatorAt(const QByteArray &file, qsizetype at)
{
    return at + Separator.size() <= file.size() && QByteArrayView(file).sliced(at, Separator.size()) == Separator;
}

void checkContent(const PhantomBankFile::Content &c, int maxBanks, bool writeBack)
{
    check(!c.banks.isEmpty() && c.banks.size() <= maxBanks);
    check(c.names.size() == c.banks.size());
    for (const QByteArray &bank : c.banks)
        check(bank.size() == BankBytes);
    for (const QByteArray &name : c.names)
        check(!name.isEmpty() && !name.contains('\r') && !name.contains('\n'));
    if (!writeBack)
        return;
    // Written and read again, the banks and names come back as they were.
    const std::optional<PhantomBankFile::Content> again =
        PhantomBankFile::parse(PhantomBankFile::format(c.banks, c.names), maxBanks);
    check(again && again->banks == c.banks && again->names == c.names);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    buffer = static_cast<char *>(std::calloc(size_t(2 * BankBytes + Separator.size() + MostInput), 1));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (qsizetype(size) > MostInput)
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));

    // Too short for a bank: always refused.
    check(!PhantomBankFile::parse(input));

    // The input over the start of both banks; then, by its first byte, no separator (the input
    // right behind two banks), the separator after one bank or after two, each followed by the
    // input as the names.
    const int where = size > 0 ? data[0] % 3 : 0;
    const int maxBanks = size > 1 ? data[1] % 3 + 1 : PhantomBankFile::MaxBanks;
    const qsizetype room = std::min(Room, input.size());
    std::memcpy(buffer, data, size_t(room));
    std::memcpy(buffer + BankBytes, data, size_t(room));
    const qsizetype end = where == 1 ? BankBytes : 2 * BankBytes;
    qsizetype names = end;
    if (where != 0) {
        std::memcpy(buffer + end, Separator.constData(), size_t(Separator.size()));
        names += Separator.size();
    }
    std::memcpy(buffer + names, data, size);
    const QByteArray file = QByteArray::fromRawData(buffer, names + input.size());

    const std::optional<PhantomBankFile::Content> content = PhantomBankFile::parse(file, maxBanks);
    // The first separator at a bank end counts: the one written, or one the input spelled at
    // the second bank's start or (with no separator written) right behind the two banks.
    const qsizetype first = separatorAt(file, BankBytes) ? 1 : separatorAt(file, 2 * BankBytes) ? 2 : 0;
    check(bool(content) == (first > 0 && first <= maxBanks));
    if (content) {
        check(content->banks.size() == first);
        checkContent(*content, maxBanks, hashOf(data, size) % 16 == 0);
    }

    // Put back for the next input.
    std::memset(buffer, 0, size_t(room));
    std::memset(buffer + BankBytes, 0, size_t(room));
    std::memset(buffer + end, 0, size_t(names - end) + size);
    return 0;
}
