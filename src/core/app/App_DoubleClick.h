#pragma once

#include <QtGlobal>

// The application-wide double-click test of the drawn program grids. One state serves every
// grid: a click in one grid followed quickly by one at the same local position in another
// counts as a double click.
namespace App {

struct DoubleClick
{
    qint64 DB_X = 0;    // position of the last recorded click, in the clicked control
    qint64 DB_Y = 0;
    qint64 m_Ticks = 0; // its time in ticks (Ticks::now)
};

// The running session's (session().doubleClick).
qint64 &DB_X();
qint64 &DB_Y();
qint64 &m_Ticks();

// True when the click at (x, y) completes a double click: less than 30 ticks (500 ms) after
// the recorded one and at most one pixel away on each axis. A double click clears the state;
// any other click is recorded.
bool is_DoubleClick(qint64 x, qint64 y);

} // namespace App
