#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <initializer_list>
#include <utility>

// Shows quickly repeated changes of a few widgets (a status line and a bar that move on with
// every program of a transfer) at most once per frame. The widgets always hold their latest
// values; only their drawing waits. A change after a quiet frame is drawn at once, as without
// the pacer. Changes that follow within the frame are held: they are drawn together, right
// away, by the first change that comes once the frame is over (in the same turn of the event
// loop, with no wake-up of its own), or, when no change comes, half a frame after the frame
// has ended.
class PaintPacer : public QObject
{
public:
    static constexpr int FrameMs = 16;
    // The frame of a progress window: its bar and status line move on with every program of a
    // transfer, some 40 times a second; ten drawings a second show the progress as well, at a
    // quarter of the drawing.
    static constexpr int ProgressFrameMs = 100;

    // The widgets (without child widgets of their own) whose every change the pacer holds.
    PaintPacer(std::initializer_list<QWidget *> widgets, QObject *parent, int frameMs = FrameMs);

    // Call before changing the widgets.
    void changed();
    // Draws `region` (in the widget's own coordinates) of a widget that was changed without
    // drawing (ProgressBarValue::setQuietly) with the next drawing the pacer allows. Call
    // after changed(). Only that part is drawn, not the whole widget.
    void update(QWidget *widget, const QRegion &region);
    // True while changes wait.
    bool holding() const { return m_holding; }

private:
    void hold();
    // Draws everything that waits, now, one paint per window.
    void drawHeld();

    QList<QPointer<QWidget>> m_widgets;
    QList<std::pair<QPointer<QWidget>, QRegion>> m_regions;
    QElapsedTimer m_drawn; // since the last drawing the pacer allowed
    QTimer m_trailing;     // draws a held change when no other change comes
    int m_frameMs;
    bool m_holding = false;
};
