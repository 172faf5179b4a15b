#pragma once

#include <memory>

class drag_Class_Prg;

// The program drag manager of the run.
namespace Miscellinous {

// The running session's, empty until makeDragManager (App::WindowSession::dragManager).
std::unique_ptr<drag_Class_Prg> &DRAG_P();

// Makes an empty drag manager; the bank lists' drags and drops reach it through AppBankListHooks.
void makeDragManager();

} // namespace Miscellinous
