#pragma once

// Flags of the developer windows.
namespace Deb_Module {

// True while the debug log window is open.
inline bool DebugWin_ON = false;
// False while the sequencer data window's repeating edit-buffer request runs.
inline bool ParSensing = true;

} // namespace Deb_Module
