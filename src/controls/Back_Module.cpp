#include "controls/Back_Module.h"

#include "controls/PictureKit.h"
#include "controls/SkinArt.h"
#include "controls/SkinCatalog.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

#include <map>
#include <utility>
#include <vector>

namespace Back_Module {

namespace {

// The pictures drawn so far: the twelve shared ones, every named one asked for and the knobs'
// film strip.
struct SkinStore
{
    SharedPictures shared;
    Additions_Module::KnobFilm knobFilm;
    // Node-based, so references handed out stay valid while new pictures are added.
    std::map<QString, QImage> store;
};

SkinStore &SkinStoreDrawn()
{
    // Process-wide: a cache of drawn pictures, the same for every window.
    static SkinStore drawn;
    return drawn;
}

struct LedPlace {
    int x;
    int y;
};

template <typename Fn>
void Places(int count, Fn fn, std::vector<LedPlace> &out)
{
    for (int i = 0; i < count; ++i)
        out.push_back(fn(i));
}

QImage Brightened(const char *name)
{
    return PictureKit::ChangeBrightnessAbsolute(Picture(QLatin1String(name)), SkinBrightness);
}

// The panel texture at the size of its catalogue picture, brightened. The texture is its tile
// repeated from the top left corner, the tile is opaque and the brightness change works on each
// pixel alone: brightening the tile once and repeating it gives the very pixels of brightening
// the whole painted texture, at a fraction of the work.
QImage BrightenedTexture()
{
    const SkinCatalog::Entry *entry = SkinCatalog::Find(QStringLiteral("ParGBack.bmp"));
    const QImage tile = PictureKit::ChangeBrightnessAbsolute(SkinArt::TextureTile(), SkinBrightness);
    if (!entry || tile.isNull() || tile.format() != QImage::Format_ARGB32_Premultiplied)
        return Brightened("ParGBack.bmp");
    const int w = entry->size.width();
    const int h = entry->size.height();
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    if (img.isNull())
        return {};
    const int tw = tile.width();
    const int th = tile.height();
    for (int y = 0; y < h; ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(tile.constScanLine(y % th));
        auto *to = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < w; x += tw)
            std::memcpy(to + x, from, size_t(std::min(tw, w - x)) * sizeof(QRgb));
    }
    return img;
}

void AddUnlitLeds(QImage &legend, const std::vector<LedPlace> &places)
{
    const QImage &led = Picture(QStringLiteral("FiltLED_0.bmp"));
    QPainter p(&legend);
    for (const LedPlace &pl : places)
        p.drawImage(QPoint(pl.x, pl.y), led);
}

} // namespace

const SharedPictures &Shared()
{
    return SkinStoreDrawn().shared;
}

Additions_Module::KnobFilm &SharedKnobFilm()
{
    return SkinStoreDrawn().knobFilm;
}

void SetEditBack()
{
    SharedPictures &p = SkinStoreDrawn().shared;
    if (!p.ParGBack.isNull())
        return;
    p.ParGBack = BrightenedTexture();
    p.Img_Group_M = Brightened("Img_Group_M.bmp");
    p.Img_Group_L = Brightened("Img_Group_L.bmp");
    p.Img_Group_R = Brightened("Img_Group_R.bmp");
    p.v2logo = Brightened("v2logo.bmp");

    std::vector<LedPlace> at;

    p.StripLed_ArpM = Brightened("StripLed_ArpM.bmp");
    at.clear();
    Places(5, [](int i) { return LedPlace{4, 2 + 16 * i}; }, at);
    AddUnlitLeds(p.StripLed_ArpM, at);

    p.StripLed_ArpO = Brightened("StripLed_ArpO.bmp");
    at.clear();
    Places(3, [](int i) { return LedPlace{2, 3 + 18 * i}; }, at);
    AddUnlitLeds(p.StripLed_ArpO, at);

    p.StripLed_GlideM = Brightened("StripLed_GlideM.bmp");
    at.clear();
    Places(3, [](int i) { return LedPlace{2, 1 + 18 * i}; }, at);
    AddUnlitLeds(p.StripLed_GlideM, at);

    p.StripLed_LFOSh = Brightened("StripLed_LFOSh.bmp");
    at.clear();
    Places(6, [](int i) { return LedPlace{4, 16 * i}; }, at);
    AddUnlitLeds(p.StripLed_LFOSh, at);

    p.StripLed_TmSig = Brightened("StripLed_TmSig.bmp");
    at.clear();
    Places(7, [](int i) { return LedPlace{48, 2 + 16 * i}; }, at);
    Places(6, [](int i) { return LedPlace{67, 2 + 16 * i}; }, at);
    AddUnlitLeds(p.StripLed_TmSig, at);

    p.StripLed_oShape = Brightened("StripLed_oShape.bmp");
    at.clear();
    Places(4, [](int i) { return LedPlace{2, 2 + 18 * i}; }, at);
    AddUnlitLeds(p.StripLed_oShape, at);

    p.StripLed_SegMode = Brightened("StripLed_SegMode.bmp");
    AddUnlitLeds(p.StripLed_SegMode, std::vector<LedPlace>{{7, 3}, {7, 20}});
}

const QImage &Picture(const QString &name)
{
    auto &store = SkinStoreDrawn().store;
    if (const auto it = store.find(name); it != store.end())
        return it->second;
    const SkinCatalog::Entry *entry = SkinCatalog::Find(name);
    if (!entry) {
        static const QImage none;
        return none;
    }
    return store.emplace(name, SkinCatalog::Make(*entry)).first->second;
}

bool HasPicture(const QString &name)
{
    return SkinCatalog::Find(name) != nullptr;
}

QStringList PictureNames()
{
    QStringList names;
    for (const auto &e : SkinCatalog::Entries())
        names << e.name;
    return names;
}

QSize PictureSize(const QString &name)
{
    const SkinCatalog::Entry *entry = SkinCatalog::Find(name);
    return entry ? entry->size : QSize();
}

QImage DrawPicture(const QString &name)
{
    const SkinCatalog::Entry *entry = SkinCatalog::Find(name);
    return entry ? SkinCatalog::Make(*entry) : QImage();
}

} // namespace Back_Module
