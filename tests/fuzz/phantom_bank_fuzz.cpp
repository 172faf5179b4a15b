// Feeds arbitrary bytes to the reader of the phantom bank file and the bank collection files:
// alone, and as the names behind one or two whole banks (whose first bytes the input also
// fills, so that program bytes spelling the separator or line ends are met). A file is taken
// whole or refused; what is taken writes back to a file that reads the same.
//
// Every file is a view of one buffer made at start, patched for each input: a bank is 256 KB,
// and copying two of them for every input would leave the fuzzer little time for the parsing.
// For the same reason every input is read by layoutOf(), which decides what parse() takes
// without copying the banks out; parse() itself reads one input in 64 (picked by a hash of all
// its bytes), taken or refused: it reads each bank into a fresh 256 KB block before it looks
// for the separator behind it (blocks the sanitizer's allocator maps and unmaps: milliseconds
// per input).

#include "core/app/Session.h"
#include "core/files/PhantomBankFile.h"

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

// FNV-1a over an input: picks the inputs that parse() also reads (and, when taken, writes back).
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

void checkNames(const QList<QByteArray> &names, qsizetype banks)
{
    check(names.size() == banks);
    for (const QByteArray &name : names)
        check(!name.isEmpty() && !name.contains('\r') && !name.contains('\n'));
}

// Written and read again, the banks and names come back as they were (the banks compared in
// the written file rather than copied out of it once more).
void checkWrittenBack(const PhantomBankFile::Content &c, int maxBanks)
{
    for (const QByteArray &bank : c.banks)
        check(bank.size() == BankBytes);
    const QByteArray written = PhantomBankFile::format(c.banks, c.names);
    const std::optional<PhantomBankFile::Layout> again = PhantomBankFile::layoutOf(written, maxBanks);
    check(again && again->banks == c.banks.size() && again->names == c.names);
    for (qsizetype b = 0; b < c.banks.size(); ++b)
        check(QByteArrayView(written).sliced(b * BankBytes, BankBytes) == c.banks[b]);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    buffer = static_cast<char *>(std::calloc(size_t(2 * BankBytes + Separator.size() + MostInput), 1));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A session of its own for each input, as the program has one while it runs.
    SessionScope running;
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

    const std::optional<PhantomBankFile::Layout> layout = PhantomBankFile::layoutOf(file, maxBanks);
    // The first separator at a bank end counts: the one written, or one the input spelled at
    // the second bank's start or (with no separator written) right behind the two banks.
    const qsizetype first = separatorAt(file, BankBytes) ? 1 : separatorAt(file, 2 * BankBytes) ? 2 : 0;
    check(bool(layout) == (first > 0 && first <= maxBanks));
    const bool throughParse = hashOf(data, size) % 64 == 0;
    if (!layout) {
        if (throughParse)
            check(!PhantomBankFile::parse(file, maxBanks));
    } else {
        check(layout->banks == first);
        checkNames(layout->names, first);
        if (throughParse) {
            // Taken the same way by parse(), with the file's own bytes as the banks.
            const std::optional<PhantomBankFile::Content> content = PhantomBankFile::parse(file, maxBanks);
            check(content && content->banks.size() == first && content->names == layout->names);
            for (qsizetype b = 0; b < first; ++b)
                check(content->banks[b] == QByteArrayView(file).sliced(b * BankBytes, BankBytes));
            checkWrittenBack(*content, maxBanks);
        }
    }

    // Put back for the next input.
    std::memset(buffer, 0, size_t(room));
    std::memset(buffer + BankBytes, 0, size_t(room));
    std::memset(buffer + end, 0, size_t(names - end) + size);
    return 0;
}
