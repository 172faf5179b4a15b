/*
 * Keeps the last click's position and time in the session and compares each new click with them.
 */
#include "core/app/App_DoubleClick.h"

#include "core/app/Session.h"
#include "core/app/Ticks.h"

namespace App {

qint64 &DB_X() { return session().doubleClick.DB_X; }
qint64 &DB_Y() { return session().doubleClick.DB_Y; }
qint64 &m_Ticks() { return session().doubleClick.m_Ticks; }

bool is_DoubleClick(qint64 x, qint64 y)
{
    const qint64 now = Ticks::now();
    // Bounds are strict: with DB_X 10, only x from 9 to 11 passes.
    if (now - m_Ticks() < 30 && DB_X() - 2 < x && x < DB_X() + 2 && DB_Y() - 2 < y && y < DB_Y() + 2) {
        // Values far off any grid, so a third click cannot pair with the second.
        DB_X() = -100;
        DB_Y() = -100;
        m_Ticks() = 0;
        return true;
    }
    DB_X() = x;
    DB_Y() = y;
    m_Ticks() = Ticks::now();
    return false;
}

} // namespace App
