#pragma once

#include <QWidget>

#include <array>
#include "controls/SingleWindow.h"
#include "core/model/Layer.h"

class QLabel;
class QListWidget;
class QPushButton;
class QSlider;
class UpDownArrows;

// The gated "Sequencer Functions" tool window: chord patterns, functions and a one-unit raise or
// lower over a step range of one track, with an undo list of the track's former values. Every
// changed step goes through Declaration_Module::EVL_GATE(). The track and range live on in
// Seq_Module; the undo list and the copy buffer go with the window. While the window is active
// the gated sequencer window (when open) highlights the range on the chosen track.
class SeqGFun : public QWidget, public SingleWindow<SeqGFun, WhenMade::Shown>
{
    Q_OBJECT
public:
    static constexpr int WindowWidth = 745;
    static constexpr int WindowHeight = 181;

    // The window (made by instance() when none exists, shown, centred on the gated window)
    // while open, else nullptr.
    static SeqGFun *existing();
    // Shows the window for a layer, made when none is open, in front: what the gated window's
    // FUNCTIONS opens.
    static void showFor(Layer layer);

    ~SeqGFun() override;

    Layer Layer_ID = Layer::A;
    std::array<qint64, 16> CopyST{};

    QPushButton *SeqNu(int i) const { return m_seqNu[std::size_t(i)]; }
    QListWidget *List1() const { return m_list1; }
    QListWidget *List2() const { return m_list2; }
    QSlider *qSv(int i) const { return m_qSv[std::size_t(i)]; }
    QLabel *Qsp(int i) const { return m_qsp[std::size_t(i)]; }
    QPushButton *PushU() const { return m_pushU; }
    QPushButton *PushD() const { return m_pushD; }
    UpDownArrows *UpDownArrows1() const { return m_arrows; }

    void ShowMe(Layer layer);
    // Chooses the track and highlights the range on it.
    void SeqNu_Click(qint64 track);
    // Writes one step, kept within 0-125.
    void ChangeStep(qint64 index, qint64 value);
    // Functions 0-7 (the rows of the list), 101 raise, 102 lower; chord patterns 0-8.
    void ApplyFunction(qint64 code);
    void ApplyChord(qint64 code);

    void List1_CellClick(int row);
    void List2_CellClick(int row);
    void qSv_ValueChanged(int slider);
    void PushU_Action();
    void PushD_Action();
    void Event_Activate();
    void Event_Deactivate();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    friend SingleWindow;
    SeqGFun();
    void CreateControls();
    // Reads the old values and appends the undo record; returns the old values.
    std::array<qint64, 16> startAction();
    static void clearHighlights();

    std::array<QPushButton *, 4> m_seqNu{};
    QListWidget *m_list1 = nullptr;
    QListWidget *m_list2 = nullptr;
    std::array<QSlider *, 2> m_qSv{};
    std::array<QLabel *, 2> m_qsp{};
    QPushButton *m_pushU = nullptr;
    QPushButton *m_pushD = nullptr;
    UpDownArrows *m_arrows = nullptr;
};
