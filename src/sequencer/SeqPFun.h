#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>
#include <QtGlobal>

#include <array>
#include "controls/SingleWindow.h"
#include "core/model/Layer.h"

class GF_CheckClass;
class HorScrollClass;
class QLabel;
class QListWidget;
class QlbBut;
class SimpleLabel;

// The poly "Sequencer Functions" window: one function or riff applied to the ticked tracks of a
// layer's poly sequence between a first and a last step. A click on a row applies it at once,
// with one undo step under the row's name ("riffs" for a riff) and one edit-buffer dump; with no
// track ticked it only warns. The ticked tracks and the range live on in
// Declaration_Module::EVL_SEQ; while the window is active the poly window's note surface
// highlights the range. A window-modal dialog of the poly sequencer window, centred on it; at
// most one exists and closing destroys it (Declaration_Module::sequencers.SeqPFun_Win tells it is open).
class SeqPFun : public QWidget, public SingleWindow<SeqPFun>
{
    Q_OBJECT
public:
    static constexpr int WindowWidth = 654;
    static constexpr int WindowHeight = 353;
    static constexpr int WarningTime = 2000;
    static constexpr int RowHeight = 18;

    // The window, made (and shown) when none is open; the window while open, else nullptr.
    static SeqPFun *instance();
    static SeqPFun *existing();
    // Shows the window for a layer, made when none is open, in front: what the poly editor's
    // FUNCTIONS opens.
    static void showFor(Layer layer);

    ~SeqPFun() override;

    Layer Layer_ID = Layer::A;

    QListWidget *List2() const { return m_list2; }
    QLabel *StaticText1() const { return m_static1; }
    QListWidget *List11() const { return m_list11; }
    QLabel *Chords1() const { return m_chords1; }
    GF_CheckClass *TrE(int index) const { return m_trE[std::size_t(index)]; }
    QlbBut *QlbOK() const { return m_ok; }
    HorScrollClass *ScrStart() const { return m_scrStart; }
    HorScrollClass *ScrEnd() const { return m_scrEnd; }
    SimpleLabel *StartCap() const { return m_startCap; }
    SimpleLabel *EndCap() const { return m_endCap; }
    QTimer *Timer1() { return &m_timer1; }
    SimpleLabel *Stat() const { return m_stat; }

    // Switches to the layer and sets the range to its whole sequence; the ticks stay.
    void ShowMe(Layer layer);
    // Fits both range bars to the sequence and sets the range to all of it.
    void ActivateMe();
    // The range in the two captions (counted from 1) and the two bars.
    void SetFunRange();
    // Runs the function row of that name over the ticked tracks, then warns when none is ticked.
    void ApplyFunction(const QString &name);
    // Shows "No track selected. Select tracks 1 - 6." for WarningTime unless done; a second
    // warning starts the time again.
    void Warning(bool done);

    void List2_CellClick(int row);
    void List11_CellClick(int row);
    void TrE_Clicked(int index);
    void ScrStart_Changed();
    void ScrEnd_Changed();
    void Timer1_Action();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    explicit SeqPFun(QWidget *parent);
    void CreateControls();
    // The note surface of the open poly window stops highlighting the range (at its next
    // rebuild), or is repainted.
    static void clearHighlight();
    static void redrawSurface();
    // Records the undo step, applies perTrack to each ticked track and sends the edit buffer;
    // false (nothing done) when no track is ticked.
    template <typename PerTrack>
    bool applyToTicked(const QString &caption, PerTrack perTrack);

    QListWidget *m_list2 = nullptr;
    QLabel *m_static1 = nullptr;
    QListWidget *m_list11 = nullptr;
    QLabel *m_chords1 = nullptr;
    std::array<GF_CheckClass *, 6> m_trE{};
    QlbBut *m_ok = nullptr;
    HorScrollClass *m_scrStart = nullptr;
    HorScrollClass *m_scrEnd = nullptr;
    SimpleLabel *m_startCap = nullptr;
    SimpleLabel *m_endCap = nullptr;
    QTimer m_timer1;
    SimpleLabel *m_stat = nullptr;
};
