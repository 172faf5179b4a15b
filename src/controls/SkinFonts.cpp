#include "controls/SkinFonts.h"

#include <QFontDatabase>
#include <QResource>
#include <QStringList>

#include <algorithm>

// The font files are compiled into the program from the system's fonts-liberation2 package
// (see src/CMakeLists.txt); the resource lives in a static library, so it is pulled in here.
static void initFontResource()
{
    Q_INIT_RESOURCE(corvanel_fonts);
}

namespace SkinFonts {

namespace {

const char *const kFontFiles[] = {
    ":/fonts/LiberationSans-Regular.ttf",
    ":/fonts/LiberationSans-Bold.ttf",
    ":/fonts/LiberationMono-Regular.ttf",
    ":/fonts/LiberationMono-Bold.ttf",
};

} // namespace

bool RegisterEmbeddedFonts()
{
    static const bool registered = [] {
        initFontResource();
        bool all = true;
        for (const char *file : kFontFiles) {
            // Uncompressed in the program: handed over in place, without a copy.
            const QResource resource(QString::fromLatin1(file));
            const QByteArray data = resource.compressionAlgorithm() == QResource::NoCompression && resource.data()
                                        ? QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()),
                                                                  qsizetype(resource.size()))
                                        : resource.uncompressedData();
            if (QFontDatabase::addApplicationFontFromData(data) < 0) {
                qWarning("The built-in font %s could not be loaded", file);
                all = false;
            }
        }
        return all;
    }();
    return registered;
}

QString FamilyFor(const QString &family)
{
    return family.trimmed().compare(QLatin1String("courier"), Qt::CaseInsensitive) == 0 ? MonoFamily : SansFamily;
}

QFont Font(const QString &family, int size, bool bold)
{
    RegisterEmbeddedFonts();
    const QString name = FamilyFor(family);
    QFont f(name);
    f.setStyleHint(name == MonoFamily ? QFont::TypeWriter : QFont::SansSerif);
    f.setPixelSize(std::max(size, 1));
    f.setBold(bold);
    f.setItalic(false);
    f.setUnderline(false);
    return f;
}

QFont System(int size, bool bold)
{
    return Font(QStringLiteral("System"), size, bold);
}

} // namespace SkinFonts
