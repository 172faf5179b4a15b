#pragma once

class QWidget;

namespace Preferences_Module {

// Sizes and places the main window from the stored size (EditXBounds on the free area of its
// screen). Without stored bounds only the size is set and the window system places the window.
void set_EditXposition(QWidget *window);

} // namespace Preferences_Module
