#include "controls/PaintPacer.h"

PaintPacer::PaintPacer(std::initializer_list<QWidget *> widgets, QObject *parent, int frameMs) : QObject(parent)
{
    for (QWidget *w : widgets)
        m_widgets.append(w);
    m_frame.setSingleShot(true);
    m_frame.setInterval(frameMs);
    connect(&m_frame, &QTimer::timeout, this, [this] { frameEnded(); });
}

void PaintPacer::changed()
{
    if (!m_frame.isActive()) {
        // The first change of a frame is drawn with the next paint; later ones wait.
        m_frame.start();
        return;
    }
    if (m_holding)
        return;
    m_holding = true;
    for (const QPointer<QWidget> &w : m_widgets) {
        if (w)
            w->setUpdatesEnabled(false);
    }
}

void PaintPacer::frameEnded()
{
    if (!m_holding)
        return;
    m_holding = false;
    // Turning updates on again draws each widget as it stands now.
    for (const QPointer<QWidget> &w : m_widgets) {
        if (w)
            w->setUpdatesEnabled(true);
    }
    m_frame.start();
}
