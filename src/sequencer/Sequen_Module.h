#pragma once

#include <QtGlobal>

#include <array>
#include <functional>

// The poly sequencer editor's current track and step selection, and what the sequence model
// asks of that editor while its window is open.
namespace Sequen_Module {

// The current track (0-5) of the poly sequencer editor; changed only through SetCurTrack.
inline qint64 Cur_Track = 0;
// The steps selected in the velocity lane (0-63 used).
inline std::array<bool, 65> step_Selected{};

// What the poly sequencer window's editor does for the model. The window installs these when
// it is made; they are reached only while it is open (Seqen_Module::SeqWin_P_ON).
struct PolyEditorHooks
{
    // Lights the current track's button and darkens the other five.
    std::function<void()> SetCurTrackButtons;
    // Shows the current track in the velocity lane, its captions and the tie row.
    std::function<void()> SetTracks;
    // Has the note surface highlight the functions' step range and repaint.
    std::function<void()> ShowStepsSelected;
};
PolyEditorHooks &polyEditor();

// Makes track the current track and, while the poly sequencer window is open, shows it there.
// Never opens the window.
void SetCurTrack(qint64 track);

} // namespace Sequen_Module
