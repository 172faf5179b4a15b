#pragma once

#include <QFont>
#include <QString>

// Fonts of the drawn controls and the windows. The layouts were made for narrow
// Helvetica-class fonts, so every family they name maps to a metric-compatible free font built
// into the program (Liberation Sans, Liberation Mono): texts fit the same on every desktop,
// whatever its default font. Sizes are given in points of a 72-dpi screen, so they become
// pixel sizes here and captions fit where the layouts put them.
namespace SkinFonts {

inline const QString SansFamily = QStringLiteral("Liberation Sans");
inline const QString MonoFamily = QStringLiteral("Liberation Mono");

// Adds the built-in fonts to the application's font database. Needs a QGuiApplication; the
// first call does the work, later calls only report. True when every built-in font was taken.
bool RegisterEmbeddedFonts();

// The built-in family for a family name used by the windows: "Courier" (any case) is
// Liberation Mono; "System", "Helvetical", "Helvetica", "Arial" and any other name are
// Liberation Sans.
QString FamilyFor(const QString &family);

// The font for a family name used by the windows (see FamilyFor); size is the pixel size
// (values below 1 are raised to 1). Registers the built-in fonts on first use.
QFont Font(const QString &family, int size, bool bold = false);

// The windows' "System" font (Liberation Sans) at a pixel size.
QFont System(int size, bool bold = false);

} // namespace SkinFonts
