/*
 * Routes list input to the GridScrollModel m_scroll. model() first copies the widget's current
 * height into it, so each calculation sees the present size. Presses, thumb drags and wheel steps
 * repaint only when the model reports a move.
 */
#include "controls/GridScrollArea.h"

#include <QKeyEvent>

GridScrollModel &GridScrollArea::model()
{
    m_scroll.Height = height();
    return m_scroll;
}

bool GridScrollArea::Scroll_MouseDown(qint64 y)
{
    const GridScrollModel::BarPress press = model().press(y);
    if (press == GridScrollModel::BarPress::Moved)
        update();
    // Only a press on the thumb arms the drag; any other press disarms it.
    m_thumb = press == GridScrollModel::BarPress::Thumb;
    return m_thumb;
}

void GridScrollArea::dragTo(QPoint at)
{
    if (m_thumb && model().dragThumb(at.y()))
        update();
}

void GridScrollArea::hoverAt(QPoint at)
{
    msX = at.x();
}

// A pointer within the rightmost 20 pixels counts as over the bar: at width 300, that is x 281 and
// beyond.
bool GridScrollArea::wheelAt(QPoint, int, int deltaY)
{
    // The wheel is always taken, also when nothing moves.
    if (model().wheel(deltaY, msX > width() - GridScrollModel::ColumnWidth))
        update();
    return true;
}

void GridScrollArea::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        Increment(-1);
        event->accept();
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        Increment(1);
        event->accept();
        return;
    default:
        event->ignore();
    }
}
