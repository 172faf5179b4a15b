#include "core/app/ProgramDragItem.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>
#include <QMimeData>
#include <QRandomGenerator>

namespace ProgramDragItem {

namespace {

// A tag is a short text; anything longer is no item of ours.
constexpr int MaxTagLength = 64;
constexpr quint32 Magic = 0x43445247; // "CDRG"

} // namespace

quint64 thisRun()
{
    // The process id alone may come round again; a random half keeps two runs apart.
    static const quint64 run = (quint64(QCoreApplication::applicationPid()) << 32)
                               ^ QRandomGenerator::system()->generate64();
    return run;
}

void write(QMimeData &data, const Item &item)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << Magic << item.run << item.serial << item.tag;
    data.setData(MimeType, bytes);
}

std::optional<Item> read(const QMimeData &data)
{
    if (!data.hasFormat(MimeType))
        return std::nullopt;
    const QByteArray bytes = data.data(MimeType);
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    Item item;
    in >> magic >> item.run >> item.serial >> item.tag;
    if (in.status() != QDataStream::Ok || magic != Magic || item.tag.size() > MaxTagLength || !in.atEnd())
        return std::nullopt;
    return item;
}

bool isProgramDrag(const QMimeData &data)
{
    return data.hasFormat(MimeType);
}

} // namespace ProgramDragItem
