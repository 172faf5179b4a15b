#include "core/files/SaveInProgress.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SaveInProgress {

namespace {

// Saves that may be written at the same time: the UI thread's, and a few to spare.
constexpr int SlotCount = 4;

// The length of the random part of a temporary file's name.
constexpr std::size_t RandomLength = 6;

struct Slot
{
    // Even: free or being changed; odd: holds a save. Changed twice for every save, so a reader
    // that sees the same odd value before and after its copy has copied one save whole.
    std::atomic<std::uint32_t> sequence{0};
    // Only one writer at a time: the mark that took the slot.
    std::atomic<bool> taken{false};
    dev_t device = 0;
    ino_t inode = 0;
    char folder[4096] = {};
    char name[256] = {};
};

static_assert(std::atomic<std::uint32_t>::is_always_lock_free, "a signal handler may use only a lock-free atomic");
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler may use only a lock-free atomic");

// Process-wide: the termination signal handler's, which can reach nothing else.
Slot savesNow[SlotCount];

bool isLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// "<name>." and six letters or digits, as QSaveFile names its temporary file.
bool isTemporaryName(const char *entry, const char *name)
{
    const std::size_t nameLength = std::strlen(name);
    if (std::strncmp(entry, name, nameLength) != 0 || entry[nameLength] != '.')
        return false;
    const char *random = entry + nameLength + 1;
    for (std::size_t i = 0; i < RandomLength; ++i) {
        if (!isLetterOrDigit(random[i]))
            return false;
    }
    return random[RandomLength] == '\0';
}

void writeText(const char *text)
{
    [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, text, std::strlen(text));
}

void tellRemoved(const char *folder, const char *entry)
{
    writeText("Corvanel: removed ");
    writeText(folder);
    writeText("/");
    writeText(entry);
    writeText(", the temporary file of a save that this end cut short\n");
}

// Removes the save's temporary file from its folder where it has a name.
int removeFrom(const char *folder, const char *name, dev_t device, ino_t inode)
{
    const int dir = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return 0;
    int removed = 0;
    alignas(dirent64) char buffer[8192];
    for (;;) {
        const ssize_t length = ::getdents64(dir, buffer, sizeof buffer);
        if (length <= 0)
            break;
        for (ssize_t at = 0; at < length;) {
            const auto *entry = reinterpret_cast<const dirent64 *>(buffer + at);
            at += entry->d_reclen;
            if (entry->d_ino != inode || !isTemporaryName(entry->d_name, name))
                continue;
            struct stat status = {};
            if (::fstatat(dir, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode)
                || status.st_dev != device || status.st_ino != inode)
                continue;
            if (::unlinkat(dir, entry->d_name, 0) == 0) {
                ++removed;
                tellRemoved(folder, entry->d_name);
            }
        }
    }
    ::close(dir);
    return removed;
}

} // namespace

Mark::Mark(const QString &path, int fd)
{
    struct stat status = {};
    if (fd < 0 || ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        return;
    // QSaveFile writes through links: its temporary file is beside the file the link leads to.
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    const QFileInfo target(canonical.isEmpty() ? info.absoluteFilePath() : canonical);
    const QByteArray folder = QFile::encodeName(target.absolutePath());
    const QByteArray name = QFile::encodeName(target.fileName());
    if (name.isEmpty() || folder.size() >= qsizetype(sizeof Slot::folder) || name.size() >= qsizetype(sizeof Slot::name))
        return;
    for (int i = 0; i < SlotCount; ++i) {
        Slot &slot = savesNow[i];
        bool expected = false;
        if (!slot.taken.compare_exchange_strong(expected, true))
            continue;
        // Even while free: no reader takes the fields as they change.
        slot.device = status.st_dev;
        slot.inode = status.st_ino;
        std::memcpy(slot.folder, folder.constData(), size_t(folder.size()) + 1);
        std::memcpy(slot.name, name.constData(), size_t(name.size()) + 1);
        slot.sequence.fetch_add(1); // odd: holds this save
        m_slot = i;
        return;
    }
}

Mark::~Mark()
{
    if (m_slot < 0)
        return;
    Slot &slot = savesNow[m_slot];
    slot.sequence.fetch_add(1); // even: free
    slot.taken.store(false);
}

int removeTemporaries() noexcept
{
    int removed = 0;
    for (Slot &slot : savesNow) {
        const std::uint32_t before = slot.sequence.load();
        if (before % 2 == 0)
            continue;
        char folder[sizeof Slot::folder];
        char name[sizeof Slot::name];
        std::memcpy(folder, slot.folder, sizeof folder);
        std::memcpy(name, slot.name, sizeof name);
        const dev_t device = slot.device;
        const ino_t inode = slot.inode;
        // A save that ended or changed while it was copied is not this one any more.
        if (slot.sequence.load() != before)
            continue;
        folder[sizeof folder - 1] = '\0';
        name[sizeof name - 1] = '\0';
        removed += removeFrom(folder, name, device, inode);
    }
    return removed;
}

} // namespace SaveInProgress
