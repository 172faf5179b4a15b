// Feeds arbitrary bytes to the reader of "corvanel.ini" as its text, and sets a value in them as
// the file dialogs do. A text without a single "=" holds no value. A value set in the text reads
// back as set, and the values of the other keys the program reads (the About links) that could
// be read stay as they were, as the program reads them (as text).
//
// The reader hands the text to QSettings through a private temporary file: those files go to a
// RAM disk (/dev/shm where there is one), where each costs microseconds instead of milliseconds.
// Setting a value costs four such files: one input in eight, picked by a hash of all its bytes
// (so the inputs kept for its coverage do not all lead back to it), goes that way.

#include "core/app/Session.h"
#include "FuzzAppFolder.h"

#include "core/files/CorvanelIni.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QVariant>

#include <cstddef>
#include <cstdint>

using FuzzAppFolder::check;
using FuzzAppFolder::hashOf;

namespace {

const QString ProductPage = QStringLiteral("About/ProductPage");
const QString HelpPage = QStringLiteral("About/HelpPage");
const QString DialogFolder = QStringLiteral("FileDialogs/Program Bank");

bool isUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString decoded = decoder.decode(bytes);
    return !decoder.hasError();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    const QString ramDisk = QStringLiteral("/dev/shm");
    static QTemporaryDir folder(QDir(ramDisk).exists() ? ramDisk + QStringLiteral("/corvanel-ini-fuzz-XXXXXX")
                                                        : QDir::tempPath() + QStringLiteral("/corvanel-ini-fuzz-XXXXXX"));
    check(folder.isValid());
    qputenv("TMPDIR", folder.path().toUtf8());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzAppFolder::InputSession running;
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));

    const QVariant product = CorvanelIni::valueIn(text, ProductPage);
    const QVariant help = CorvanelIni::valueIn(text, HelpPage);
    if (!text.contains('=')) {
        check(!product.isValid());
        check(!help.isValid());
    }

    if (hashOf(data, size) % 8 != 0)
        return 0;
    // A folder named by the input, set as the file dialogs do.
    const QString folder = QStringLiteral("/home/") + QString::fromUtf8(text.left(64));
    const std::optional<QByteArray> changed = CorvanelIni::withValue(text, DialogFolder, folder);
    if (changed) {
        check(CorvanelIni::valueIn(*changed, DialogFolder).toString() == folder);
        // A value that could be read stays, as the About view reads it: as text, a list joined
        // by commas again (QSettings may give a list back in another form). A line QSettings
        // passed over in a malformed text may come back readable in the text it writes: that
        // gains a value and loses none. Bytes that are not UTF-8 are no text to keep: QSettings
        // reads them as one replacement character or another, and writes back what it read.
        if (!isUtf8(text))
            return 0;
        if (product.isValid())
            check(CorvanelIni::asText(CorvanelIni::valueIn(*changed, ProductPage)) == CorvanelIni::asText(product));
        if (help.isValid())
            check(CorvanelIni::asText(CorvanelIni::valueIn(*changed, HelpPage)) == CorvanelIni::asText(help));
    }
    return 0;
}
