#pragma once

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLineEdit>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QTableWidget>
#include <QTextItem>
#include <QWidget>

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
