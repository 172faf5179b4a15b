// Backlit LCD strips behind program displays and list rows.
#include "controls/SkinArt.h"
#include "controls/SkinCatalog.h"

namespace SkinCatalog {

void AddDisplays(std::vector<Entry> &out)
{
    auto lcd = [](int w, int h) {
        return SkinArt::Painted(w, h, [](QPainter &p, int w, int h) { SkinArt::LcdGlass(p, QRectF(0, 0, w, h)); });
    };
    out.push_back({QStringLiteral("MoLCD.bmp"), {240, 62}, lcd});
    out.push_back({QStringLiteral("MoLCD_sm.bmp"), {240, 32}, lcd});
}

} // namespace SkinCatalog
