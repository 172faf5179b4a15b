#pragma once

#include "controls/Splach_Support_Link.h"

class IntroCon;

// The way in to the intro and About panel of the main window (its web page addresses:
// controls/Splach_Support_Link.h).
namespace Splach_Support {

// The main window registers its panel here (nullptr when it goes away). The panel is shown over
// its parent widget, at that widget's current size.
void setIntroPanel(IntroCon *panel);
IntroCon *IntroPanel();

// The intro view, and the About view, on the main window's panel. Nothing without a panel.
void ShowSplash();
void ShowAbout();

} // namespace Splach_Support
