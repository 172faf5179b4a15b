#include "controls/ProgressBarValue.h"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionProgressBar>

namespace ProgressBarValue {

namespace {

// Beyond the end of the filled part a style draws its rounded corner, its outline and the
// light edge line a few pixels away; a chunked style draws whole chunks up to the end.
constexpr int EdgeMargin = 4;

QStyleOptionProgressBar styleOption(const QProgressBar &bar)
{
    QStyleOptionProgressBar option;
    option.initFrom(&bar);
    if (bar.orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.progress = bar.value();
    option.textAlignment = bar.alignment();
    option.textVisible = bar.isTextVisible();
    option.text = bar.text();
    option.invertedAppearance = bar.invertedAppearance();
    option.bottomToTop = bar.textDirection() == QProgressBar::BottomToTop;
    return option;
}

// A bound on the width of a bar's text. A text of Latin letters, digits and signs (a bar's
// usual "42%") is measured from the advances of its characters, each known to the font, without
// shaping it: shaping costs far more than drawing the bar's change. One pixel a character covers
// rounding and kerning; the margin around covers the rest. Any other text is shaped.
int textWidth(const QFontMetrics &metrics, const QString &text)
{
    int width = 0;
    for (const QChar c : text) {
        if (c.unicode() > 0x24F || c.category() == QChar::Mark_NonSpacing)
            return metrics.horizontalAdvance(text);
        width += metrics.horizontalAdvance(c) + 1;
    }
    return width;
}

} // namespace

QRegion changedRegion(const QProgressBar &bar, int fromValue, const QString &fromText)
{
    const QRect whole = bar.rect();
    const int span = bar.maximum() - bar.minimum();
    if (bar.orientation() != Qt::Horizontal || bar.invertedAppearance() || bar.layoutDirection() != Qt::LeftToRight
        || span <= 0)
        return whole;
    const QStyleOptionProgressBar option = styleOption(bar);
    const QStyle *style = bar.style();
    const QRect contents = style->subElementRect(QStyle::SE_ProgressBarContents, &option, &bar);
    const auto end = [&](int value) {
        const qint64 steps = qint64(qBound(bar.minimum(), value, bar.maximum())) - bar.minimum();
        return contents.left() + int(steps * contents.width() / span);
    };
    const int margin = EdgeMargin + qMax(0, style->pixelMetric(QStyle::PM_ProgressBarChunkWidth, &option, &bar));
    const int from = qMin(end(fromValue), end(bar.value())) - margin;
    const int to = qMax(end(fromValue), end(bar.value())) + margin;
    QRegion region(QRect(from, 0, to - from, whole.height()) & whole);
    // The text is centred in the label's place; both texts are covered, the old one is wiped.
    if (bar.isTextVisible() && fromText != option.text) {
        const QRect label = style->subElementRect(QStyle::SE_ProgressBarLabel, &option, &bar);
        const QFontMetrics metrics(bar.font());
        const int width = qMax(textWidth(metrics, fromText), textWidth(metrics, option.text)) + 2 * margin;
        region += QRect(label.center().x() - width / 2, 0, width, whole.height()) & whole;
    }
    return region;
}

QRegion setQuietly(QProgressBar &bar, int value)
{
    const int fromValue = bar.value();
    if (fromValue == value)
        return {};
    const QString fromText = bar.text();
    // The attribute alone: setUpdatesEnabled(true) would ask for the whole bar again.
    const bool updates = !bar.testAttribute(Qt::WA_UpdatesDisabled);
    if (updates)
        bar.setAttribute(Qt::WA_UpdatesDisabled, true);
    bar.setValue(value);
    if (updates)
        bar.setAttribute(Qt::WA_UpdatesDisabled, false);
    if (bar.value() == fromValue)
        return {}; // out of range: not taken
    return changedRegion(bar, fromValue, fromText);
}

void set(QProgressBar &bar, int value)
{
    const QRegion region = setQuietly(bar, value);
    if (!region.isEmpty())
        bar.update(region);
}

} // namespace ProgressBarValue
