#pragma once

#include "core/app/CommandCodes.h"

#include <QtGlobal>

#include <functional>

class GeneratorView;

// The views of the main window and its layout. Exactly one view shows at a time in the edit
// area (between the two wood cheeks, below the header strip): banks, voice (both layer
// panels), morpher, Program Genetics, global settings. A hidden view
// is invisible and parked above the window (top -10100, the global settings panel -12100).
namespace V2_FunctionsModule {

// The running session's (session().mainView; see MainViewState).
MainView &Display_Type();
bool &Block_Ed();
bool &GlbNoShow();

// Switches the main window to the view. Choosing the view that shows does nothing at all; any
// other view hides every other view (genetics, voice, banks, globals, morpher, in this order)
// and then shows the chosen one. None leaves the edit area empty.
void OrganizeEdit(MainView view);

void showVoice();
void hideVoice();
void showBank();
void hideBank();
void showGlobal();
void hideGlobal();
void showMorpher();
void hideMorpher();
void showGenerator();
void hideGenerator();

// The show and hide of the two generator views (genetics, file code 77; morpher, 88). The first
// showing prepares the view and reads its settings file into its exclusion panel and X-Y pad;
// every hide after that writes the file back (a failed write is reported). The pad's
// layer-sync box follows the program-wide choice on every showing.
void showGeneratorView(GeneratorView &view, qint64 fileCode);
void hideGeneratorView(GeneratorView &view, qint64 fileCode);
// Writes the view's settings file when the view has read it in this run (as a hide does);
// true when nothing was to be written or the file was written.
[[nodiscard]] bool saveGeneratorSettings(GeneratorView &view, qint64 fileCode);
// The quit's save step: the settings of both generator views, as their hides write them.
[[nodiscard]] bool saveGeneratorViews();

// The edit area, from the current sizes: left = the right cheek's width (33), top = 26,
// width = window width - 2 x the left cheek's width, height = window height - the header's.
int Edit_Left();
int Edit_Top();
int Edit_Width();
int Edit_Height();

// Lays the main window out for its size: hides the intro panel, places the header strip, the
// layer panels (while the voice view shows; 332 high each, B at 358), whichever full-area view
// shows, then the wood cheeks. Hidden views stay parked.
void ResizeAll();

} // namespace V2_FunctionsModule
