/*
 * Records what a QPainter draws instead of producing pixels, so tests can check the place, colour
 * and font of each drawn item. A QPainter begun on the device asks paintEngine() for the private
 * Engine. That engine appends each text, rectangle, picture and line to the public record through
 * its pointer back to the device. Each geometry is mapped through the painter's current transform
 * at the moment of drawing. Metrics report the constructor's size at 96 dpi.
 */
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTextItem>

#include <memory>
#include <vector>

// A paint device that records what is drawn on it instead of drawing: texts with their place
// and box (device coordinates), colour and font, filled rectangles with their colour, pictures with
// their target and source, and lines.
class RecordingPaintDevice : public QPaintDevice
{
public:
    struct Text
    {
        QString text;
        // The start of the baseline, mapped to device coordinates.
        QPointF at;
        QColor colour;
        // Taken from QFont::pixelSize(), which gives -1 when the font was sized in points.
        int pixelSize = 0;
        bool bold = false;
        // Where it lies, in device coordinates: from the left end of its baseline over its
        // advance, from its ascent to its descent (a narrowing painter narrows it too).
        QRectF box;
    };
    struct Fill
    {
        QRectF rect;
        QColor colour;
    };
    // Only the target is mapped to device coordinates; the source stays in the picture's own
    // pixels.
    struct Picture
    {
        QRectF target;
        QRectF source;
    };
    struct Line
    {
        QLineF line;
        QColor colour;
    };

    // Everything drawn so far, in drawing order.
    struct Record
    {
        std::vector<Text> texts;
        std::vector<Fill> fills;
        std::vector<Picture> pictures;
        std::vector<Line> lines;

        // Returns the first entry with exactly this text, or null when none matches; a later
        // push_back on texts can invalidate the pointer.
        const Text *findText(const QString &text) const
        {
            for (const auto &t : texts)
                if (t.text == text)
                    return &t;
            return nullptr;
        }
    };
    Record record;

    // The device owns its engine; the engine keeps only a raw pointer back, so it must not outlive
    // the device.
    RecordingPaintDevice(int width, int height) : m_width(width), m_height(height), m_engine(new Engine(this)) {}
    ~RecordingPaintDevice() override = default;

    QPaintEngine *paintEngine() const override { return m_engine.get(); }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return m_width;
        case PdmHeight:
            return m_height;
        case PdmWidthMM:
            // Converts pixels to millimetres at the reported 96 dpi (25.4 mm per inch), truncated:
            // 960 pixels give 254.
            return m_width * 254 / 960;
        case PdmHeightMM:
            return m_height * 254 / 960;
        case PdmNumColors:
            return 0;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // The ratio is 1, so this is just the scale factor Qt uses for scaled ratios.
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        // Claiming every feature keeps QPainter from emulating operations itself, so draw calls
        // reach this engine.
        explicit Engine(RecordingPaintDevice *device) : QPaintEngine(AllFeatures), m_device(device) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        // State is ignored here because each draw call reads the painter's current transform, pen
        // and brush directly.
        void updateState(const QPaintEngineState &) override {}
        Type type() const override { return User; }

        void drawPixmap(const QRectF &r, const QPixmap &, const QRectF &sr) override
        {
            m_device->record.pictures.push_back({mapRect(r), sr});
        }
        void drawImage(const QRectF &r, const QImage &, const QRectF &sr, Qt::ImageConversionFlags) override
        {
            m_device->record.pictures.push_back({mapRect(r), sr});
        }
        void drawRects(const QRectF *rects, int count) override
        {
            // The recorded colour is the brush colour at the time of the call, not the pen colour.
            for (int i = 0; i < count; ++i)
                m_device->record.fills.push_back({mapRect(rects[i]), painter()->brush().color()});
        }
        void drawRects(const QRect *rects, int count) override
        {
            for (int i = 0; i < count; ++i) {
                // Converting to QRectF and reusing the float overload makes integer and float
                // rectangles record identically.
                const QRectF r(rects[i]);
                drawRects(&r, 1);
            }
        }
        void drawLines(const QLineF *lines, int count) override
        {
            for (int i = 0; i < count; ++i)
                m_device->record.lines.push_back({painter()->transform().map(lines[i]), painter()->pen().color()});
        }
        void drawLines(const QLine *lines, int count) override
        {
            for (int i = 0; i < count; ++i) {
                const QLineF l(lines[i]);
                drawLines(&l, 1);
            }
        }
        // Polygons are accepted but leave no record.
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF &p, const QTextItem &item) override
        {
            const QFont f = item.font();
            // Metrics are built for this device, so they use its 96 dpi and not the screen's.
            const QFontMetricsF metrics(f, m_device);
            // Builds the box in logical coordinates first: left at the pen point, top at the
            // baseline minus the ascent, as wide as the advance and as tall as ascent plus
            // descent.
            const QRectF local(p.x(), p.y() - metrics.ascent(), metrics.horizontalAdvance(item.text()),
                               metrics.ascent() + metrics.descent());
            m_device->record.texts.push_back({item.text(), painter()->transform().map(p), painter()->pen().color(),
                                              f.pixelSize(), f.bold(), painter()->transform().mapRect(local)});
        }

    private:
        // mapRect returns the bounding rectangle of the mapped corners, so a rotated rectangle is
        // recorded as its enclosing box.
        QRectF mapRect(const QRectF &r) const { return painter()->transform().mapRect(r); }
        RecordingPaintDevice *m_device;
    };

    int m_width;
    int m_height;
    std::unique_ptr<Engine> m_engine;
};
