#pragma once

#include <QAbstractItemDelegate>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLineEdit>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QStringList>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTextItem>
#include <QWidget>

#include <algorithm>
#include <memory>

// Finds drawn texts that do not fit their box: every text a widget paints must lie inside the
// widget (its box on screen) and inside the clip its painter had while drawing it. Widgets are
// painted one by one, without their children, onto a device that records the texts instead of
// drawing them.
namespace TextFit {

class RecordingDevice : public QPaintDevice
{
public:
    struct Text
    {
        QString text;
        QRectF box;  // device coordinates: left end, advance width, ascent to descent
        QRectF clip; // the painter's clip in device coordinates; empty when none
    };
    std::vector<Text> texts;

    RecordingDevice(int width, int height) : m_width(width), m_height(height), m_engine(new Engine(this)) {}
    QPaintEngine *paintEngine() const override { return m_engine.get(); }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return m_width;
        case PdmHeight: return m_height;
        case PdmWidthMM: return m_width * 254 / 960;
        case PdmHeightMM: return m_height * 254 / 960;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        explicit Engine(RecordingDevice *device) : QPaintEngine(AllFeatures), m_device(device) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        Type type() const override { return User; }
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath &) override {}
        void drawTextItem(const QPointF &p, const QTextItem &item) override
        {
            const QString text = item.text();
            if (text.trimmed().isEmpty())
                return;
            const QFontMetricsF fm(item.font(), m_device);
            const QRectF local(p.x(), p.y() - fm.ascent(), fm.horizontalAdvance(text), fm.ascent() + fm.descent());
            QPainter *painter = this->painter();
            const QRectF box = painter->transform().mapRect(local);
            QRectF clip;
            if (painter->hasClipping())
                clip = painter->clipBoundingRect().isEmpty() ? QRectF(0, 0, 0.001, 0.001)
                                                             : painter->transform().mapRect(painter->clipBoundingRect());
            m_device->texts.push_back({text, box, clip});
        }

    private:
        RecordingDevice *m_device;
    };

    int m_width;
    int m_height;
    std::unique_ptr<Engine> m_engine;
};

// How far a text may reach past its box (antialiasing, rounding of the advance).
inline constexpr double Slack = 1.0;

// Texts looked at by the walks since the count was last reset (a walk that saw nothing proves
// nothing).
inline int checkedTexts = 0;

inline QString describe(const QWidget *w)
{
    QString path;
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        const QString name = p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->objectName();
        path = path.isEmpty() ? name : name + QLatin1Char('/') + path;
    }
    return path;
}

// The texts the widget itself paints that leave its box or their clip.
inline QStringList overflowsOf(QWidget *w)
{
    QStringList found;
    if (w->width() <= 0 || w->height() <= 0)
        return found;
    RecordingDevice device(w->width(), w->height());
    w->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
    const QRectF own(0, 0, w->width(), w->height());
    checkedTexts += int(device.texts.size());
    for (const auto &t : device.texts) {
        const bool outsideWidget = t.box.left() < own.left() - Slack || t.box.right() > own.right() + Slack;
        const bool outsideClip =
            !t.clip.isNull() && (t.box.left() < t.clip.left() - Slack || t.box.right() > t.clip.right() + Slack);
        if (outsideWidget || outsideClip) {
            found << QStringLiteral("%1: \"%2\" spans x %3..%4 in a box %5..%6")
                         .arg(describe(w), t.text)
                         .arg(t.box.left(), 0, 'f', 1)
                         .arg(t.box.right(), 0, 'f', 1)
                         .arg(outsideClip ? t.clip.left() : own.left(), 0, 'f', 1)
                         .arg(outsideClip ? t.clip.right() : own.right(), 0, 'f', 1);
        }
    }
    return found;
}

// Every cell text of a table (and its header labels) against its column's width.
inline QStringList tableOverflows(QTableWidget *table)
{
    QStringList found;
    const QFontMetricsF fm(table->font());
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            const QTableWidgetItem *item = table->item(row, column);
            if (!item || item->text().isEmpty() || table->isColumnHidden(column))
                continue;
            ++checkedTexts;
            const double room = table->columnWidth(column) - 2 * margin;
            if (fm.horizontalAdvance(item->text()) > room + Slack)
                found << QStringLiteral("%1 row %2 column %3: \"%4\" is %5 wide in %6")
                             .arg(describe(table))
                             .arg(row)
                             .arg(column)
                             .arg(item->text())
                             .arg(fm.horizontalAdvance(item->text()), 0, 'f', 1)
                             .arg(room, 0, 'f', 1);
        }
    }
    return found;
}

