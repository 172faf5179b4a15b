/*
 * Makes each kind of bad file at a path on demand, and checks later that the device nodes the
 * links point to have survived. When run as root, the constructor makes private zero and null
 * character nodes in a temporary folder; zeroDevice and nullDevice then hand those out instead of
 * the /dev entries. devicesIntact checks whichever pair is in use, and for private nodes also
 * checks that nothing else has appeared in their folder. make picks its steps by kind and reports
 * every failure through one lambda.
 */
#include "BadFiles.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// 16 MiB plus 4 KiB, which is 16781312 bytes and just over 16 MB.
constexpr qint64 OversizedBytes = 16 * 1024 * 1024 + 4096;
// 2 GiB, which is 2147483648 bytes; the qint64 operand keeps the product out of int overflow.
constexpr qint64 SparseBytes = qint64(2) * 1024 * 1024 * 1024;

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool isCharDevice(const QString &path, unsigned major, unsigned minor)
{
    struct stat st = {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISCHR(st.st_mode)
           && ::major(st.st_rdev) == major && ::minor(st.st_rdev) == minor;
}

} // namespace

BadFiles::BadFiles()
{
    // mknod of a character device needs root, so m_ownNodes stays false for other users and the
    // /dev paths are used.
    if (::geteuid() != 0)
        return;
    const QByteArray zero = QFile::encodeName(m_devices.filePath(QStringLiteral("zero")));
    const QByteArray null = QFile::encodeName(m_devices.filePath(QStringLiteral("null")));
    // 1,5 and 1,3 are the zero and null device numbers on Linux. m_ownNodes is true only if both
    // nodes were made; if only the first succeeds, the /dev pair is used.
    m_ownNodes = ::mknod(zero.constData(), S_IFCHR | 0666, ::makedev(1, 5)) == 0
                 && ::mknod(null.constData(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
}

const char *BadFiles::name(Kind kind)
{
    switch (kind) {
    case Kind::Empty: return "Empty";
    case Kind::Truncated: return "Truncated";
    case Kind::Oversized: return "Oversized";
    case Kind::Garbage: return "Garbage";
    case Kind::Folder: return "Folder";
    case Kind::Fifo: return "Fifo";
    case Kind::LinkToZero: return "LinkToZero";
    case Kind::LinkToNull: return "LinkToNull";
    case Kind::NoReadPermission: return "NoReadPermission";
    case Kind::Sparse2GB: return "Sparse2GB";
    }
    return "?";
}

// Only Empty, Truncated and Garbage leave bytes that can be read; every other kind counts as
// unreadable, including Oversized and Sparse2GB.
bool BadFiles::isUnreadable(Kind kind)
{
    switch (kind) {
    case Kind::Empty:
    case Kind::Truncated:
    case Kind::Garbage:
        return false;
    default:
        return true;
    }
}

bool BadFiles::makesSense(Kind kind)
{
    // false only for NoReadPermission under root; every other pairing is true.
    return kind != Kind::NoReadPermission || ::geteuid() != 0;
}

QString BadFiles::zeroDevice() const
{
    return m_ownNodes ? m_devices.filePath(QStringLiteral("zero")) : QStringLiteral("/dev/zero");
}

QString BadFiles::nullDevice() const
{
    return m_ownNodes ? m_devices.filePath(QStringLiteral("null")) : QStringLiteral("/dev/null");
}

bool BadFiles::make(Kind kind, const QString &path, const QByteArray &good, QString *why) const
{
    // Always returns false, so each `made || fail(...)` yields false and sets *why only when the
    // making failed; why may be null.
    const auto fail = [why, &path](const char *what) {
        if (why)
            *why = QStringLiteral("could not make %1 at %2").arg(QString::fromLatin1(what), path);
        return false;
    };
    switch (kind) {
    case Kind::Empty:
        return writeAll(path, QByteArray()) || fail("an empty file");
    case Kind::Truncated:
        // Keeps half of good, at least one byte: 10 bytes give 5, and 1 byte gives the whole byte.
        // An empty good still gives an empty file.
        return writeAll(path, good.left(std::max<qsizetype>(1, good.size() / 2))) || fail("a truncated file");
    case Kind::Oversized: {
        QByteArray bytes(OversizedBytes, 'o');
        return writeAll(path, bytes) || fail("a large file");
    }
    case Kind::Garbage: {
        QByteArray bytes(4096, Qt::Uninitialized);
        // A fixed seed gives the same 4096 bytes on every run.
        QRandomGenerator random(4096);
        for (char &c : bytes)
            c = char(random.bounded(256));
        return writeAll(path, bytes) || fail("a file of garbage");
    }
    case Kind::Folder:
        // The folder holds a file "inside" with the bytes "kept", so it is not empty.
        return (QDir().mkpath(path) && writeAll(path + QStringLiteral("/inside"), "kept")) || fail("a folder");
    case Kind::Fifo:
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 || fail("a FIFO");
    case Kind::LinkToZero:
        return QFile::link(zeroDevice(), path) || fail("a link to the zero device");
    case Kind::LinkToNull:
        return QFile::link(nullDevice(), path) || fail("a link to the null device");
    case Kind::NoReadPermission:
        // An empty good is replaced by "x" so the file has content. Keeping only WriteOwner leaves
        // mode 0200, so the owner can write but not read.
        return (writeAll(path, good.isEmpty() ? QByteArray("x") : good)
                && QFile::setPermissions(path, QFile::WriteOwner))
               || fail("a file without read permission");
    case Kind::Sparse2GB: {
        QFile file(path);
        // resize sets the length to 2 GiB without writing any data, so the file has a hole instead
        // of 2 GiB of written bytes.
        return (file.open(QIODevice::WriteOnly) && file.resize(SparseBytes)) || fail("a sparse file");
    }
    }
    return fail("?");
}

bool BadFiles::devicesIntact() const
{
    if (!m_ownNodes)
        return isCharDevice(QStringLiteral("/dev/zero"), 1, 5) && isCharDevice(QStringLiteral("/dev/null"), 1, 3);
    // With private nodes, the folder must hold exactly the two nodes. Hidden and system entries
    // are counted too, so anything created beside them fails the check.
    return isCharDevice(zeroDevice(), 1, 5) && isCharDevice(nullDevice(), 1, 3)
           && QDir(m_devices.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot).size() == 2;
}
