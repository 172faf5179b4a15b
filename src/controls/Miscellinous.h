#pragma once

#include "controls/drag_Class_Prg.h"

#include <memory>

// The program drag manager of the run.
namespace Miscellinous {

// The running session's (session().dragManager), empty until makeDragManager. The program lists
// of every window hand it their drags and drops; while it is empty no row drag starts.
std::shared_ptr<drag_Class_Prg> &DRAG_P();

// Makes an empty drag manager that asks its questions with `ask`.
void makeDragManager(drag_Class_Prg::Ask ask);

} // namespace Miscellinous