// A widget that paints its whole box, hiding what lies under it.
inline bool coversWhatLiesUnder(const QWidget *w)
{
    return !w->testAttribute(Qt::WA_TranslucentBackground)
        && (w->testAttribute(Qt::WA_OpaquePaintEvent) || w->testAttribute(Qt::WA_NoSystemBackground)
            || w->autoFillBackground());
}

// The part of the root's box where the widget shows: inside the widget and every parent up to
// the root, and not under a widget stacked above it (or above one of its parents) that paints
// its whole box.
inline QRegion shownPartOf(QWidget *w, QWidget *root)
{
    QRegion shown(root->rect());
    for (QWidget *c = w; c && c != root; c = c->parentWidget()) {
        QWidget *parent = c->parentWidget();
        if (!parent)
            break;
        shown &= QRegion(QRect(c->mapTo(root, QPoint(0, 0)), c->size()));
        bool above = false;
        for (QObject *o : parent->children()) {
            if (o == c) {
                above = true;
                continue;
            }
            auto *sibling = qobject_cast<QWidget *>(o);
            if (!above || !sibling || sibling->isWindow() || !sibling->isVisibleTo(root)
                || !coversWhatLiesUnder(sibling))
                continue;
            shown -= QRegion(QRect(sibling->mapTo(root, QPoint(0, 0)), sibling->size()));
        }
    }
    return shown;
}

// Two texts of one widget that overlap each other (the same text drawn twice, as for a shadow,
// does not count).
inline QStringList overlapsAmong(const QWidget *w, const std::vector<RecordingDevice::Text> &texts)
{
    QStringList found;
    for (size_t i = 0; i < texts.size(); ++i) {
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const auto &a = texts[i];
            const auto &b = texts[j];
            if (a.text == b.text)
                continue;
            const double across = std::min(a.box.right(), b.box.right()) - std::max(a.box.left(), b.box.left());
            const double down = std::min(a.box.bottom(), b.box.bottom()) - std::max(a.box.top(), b.box.top());
            // Lines may touch: a third of the lower text's height is an overlap the eye sees.
            if (across > Slack && down > std::min(a.box.height(), b.box.height()) / 3)
                found << QStringLiteral("%1: \"%2\" (x %3..%4) overlaps \"%5\" (x %6..%7)")
                             .arg(describe(w), a.text)
                             .arg(a.box.left(), 0, 'f', 1)
                             .arg(a.box.right(), 0, 'f', 1)
                             .arg(b.text)
                             .arg(b.box.left(), 0, 'f', 1)
                             .arg(b.box.right(), 0, 'f', 1);
        }
    }
    return found;
}

// The texts the widget itself paints.
inline std::vector<RecordingDevice::Text> textsOf(QWidget *w)
{
    RecordingDevice device(w->width(), w->height());
    w->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
    return std::move(device.texts);
}

// The texts an item view's delegate paints for the rows that show in its viewport, in the
// viewport's coordinates (rendering the viewport on its own records none).
inline std::vector<RecordingDevice::Text> rowTextsOf(QAbstractItemView *view)
{
    QWidget *port = view->viewport();
    RecordingDevice device(std::max(port->width(), 1), std::max(port->height(), 1));
    QAbstractItemModel *model = view->model();
    if (!model)
        return {};
    QPainter painter(&device);
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            const QRect cell = view->visualRect(index);
            if (!cell.isValid() || !cell.intersects(port->rect()))
                continue;
            QStyleOptionViewItem option;
            option.rect = cell;
            option.palette = view->palette();
            option.font = view->font();
            option.state = QStyle::State_Enabled;
            if (view->selectionModel() && view->selectionModel()->isSelected(index))
                option.state |= QStyle::State_Selected;
            painter.save();
            view->itemDelegateForIndex(index)->paint(&painter, option, index);
            painter.restore();
        }
    }
    painter.end();
    return std::move(device.texts);
}

// Of the texts a widget paints, those cut where it shows in the root (by a parent's edge or a
// widget above it) and those that overlap each other.
inline QStringList cutsAmong(QWidget *w, QWidget *root, const std::vector<RecordingDevice::Text> &texts)
{
    QStringList found;
    checkedTexts += int(texts.size());
    const QRegion shown = shownPartOf(w, root);
    const QPoint offset = w->mapTo(root, QPoint(0, 0));
    for (const auto &t : texts) {
        // Only what the widget lets show of the text counts: its own clip cuts it by design
        // (overflowsOf tells when that cuts a text short).
        QRectF box = t.box.intersected(QRectF(0, 0, w->width(), w->height()));
        if (!t.clip.isNull())
            box = box.intersected(t.clip);
        if (box.width() <= 2 * Slack)
            continue;
        // The middle band of the line, less the slack at each end.
        const QRectF band = box.adjusted(Slack, box.height() / 3, -Slack, -box.height() / 3).translated(offset);
        const QRect inner = band.toAlignedRect().adjusted(1, 0, -1, 0);
        // A text wholly outside the root is not shown at all, which is no cut.
        if (inner.isEmpty() || !inner.intersects(root->rect()) || QRegion(inner).subtracted(shown).isEmpty())
            continue;
        const QRect showing = shown.intersected(inner).boundingRect();
        found << QStringLiteral("%1: \"%2\" spans x %3..%4 in the window, shown only over %5..%6")
                     .arg(describe(w), t.text)
                     .arg(band.left(), 0, 'f', 1)
                     .arg(band.right(), 0, 'f', 1)
                     .arg(showing.isEmpty() ? 0 : showing.left())
                     .arg(showing.isEmpty() ? 0 : showing.right() + 1);
    }
    found << overlapsAmong(w, texts);
    return found;
}

