/*
 * Keeps the running session's registry of the two layer panels and its installed windows.
 * Registering a panel fills its layer's slot at once; releasing the returned registration empties
 * the slot only while that same panel still holds it.
 */
#include "core/model/ProgramDisplayViews.h"

#include "core/app/Session.h"

#include <utility>

namespace ProgramDisplayViews {

Registration registerLayerPanel(Layer layer, LayerPanel *panel)
{
    const std::shared_ptr<Registry> &registry = session().displayViews;
    registry->panels[layerNumber(layer)] = panel;
    return Registration(registry, [layer, panel](Registry &registered) {
        // A panel registered since in its place stays.
        LayerPanel *&held = registered.panels[layerNumber(layer)];
        if (held == panel)
            held = nullptr;
    });
}

LayerPanel *layerPanel(Layer layer) { return session().displayViews->panels[layerNumber(layer)]; }

// The session is checked first, so without a running session no windows are reached.
Windows *Windows::installed() { return hasSession() ? session().programDisplayWindows : nullptr; }

Windows *Windows::install(Windows *windows) { return std::exchange(session().programDisplayWindows, windows); }

} // namespace ProgramDisplayViews
