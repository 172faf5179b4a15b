#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

// The catalogue of every named skin picture: its name (the file name the
// windows ask for), its size and the code that draws it.
namespace SkinCatalog {

struct Entry {
    QString name;
    QSize size;
    std::function<QImage(int w, int h)> build;
};

// All entries, in a stable order.
const std::vector<Entry> &Entries();

// The entry for name (exact match), or nullptr.
const Entry *Find(const QString &name);

// Draws a fresh picture for the entry (not cached).
QImage Make(const Entry &entry);

// Adders of the drawing files, one per family of pictures.
void AddPanels(std::vector<Entry> &out);
void AddLeds(std::vector<Entry> &out);
void AddButtons(std::vector<Entry> &out);
void AddScrolls(std::vector<Entry> &out);
void AddDisplays(std::vector<Entry> &out);
void AddKeys(std::vector<Entry> &out);
void AddSplash(std::vector<Entry> &out);

} // namespace SkinCatalog
