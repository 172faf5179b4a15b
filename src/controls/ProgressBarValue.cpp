#include "controls/ProgressBarValue.h"

#include <QFontMetrics>
#include <QHash>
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

// The widths of a bar's texts in its font, kept with the bar. A bar shows a few texts (0% to
// 100%), each again and again: the old text of one drawing is the new text of the one before.
class TextWidths : public QObject
{
public:
    using QObject::QObject;
    QFont font;
    QHash<QString, int> widths;
};

int textWidth(const QProgressBar &bar, const QString &text)
{
    auto *cache = bar.findChild<TextWidths *>(QString(), Qt::FindDirectChildrenOnly);
    if (!cache)
        cache = new TextWidths(const_cast<QProgressBar *>(&bar));
    if (bar.font() != cache->font || cache->widths.size() >= 512) {
        cache->font = bar.font();
        cache->widths.clear();
    }
    if (const auto found = cache->widths.constFind(text); found != cache->widths.cend())
        return *found;
    const int width = QFontMetrics(cache->font).horizontalAdvance(text);
    cache->widths.insert(text, width);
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
        const int width = qMax(textWidth(bar, fromText), textWidth(bar, option.text)) + 2 * margin;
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
