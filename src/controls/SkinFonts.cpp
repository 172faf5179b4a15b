#include "controls/SkinFonts.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <algorithm>

namespace SkinFonts {

QFont Font(const QString &family, int size, bool bold)
{
    const QString name = family.trimmed().toLower();
    QFont f = name == QLatin1String("courier")
                  ? QFontDatabase::systemFont(QFontDatabase::FixedFont)
                  : QGuiApplication::font();
    f.setPixelSize(std::max(size, 1));
    f.setBold(bold);
    f.setItalic(false);
    f.setUnderline(false);
    return f;
}

} // namespace SkinFonts
