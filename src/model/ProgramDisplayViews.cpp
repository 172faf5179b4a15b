/*
 * Keeps the two layer panels and the Windows table in function-local statics, created on first
 * use.
 */
#include "model/ProgramDisplayViews.h"

namespace ProgramDisplayViews {

namespace {

LayerPanel *&panelSlot(int layer)
{
    static LayerPanel *panels[2] = {nullptr, nullptr};
    // Any nonzero layer uses the second slot, so layer 5 and layer 1 share one panel.
    return panels[layer != 0 ? 1 : 0];
}

} // namespace

void setLayerPanel(int layer, LayerPanel *panel) { panelSlot(layer) = panel; }

LayerPanel *layerPanel(int layer) { return panelSlot(layer); }

Windows &windows()
{
    static Windows installed;
    return installed;
}

} // namespace ProgramDisplayViews
