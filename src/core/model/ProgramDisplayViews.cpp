#include "core/model/ProgramDisplayViews.h"

namespace ProgramDisplayViews {

namespace {

LayerPanel *&panelSlot(Layer layer)
{
    static LayerPanel *panels[2] = {nullptr, nullptr};
    return panels[layerNumber(layer)];
}

} // namespace

void setLayerPanel(Layer layer, LayerPanel *panel) { panelSlot(layer) = panel; }

LayerPanel *layerPanel(Layer layer) { return panelSlot(layer); }

Windows &windows()
{
    static Windows installed;
    return installed;
}

} // namespace ProgramDisplayViews
