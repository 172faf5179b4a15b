#pragma once

#include <QFont>
#include <QString>

// Fonts of the drawn controls. Sizes are given in points of a 72-dpi screen, so
// they become pixel sizes here and captions fit where the layouts put them.
namespace SkinFonts {

// The font for a family name used by the windows: "System", "Helvetical",
// "Helvetica" and "Arial" (any case) are the system font; "Courier" is the
// system's fixed-pitch font; any other name is the system font too.
// size is the pixel size (values below 1 are raised to 1).
QFont Font(const QString &family, int size, bool bold = false);

} // namespace SkinFonts