// Texts that leave the widget's box or their clip.
inline QStringList outsideBoxOrClip(const QWidget *w, const std::vector<RecordingDevice::Text> &texts)
{
    QStringList found;
    for (const auto &t : texts) {
        const bool outsideWidget = t.box.left() < -Slack || t.box.right() > w->width() + Slack;
        const bool outsideClip =
            !t.clip.isNull() && (t.box.left() < t.clip.left() - Slack || t.box.right() > t.clip.right() + Slack);
        if (outsideWidget || outsideClip)
            found << QStringLiteral("%1: \"%2\" spans x %3..%4 in a box %5..%6")
                         .arg(describe(w), t.text)
                         .arg(t.box.left(), 0, 'f', 1)
                         .arg(t.box.right(), 0, 'f', 1)
                         .arg(outsideClip ? t.clip.left() : 0.0, 0, 'f', 1)
                         .arg(outsideClip ? t.clip.right() : double(w->width()), 0, 'f', 1);
    }
    return found;
}

// Every visible widget under the root, each as cutsAmong tells; the rows of item views that draw
// their own rows must also fit their cells.
inline QStringList cutsUnder(QWidget *root)
{
    QStringList found = cutsAmong(root, root, textsOf(root));
    for (QWidget *child : root->findChildren<QWidget *>()) {
        if (!child->isVisibleTo(root) || child->isWindow() || child->width() <= 0 || child->height() <= 0
            || qobject_cast<QLineEdit *>(child) || qobject_cast<QTableWidget *>(child)
            || qobject_cast<QTableWidget *>(child->parentWidget()))
            continue;
        auto *view = qobject_cast<QAbstractItemView *>(child->parentWidget());
        if (view && child == view->viewport()) {
            const std::vector<RecordingDevice::Text> rows = rowTextsOf(view);
            found << cutsAmong(child, root, rows) << outsideBoxOrClip(child, rows);
            continue;
        }
        found << cutsAmong(child, root, textsOf(child));
    }
    return found;
}

// The widgets of a kind that show only in part: a piece of one is cut by a parent's edge or lies
// under a widget above it (one wholly outside the root does not show at all, which is no cut).
// For panels that paint their texts into pictures, where the text walks cannot see them.
template <typename Kind>
inline QStringList partlyShownUnder(QWidget *root)
{
    QStringList found;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        // Not every panel class declares itself to Qt's casts: the C++ type decides.
        if (!dynamic_cast<Kind *>(w) || !w->isVisibleTo(root) || w->width() <= 0 || w->height() <= 0)
            continue;
        const QRect whole(w->mapTo(root, QPoint(0, 0)), w->size());
        if (!whole.intersects(root->rect()))
            continue;
        const QRegion shown = shownPartOf(w, root);
        if (QRegion(whole).subtracted(shown).isEmpty())
            continue;
        const QRect showing = shown.intersected(whole).boundingRect();
        found << QStringLiteral("%1 spans x %2..%3 in the window, shown only over %4..%5")
                     .arg(describe(w))
                     .arg(whole.left())
                     .arg(whole.right() + 1)
                     .arg(showing.isEmpty() ? 0 : showing.left())
                     .arg(showing.isEmpty() ? 0 : showing.right() + 1);
    }
    return found;
}

// The widget and every visible widget inside it.
inline QStringList overflowsUnder(QWidget *root)
{
    QStringList found = overflowsOf(root);
    for (QWidget *child : root->findChildren<QWidget *>()) {
        if (!child->isVisibleTo(root) || child->isWindow())
            continue;
        // An item view's cells are measured against their columns, not painted here; an
        // editable field scrolls its text by design.
        if (qobject_cast<QLineEdit *>(child) || qobject_cast<QAbstractItemView *>(child)
            || qobject_cast<QAbstractItemView *>(child->parentWidget())) {
            if (auto *table = qobject_cast<QTableWidget *>(child))
                found << tableOverflows(table);
            continue;
        }
        found << overflowsOf(child);
    }
    return found;
}

} // namespace TextFit
