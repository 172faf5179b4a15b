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

// Process-wide: caches of drawn pictures, the same for every window.
QImage ParGBack;
QImage Img_Group_L;
QImage Img_Group_M;
QImage Img_Group_R;
QImage v2logo;
QImage StripLed_ArpM;
QImage StripLed_ArpO;
QImage StripLed_GlideM;
QImage StripLed_LFOSh;
QImage StripLed_TmSig;
QImage StripLed_oShape;
QImage StripLed_SegMode;

namespace {

// Node-based, so references handed out stay valid while new pictures are added.
// Process-wide: a cache of loaded pictures, the same for every window.
std::map<QString, QImage> &Store()
{
    static std::map<QString, QImage> store;
    return store;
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

void SetEditBack()
{
    if (!ParGBack.isNull())
        return;
    ParGBack = BrightenedTexture();
    Img_Group_M = Brightened("Img_Group_M.bmp");
    Img_Group_L = Brightened("Img_Group_L.bmp");
    Img_Group_R = Brightened("Img_Group_R.bmp");
    v2logo = Brightened("v2logo.bmp");

    std::vector<LedPlace> at;

    StripLed_ArpM = Brightened("StripLed_ArpM.bmp");
    at.clear();
    Places(5, [](int i) { return LedPlace{4, 2 + 16 * i}; }, at);
    AddUnlitLeds(StripLed_ArpM, at);

    StripLed_ArpO = Brightened("StripLed_ArpO.bmp");
    at.clear();
    Places(3, [](int i) { return LedPlace{2, 3 + 18 * i}; }, at);
    AddUnlitLeds(StripLed_ArpO, at);

    StripLed_GlideM = Brightened("StripLed_GlideM.bmp");
    at.clear();
    Places(3, [](int i) { return LedPlace{2, 1 + 18 * i}; }, at);
    AddUnlitLeds(StripLed_GlideM, at);

    StripLed_LFOSh = Brightened("StripLed_LFOSh.bmp");
    at.clear();
    Places(6, [](int i) { return LedPlace{4, 16 * i}; }, at);
    AddUnlitLeds(StripLed_LFOSh, at);

    StripLed_TmSig = Brightened("StripLed_TmSig.bmp");
    at.clear();
    Places(7, [](int i) { return LedPlace{48, 2 + 16 * i}; }, at);
    Places(6, [](int i) { return LedPlace{67, 2 + 16 * i}; }, at);
    AddUnlitLeds(StripLed_TmSig, at);

    StripLed_oShape = Brightened("StripLed_oShape.bmp");
    at.clear();
    Places(4, [](int i) { return LedPlace{2, 2 + 18 * i}; }, at);
    AddUnlitLeds(StripLed_oShape, at);

    StripLed_SegMode = Brightened("StripLed_SegMode.bmp");
    AddUnlitLeds(StripLed_SegMode, std::vector<LedPlace>{{7, 3}, {7, 20}});
}

const QImage &Picture(const QString &name)
{
    auto &store = Store();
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
