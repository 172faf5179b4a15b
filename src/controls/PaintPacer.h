#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <utility>

// Shows quickly repeated changes of a few widgets (a status line and a bar that move on with
// every program of a transfer) at most once per frame. The widgets always hold their latest
// values; only their drawing waits (a bar set through setValue() and a label set through
// setText() wait with their values). A change after a quiet frame is drawn at once, as without
// the pacer. Changes that follow within the frame are held: they are drawn together, right
// away, by the first change that comes once the frame is over (in the same turn of the event
// loop, with no wake-up of its own), or, when no change comes, half a frame after the frame
// has ended.
class QLabel;
class QProgressBar;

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
    // Sets a bar's value (call after changed()). After a quiet frame the bar takes it at once
    // and the part that changed is drawn with the next paint. While the pacer holds, the value
    // waits with the drawing: the bar takes the last one, and the part that changed since its
    // last drawing is worked out and drawn, with the next drawing the pacer allows. A bar's
    // every value costs more than its drawing (a value-changed notice, an accessibility
    // update, the extent of its text); a screen reader then hears what is drawn.
    void setValue(QProgressBar *bar, int value);
    // The value a bar will take with the next drawing, or its own when none waits.
    int value(const QProgressBar *bar) const;
    // Sets the text of a label the pacer holds (after changed(), or alone for a single change
    // that needs no pacing but must not be overtaken by a held text). After a quiet frame the
    // label takes it at once; while the pacer holds, the text waits with the drawing and the
    // label takes the last one when it is drawn. A label's every text costs more than its
    // drawing (an accessibility update, the check of its size); a screen reader then hears
    // what is drawn.
    void setText(QLabel *label, const QString &text);
    // As above, with a text that is made only when the label takes it: a text held and then
    // replaced by a later one is never made.
    void setText(QLabel *label, std::function<QString()> text);
    // The text a label will take with the next drawing, or its own when none waits.
    QString text(const QLabel *label) const;
    // Draws everything that waits now (a window that closes shows its last values).
    void flush();
    // True while changes wait.
    bool holding() const { return m_holding; }

private:
    void hold();
    // Draws everything that waits, now, one paint per window.
    void drawHeld();

    QList<QPointer<QWidget>> m_widgets;
    QList<std::pair<QPointer<QWidget>, QRegion>> m_regions;
    QList<std::pair<QPointer<QProgressBar>, int>> m_values; // bar values held
    QList<std::pair<QPointer<QLabel>, std::function<QString()>>> m_texts; // label texts held
    QElapsedTimer m_drawn; // since the last drawing the pacer allowed
    QTimer m_trailing;     // draws a held change when no other change comes
    int m_frameMs;
    bool m_holding = false;
};
