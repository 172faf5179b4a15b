/*
 * Returns the session's shared controls, creating them on first request so that each session
 * starts empty.
 */
#include "controls/SharedControls.h"

#include "core/app/Session.h"

SharedControls &sharedControls()
{
    std::shared_ptr<SharedControls> &held = session().sharedControls;
    if (!held)
        held = std::make_shared<SharedControls>();
    return *held;
}
