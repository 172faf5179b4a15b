/*
 * Keeps the drag manager in the running session, so each session holds its own.
 */
#include "controls/Miscellinous.h"

#include "core/app/Session.h"

#include <utility>

namespace Miscellinous {

std::shared_ptr<drag_Class_Prg> &DRAG_P()
{
    return session().dragManager;
}

void makeDragManager(drag_Class_Prg::Ask ask)
{
    // Replaces any earlier manager; others holding the old shared pointer keep it alive.
    DRAG_P() = std::make_shared<drag_Class_Prg>(std::move(ask));
}

} // namespace Miscellinous
