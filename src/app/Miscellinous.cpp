/*
 * Keeps the drag manager in the window session, where makeDragManager replaces any previous one.
 */
#include "app/Miscellinous.h"

#include "app/WindowSession.h"
#include "app/drag_Class_Prg.h"

namespace Miscellinous {

std::unique_ptr<drag_Class_Prg> &DRAG_P()
{
    return App::windowSession().dragManager;
}

void makeDragManager()
{
    DRAG_P() = std::make_unique<drag_Class_Prg>();
}

} // namespace Miscellinous
