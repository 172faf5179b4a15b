// Feeds arbitrary bytes to the reader of the single-instance lock's text. What it names is a
// positive process id that fits a pid_t and a program name that is not empty, taken from the
// first three lines; anything shorter than three lines, larger than a lock can be, or without a
// number first names no one. A lock written from the input's bytes (process id, program and
// host name with the line breaks taken out) reads back as written, and grown past the limit
// reads as no lock.

#include "FuzzAppFolder.h"

#include "core/app/StaleLock.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

using FuzzAppFolder::check;
using FuzzAppFolder::hashOf;

namespace {

// Line n (from 0) of the text, without its line break; none when the text has fewer breaks.
std::optional<QByteArray> line(const QByteArray &text, int n)
{
    qsizetype from = 0;
    for (int k = 0; k < n; ++k) {
        const qsizetype end = text.indexOf('\n', from);
        if (end < 0)
            return std::nullopt;
        from = end + 1;
    }
    const qsizetype end = text.indexOf('\n', from);
    if (end < 0)
        return std::nullopt;
    return text.mid(from, end - from);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));

    const std::optional<StaleLock::Owner> owner = StaleLock::ownerIn(input);
    if (owner) {
        check(!input.isEmpty() && input.size() <= StaleLock::MaxLockBytes);
        check(input.count('\n') >= 3);
        check(owner->pid > 0 && owner->pid <= 0x7FFFFFFF);
        check(!owner->program.isEmpty());
        check(owner->program == QString::fromUtf8(*line(input, 1)));
        check(owner->host == QString::fromUtf8(*line(input, 2)));
        // The first line is the number, read as a number.
        bool ok = false;
        check(line(input, 0)->trimmed().toLongLong(&ok) == owner->pid && ok);
        // The same text grown past the limit (a comment after the ids) is no lock.
        QByteArray grown = input;
        grown.append(QByteArray(StaleLock::MaxLockBytes + 1 - input.size(), '#'));
        check(!StaleLock::ownerIn(grown));
    } else {
        // No lock names what a text without three line breaks, or one too large, holds; the
        // other refusals are in the reading above (each check is the inverse of one).
        const std::optional<QByteArray> pidLine = line(input, 0);
        const std::optional<QByteArray> programLine = line(input, 1);
        const std::optional<QByteArray> hostLine = line(input, 2);
        if (input.size() <= StaleLock::MaxLockBytes && pidLine && programLine && hostLine) {
            bool ok = false;
            const qint64 pid = pidLine->trimmed().toLongLong(&ok);
            check(!ok || pid <= 0 || pid > 0x7FFFFFFF || QString::fromUtf8(*programLine).isEmpty());
        }
    }

    // A well-formed lock made of the input's bytes reads back as written.
    QByteArray clean = input;
    clean.replace('\n', ' ');
    const qsizetype third = clean.size() / 3;
    const QByteArray program = "corvanel" + clean.left(third);
    const QByteArray host = clean.mid(third, third);
    const qint64 pid = 1 + qint64(hashOf(data, size) % 0x7FFFFFFFu);
    const QByteArray lock = QByteArray::number(pid) + '\n' + program + '\n' + host + '\n' + clean.mid(2 * third) + '\n';
    const std::optional<StaleLock::Owner> written = StaleLock::ownerIn(lock);
    if (lock.size() <= StaleLock::MaxLockBytes) {
        check(written.has_value());
        check(written->pid == pid);
        check(written->program == QString::fromUtf8(program));
        check(written->host == QString::fromUtf8(host));
    } else {
        check(!written);
    }
    return 0;
}
