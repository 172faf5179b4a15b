#pragma once

#include <QProgressBar>
#include <QRegion>
#include <QString>

namespace ProgressBarValue {

// Sets the bar's value without drawing anything and returns the part of the bar (in its own
// coordinates) whose drawing the change alters: a strip about the old and the new end of the
// filled part, and the text. QProgressBar::setValue on its own repaints the whole bar then and
// there, a paint and flush of its own for every step.
QRegion setQuietly(QProgressBar &bar, int value);

// Sets the bar's value and leaves drawing the part that changed to the window's next paint,
// together with whatever else changed meanwhile (the status line beside it).
void set(QProgressBar &bar, int value);

// The part of the bar whose drawing differs between its value and text now and the given
// ones: the whole bar where the filled part does not grow from the left (an upright,
// inverted or right-to-left bar, or a busy indicator).
QRegion changedRegion(const QProgressBar &bar, int fromValue, const QString &fromText);

} // namespace ProgressBarValue
