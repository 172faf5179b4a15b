#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <ostream>

#include <sys/types.h>

// The ten bad things a user's disk can hold where the program expects one of its files, made on
// demand. The devices the links point to are nodes of this object's own folder when the test
// runs as root (a program that wrongly replaces one destroys only that node), /dev/zero and
// /dev/null otherwise.
class BadFiles
{
public:
    enum class Kind {
        Empty,
        Truncated,   // the first part of a good file
        Oversized,   // a real (not sparse) file of more than 16 MB
        Garbage,     // 4 KB of bytes that mean nothing
        Folder,      // a folder with a file in it
        Fifo,        // a named pipe no one writes to: opening it blocks
        LinkToZero,  // a link to a device that reads without end
        LinkToNull,  // a link to a device that takes every write
        NoReadPermission,
        Sparse2GB,
    };
    static constexpr Kind All[] = {Kind::Empty,  Kind::Truncated, Kind::Oversized,  Kind::Garbage,
                                   Kind::Folder, Kind::Fifo,      Kind::LinkToZero, Kind::LinkToNull,
                                   Kind::NoReadPermission, Kind::Sparse2GB};

    BadFiles();

    static const char *name(Kind kind);
    // Whether the thing cannot be read by the program at all, whatever it expects there (as
    // opposed to a file it reads and finds wrong or empty).
    static bool isUnreadable(Kind kind);
    // A file without read permission can be read all the same by root.
    static bool makesSense(Kind kind);

    // Puts the thing at the path; `good` is what a good file there holds (cut for Truncated).
    bool make(Kind kind, const QString &path, const QByteArray &good, QString *why = nullptr) const;

    // True while the devices the links point to are as they were made: still device nodes of
    // the same numbers, with nothing new beside them.
    bool devicesIntact() const;

private:
    QString zeroDevice() const;
    QString nullDevice() const;

    QTemporaryDir m_devices;
    bool m_ownNodes = false;
};

// Names the kind in the test's output.
inline void PrintTo(BadFiles::Kind kind, std::ostream *out)
{
    *out << BadFiles::name(kind);
}
