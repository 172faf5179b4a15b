#pragma once

#include "core/app/PolyEditorState.h"

#include <QtGlobal>

// The poly sequencer editor's current track (Cur_Track, step_Selected: PolyEditorState).
namespace Sequen_Module {

// Makes track the current track and, while the poly sequencer window is open, shows it there
// (SequencerWindows). Never opens the window.
void SetCurTrack(qint64 track);

} // namespace Sequen_Module
