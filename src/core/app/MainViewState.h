#pragma once

#include "core/app/CommandCodes.h"

namespace V2_FunctionsModule {

// What the main window shows: the view chosen last and the two flags of its first display and
// of the global settings hint.
struct MainViewState
{
    // The view chosen last; None before the first switch. Only OrganizeEdit writes it.
    MainView Display_Type = MainView::None;
    // While true the parameter group panels of the layer panels paint nothing; the main
    // window's opening clears it once, after the first display of the edit buffer.
    bool Block_Ed = true;
    // Set when the user ticks "don't show this again" in the hint shown on leaving the global
    // settings view; never cleared during the session.
    bool GlbNoShow = false;
};

} // namespace V2_FunctionsModule
