#include "core/model/ProgramDisplayViews.h"

namespace ProgramDisplayViews {

namespace {

// The layer panels and the windows, as they registered.
struct Registered
{
    LayerPanel *panels[2] = {nullptr, nullptr};
    Windows windows;
};

Registered &registered()
{
    static Registered views;
    return views;
}

} // namespace

void setLayerPanel(Layer layer, LayerPanel *panel) { registered().panels[layerNumber(layer)] = panel; }

LayerPanel *layerPanel(Layer layer) { return registered().panels[layerNumber(layer)]; }

Windows &windows() { return registered().windows; }

} // namespace ProgramDisplayViews
