#pragma once

#include "controls/SingleWindow.h"
#include "sequencer/SequencerWindow.h"
#include "core/model/Layer.h"

class SeqEditCon;

// The poly sequencer window "Poly Sequencer Layer A/B": the editor SeqPE fills the content area
// under the application menu bar. At most one exists; it is made when asked for and destroyed
// when closed (Seqen_Module::SeqWin_P_ON() tells whether it is open). Its position and size at
// close are kept for the run (newUpdateModule::SeqGP_*) and given back by the next ShowMe.
class seqPOLY : public SequencerWindow, public SingleWindow<seqPOLY>
{
    Q_OBJECT
public:
    static constexpr int InitialWidth = 920;
    static constexpr int InitialHeight = 700;
    static constexpr int MaximumWidth = 3200;

    // The window, made (and shown) when none exists.
    static seqPOLY *instance();
    // The window while it is open, else nullptr.
    static seqPOLY *existing();

    ~seqPOLY() override;

    Layer Layer_ID = Layer::A;
    SeqEditCon *SeqPE() const { return m_editor; }

    // Shows the layer (0 A, 1 B): saved bounds back, functions window closed, editor fitted,
    // title, editor loaded and centred on the highest note, window in front.
    void ShowMe(Layer layer);
    // The editor under the menu bar with the content area's size, shown.
    void ResizeMe();
    // Reloads the editor for the layer shown; title and scroll position stay.
    void Sequencer_SetValue_All();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    seqPOLY();

    SeqEditCon *m_editor = nullptr;
};
