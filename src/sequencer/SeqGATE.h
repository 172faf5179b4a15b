#pragma once

#include "controls/SingleWindow.h"
#include "sequencer/SequencerWindow.h"
#include "core/model/Layer.h"

class SeqCON;

// The gated sequencer window "Gated Sequencer Layer A/B": one panel SeqGE covering the whole
// content area under the application menu bar, showing the gated sequencer of one layer of the edit buffer. At most one exists; it is
// made when asked for and destroyed when closed (Seqen_Module::SeqWin_G_ON() tells whether it is
// open). Showing it for a layer closes the sequencers' functions windows.
class SeqGATE : public SequencerWindow, public SingleWindow<SeqGATE>
{
    Q_OBJECT
public:
    static constexpr int InitialWidth = 920;
    static constexpr int InitialHeight = 700;
    static constexpr int MaximumWidth = 920;

    // The window, made (and shown) when none exists.
    static SeqGATE *instance();
    // The window while it is open, else nullptr.
    static SeqGATE *existing();
    // Shows parameter and step changes on the window.
    static void install();

    ~SeqGATE() override;

    Layer Layer_ID = Layer::A;
    SeqCON *SeqGE() const { return m_panel; }

    // Shows the layer (0 A, 1 B): title, panel switched and reloaded, functions windows closed,
    // panel fitted, window shown in front. Neither moves nor resizes the window.
    void ShowMe(Layer layer);
    // The panel at (0, 0) with the window's size, shown.
    void ResizeMe();
    // Reloads the panel from the edit buffer.
    void Sequencer_SetValue_All();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    SeqGATE();

    SeqCON *m_panel = nullptr;
};
