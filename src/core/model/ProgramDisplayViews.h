#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>

#include "core/app/CallbackList.h"
#include "core/app/Installed.h"
#include "core/app/Registration.h"
#include "core/model/Layer.h"

class V2_program;

// What showing a whole program (V2_program::Display_Sound) reaches outside the program model:
// the main window's two layer edit panels with their group panels, and the windows that mirror
// the edit buffer while they are open. The panels register here when they are built, the
// windows are installed at start-up; whatever is not there is skipped. Nothing here
// sends anything.
namespace ProgramDisplayViews {

// One parameter-group panel of a layer edit panel.
class GroupPanel
{
public:
    virtual ~GroupPanel() = default;
    // The panel's own visible flag: hidden panels are skipped and catch up when shown.
    virtual bool isVisible() const = 0;
    // Every record of the panel takes the edit buffer's byte at its index without sending
    // (clamped into its range for display), is drawn into the panel's picture, and the panel
    // is redrawn once.
    virtual void ParamS_SetValueS() = 0;
    // Repaint request, not immediate.
    virtual void Refresh() = 0;
    // Layer display panel (group 15): the name, category and number texts of its display.
    virtual void set_LCD(const QString &name, const QString &category, const QString &number) = 0;
    // Layer display panel of layer B: its key-zone strip shows low..high. Other panels ignore it.
    virtual void ZoneS_SetValue(qint64 low, qint64 high) = 0;
    // Sequencer panel (group 12): a full redraw, showing the controls of the sequencer type.
    virtual void Set_Visible_Sequencer() = 0;
};

// One layer edit panel of the main window.
class LayerPanel
{
public:
    virtual ~LayerPanel() = default;
    // The group panel of group 1-15, or null when the panel has none.
    virtual GroupPanel *ParGroupA(int group) = 0;
    // Copy the layer's auxiliary, filter or amplifier envelope from the edit buffer into the
    // panel's envelope editor and repaint it.
    virtual void SetEnvelopesAUX() = 0;
    virtual void SetEnvelopesFLT() = 0;
    virtual void SetEnvelopesVCA() = 0;
};

// The main window's layer panel of the layer, registered for as long as the panel holds the
// registration (in place of one registered before); null while none is.
[[nodiscard]] Registration registerLayerPanel(Layer layer, LayerPanel *panel);
LayerPanel *layerPanel(Layer layer);

// The windows that reload themselves from the edit buffer. Each is called only while its open
// flag (Seqen_Module::SeqWin_G_ON / SeqWin_P_ON, Templates_Module::Tmpl_*_ON) is set, so a
// closed window is never reached. The start-up installs the program's windows once; while none
// are installed none is reached.
class Windows
{
public:
    virtual ~Windows() = default;

    virtual void gatedSequencer() = 0; // reloads the layer the gated sequencer window shows
    virtual void polySequencer() = 0;  // reloads the layer the poly sequencer window shows
    // The template windows update their small parameter display for their target layer.
    virtual void templatePoly() = 0;
    virtual void templateGated() = 0;
    virtual void templateArp() = 0;
    virtual void templateFilter() = 0;
    virtual void templateFX() = 0;
    virtual void templateLayer() = 0;

    // The installed windows, the running session's (session().programDisplayWindows), or nullptr.
    static Windows *installed();
    // Installs windows (nullptr: none) and returns the ones installed before.
    static Windows *install(Windows *windows);
};

// Windows installed for as long as it lives (the ones before are put back after).
using WindowsInstallation = Installed<Windows, &Windows::install, &Windows::installed>;

// The layer panels as they registered: the running session's (session().displayViews).
struct Registry
{
    std::array<LayerPanel *, 2> panels{};
};

// The views that follow the shown program: each is called with it at the end of every
// Display_Sound (V2_program::addDisplayHandler). The running session's
// (session().displayHandlers): a view registers in the session it shows.
using Handlers = CallbackList<V2_program &>;

} // namespace ProgramDisplayViews
