#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <initializer_list>

// Shows quickly repeated changes of a few widgets (a status line and a bar that move on with
// every program of a transfer) at most once per frame. The widgets always hold their latest
// values; only their drawing waits: a change that comes within a frame of the last one is
// drawn when that frame ends, together with every change that follows it meanwhile. A change
// after a quiet frame is drawn at once, as without the pacer.
class PaintPacer : public QObject
{
public:
    static constexpr int FrameMs = 16;
    // The frame of a progress window: its bar and status line move on with every program of a
    // transfer, some 40 times a second; ten drawings a second show the progress as well, at a
    // quarter of the drawing.
    static constexpr int ProgressFrameMs = 100;

    PaintPacer(std::initializer_list<QWidget *> widgets, QObject *parent, int frameMs = FrameMs);

    // Call before changing the widgets.
    void changed();
    // True while changes wait for the end of the frame.
    bool holding() const { return m_holding; }

private:
    void frameEnded();

    QList<QPointer<QWidget>> m_widgets;
    QTimer m_frame;
    bool m_holding = false;
};
