/*
 * Keeps every skin picture in one list, built once on first use from the family adders in a fixed
 * order, with a name index built lazily over it. Find looks names up through that index, and Make
 * runs an entry's drawing and forces its size and pixel format.
 */
#include "controls/SkinCatalog.h"

#include "controls/PictureKit.h"

#include <QHash>

namespace SkinCatalog {

namespace {

std::vector<Entry> BuildEntries()
{
    std::vector<Entry> out;
    AddPanels(out);
    AddLeds(out);
    AddButtons(out);
    AddScrolls(out);
    AddDisplays(out);
    AddKeys(out);
    AddSplash(out);
    return out;
}

const QHash<QString, int> &Index()
{
    // QHash::insert replaces an existing key, so if two entries share a name, Find returns the
    // later one.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        const auto &all = Entries();
        for (int i = 0; i < int(all.size()); ++i)
            h.insert(all[size_t(i)].name, i);
        return h;
    }();
    return index;
}

} // namespace

const std::vector<Entry> &Entries()
{
    static const std::vector<Entry> entries = BuildEntries();
    return entries;
}

const Entry *Find(const QString &name)
{
    const auto it = Index().constFind(name);
    return it == Index().cend() ? nullptr : &Entries()[size_t(*it)];
}

QImage Make(const Entry &entry)
{
    QImage img = entry.build(entry.size.width(), entry.size.height());
    if (img.size() != entry.size) // a drawing must never change the size the windows rely on
        img = img.copy(0, 0, entry.size.width(), entry.size.height());
    if (img.format() != QImage::Format_ARGB32_Premultiplied)
        img = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return img;
}

} // namespace SkinCatalog
