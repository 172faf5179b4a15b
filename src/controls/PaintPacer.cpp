#include "controls/PaintPacer.h"

#include "controls/ProgressBarValue.h"

#include <QLabel>
#include <QProgressBar>

PaintPacer::PaintPacer(std::initializer_list<QWidget *> widgets, QObject *parent, int frameMs)
    : QObject(parent), m_frameMs(frameMs)
{
    for (QWidget *w : widgets)
        m_widgets.append(w);
    m_trailing.setSingleShot(true);
    connect(&m_trailing, &QTimer::timeout, this, [this] { drawHeld(); });
}

void PaintPacer::changed()
{
    if (!m_drawn.isValid() || m_drawn.elapsed() >= m_frameMs) {
        if (!m_holding) {
            // After a quiet frame the change is drawn with the next paint, as without the pacer.
            m_drawn.start();
            return;
        }
        // The frame is over: what it held is drawn now, and this change opens the next frame.
        drawHeld();
    }
    if (!m_holding)
        hold();
}

void PaintPacer::update(QWidget *widget, const QRegion &region)
{
    if (!widget || region.isEmpty())
        return;
    if (!m_holding) {
        widget->update(region);
        return;
    }
    for (auto &[w, waiting] : m_regions) {
        if (w == widget) {
            waiting += region;
            return;
        }
    }
    m_regions.append({widget, region});
}

void PaintPacer::setValue(QProgressBar *bar, int value)
{
    if (!bar)
        return;
    if (!m_holding) {
        update(bar, ProgressBarValue::setQuietly(*bar, value));
        return;
    }
    for (auto &[held, waiting] : m_values) {
        if (held == bar) {
            waiting = value;
            return;
        }
    }
    m_values.append({bar, value});
}

int PaintPacer::value(const QProgressBar *bar) const
{
    for (const auto &[held, waiting] : m_values) {
        if (held == bar)
            return waiting;
    }
    return bar ? bar->value() : 0;
}

void PaintPacer::setText(QLabel *label, const QString &text)
{
    setText(label, [text] { return text; });
}

void PaintPacer::setText(QLabel *label, std::function<QString()> text)
{
    if (!label || !text)
        return;
    if (!m_holding) {
        label->setText(text());
        return;
    }
    for (auto &[held, waiting] : m_texts) {
        if (held == label) {
            waiting = std::move(text);
            return;
        }
    }
    m_texts.append({label, std::move(text)});
}

QString PaintPacer::text(const QLabel *label) const
{
    for (const auto &[held, waiting] : m_texts) {
        if (held == label)
            return waiting();
    }
    return label ? label->text() : QString();
}

void PaintPacer::flush()
{
    if (m_holding)
        drawHeld();
}

void PaintPacer::hold()
{
    m_holding = true;
    // The attribute alone: turning it off again later draws nothing by itself (the one paint
    // of drawHeld() does).
    for (const QPointer<QWidget> &w : std::as_const(m_widgets)) {
        if (w)
            w->setAttribute(Qt::WA_UpdatesDisabled, true);
    }
    // Normally the first change after the frame draws what it held; when none comes, this
    // does, half a frame later, so that a steady stream of changes never needs it.
    const qint64 rest = qMax<qint64>(0, m_frameMs - m_drawn.elapsed());
    m_trailing.start(int(rest) + m_frameMs / 2);
}

void PaintPacer::drawHeld()
{
    m_trailing.stop();
    m_drawn.start();
    m_holding = false;
    // What waits, per window, in the window's coordinates.
    QList<std::pair<QWidget *, QRegion>> windows;
    const auto add = [&windows](QWidget *w, const QRegion &region) {
        if (region.isEmpty() || !w->isVisible())
            return;
        QWidget *window = w->window();
        const QRegion inWindow = region.translated(w->mapTo(window, QPoint(0, 0)));
        for (auto &[shown, waiting] : windows) {
            if (shown == window) {
                waiting += inWindow;
                return;
            }
        }
        windows.append({window, inWindow});
    };
    // Held texts are taken while their labels still wait, so that taking them asks for no paint
    // of its own; a label held by the pacer is drawn whole below.
    const auto texts = std::exchange(m_texts, {});
    for (const auto &[label, text] : texts) {
        if (!label)
            continue;
        const bool held = label->testAttribute(Qt::WA_UpdatesDisabled);
        label->setAttribute(Qt::WA_UpdatesDisabled, true);
        label->setText(text());
        label->setAttribute(Qt::WA_UpdatesDisabled, held);
        if (!held)
            add(label, label->rect());
    }
    for (const QPointer<QWidget> &w : std::as_const(m_widgets)) {
        if (!w)
            continue;
        w->setAttribute(Qt::WA_UpdatesDisabled, false);
        add(w, w->rect());
    }
    // Each held bar takes its last value; of it, the part that differs from its last drawing
    // is drawn.
    const auto values = std::exchange(m_values, {});
    for (const auto &[bar, value] : values) {
        if (bar)
            add(bar, ProgressBarValue::setQuietly(*bar, value));
    }
    for (const auto &[w, region] : std::as_const(m_regions)) {
        if (w)
            add(w, region);
    }
    m_regions.clear();
    // Drawn now, in this turn of the event loop: a later paint would wake it once more.
    for (const auto &[window, region] : std::as_const(windows))
        window->repaint(region);
}
