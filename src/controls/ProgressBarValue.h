#pragma once

#include <QProgressBar>

namespace ProgressBarValue {

// Sets the bar's value at once and leaves its drawing to the window's next paint, together
// with whatever else changed meanwhile (the status line beside it). QProgressBar::setValue on
// its own repaints the bar then and there, a paint and flush of its own for every step.
inline void set(QProgressBar &bar, int value)
{
    if (bar.value() == value)
        return;
    const bool updates = bar.updatesEnabled();
    if (updates)
        bar.setUpdatesEnabled(false);
    bar.setValue(value);
    if (updates)
        bar.setUpdatesEnabled(true);
}

} // namespace ProgressBarValue
