#pragma once

#include "core/model/CopyGroupClass.h"
#include "core/model/VoiceClass.h"

#include <array>
#include <memory>

// The editor's own clipboards, kept for the run and never saved: the group clipboard of the
// panels' group pop-up and the layer clipboard of the Edit menu.
struct Clipboards
{
    // Slot g holds the last copy of group g, or nothing before the first.
    std::array<std::unique_ptr<CopyGroupClass>, V2_FunctionsModule::GroupCopySlots> GroupCopy;
    // Empty until the first Copy Layer, then the last layer copied.
    std::unique_ptr<VoiceClass> COPY_LAYER;
};
