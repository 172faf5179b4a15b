#pragma once

#include "controls/QlbBut.h"

#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QtGlobal>

#include <array>
#include <functional>
#include "core/model/Layer.h"

class LedCheckClassLb;
class NoteVelCntr;
class QLabel;
class SQ_ScrollClass;
class Scroll_Timer;
class SqS_CapTie_control;
class SqS_CapVel_Control;
class SqS_Hor_Control;
class SqS_Mode_Control;
class SqS_Surface_Control;
class SqS_Velocity_Control;
class SqS_Ver_Control;

// The poly sequencer editor of one layer: note surface, velocity lane with its scale and
// captions, tie row, step header, note ruler, mode box, the length bar "Sequencer Length:", the
// surface's two scroll bars, six track buttons, "FUNCTIONS", "Play Notes", a hint line and the
// developer's "DEBUG" button (hidden; it opens the sequencer data table of the edit buffer). It
// paints the panel texture and the title "LAYER A" / "LAYER B"; the lanes paint themselves.
class SeqEditCon : public QWidget
{
    Q_OBJECT
public:
    // One of the six track buttons; its index is its track (0-5, shown as 1-6).
    class TRKcap : public QlbBut
    {
    public:
        TRKcap(qint64 index, QWidget *parent);
        qint64 Index = 0;
    };

    static constexpr int InfoTimeout = 7000; // the hint line is emptied once, this long after creation
    static constexpr int LaneGap = 2;
    static constexpr int BottomReserve = 10;
    static constexpr int SurfaceMargin = 20;

    explicit SeqEditCon(QWidget *parent = nullptr);
    ~SeqEditCon() override;

    Layer Layer_ID = Layer::A;

    SqS_Surface_Control *SqS_Surf() const { return m_surf; }
    SqS_Velocity_Control *SqS_Vel() const { return m_vel; }
    SqS_CapVel_Control *SqS_CapV() const { return m_capV; }
    NoteVelCntr *NVC() const { return m_nvc; }
    QLabel *LabC_Vel() const { return m_labVel; }
    QLabel *StaticText1() const { return m_static1; }
    SQ_ScrollClass *Scr_Len() const { return m_len; }
    SqS_Ver_Control *SVC() const { return m_svc; }
    SqS_Hor_Control *SHC() const { return m_shc; }
    SqS_Mode_Control *SMC() const { return m_smc; }
    QLabel *LabC_Tie() const { return m_labTie; }
    SqS_CapTie_control *SqS_CapT() const { return m_capT; }
    QlbBut *SeqFunctions() const { return m_functions; }
    QlbBut *SeqDeb() const { return m_debug; }
    QlbBut *TRKcapAt(qint64 index) const { return m_tracks.at(size_t(index)); }
    QLabel *LabC_Track() const { return m_labTrack; }
    QLabel *InfoText() const { return m_info; }
    QTimer *Timer2() { return &m_timer2; }
    SQ_ScrollClass *Slider_T() const { return m_sliderT; }
    SQ_ScrollClass *Slider_L() const { return m_sliderL; }
    Scroll_Timer *Scroll_Tm() const { return m_scrollTm; }
    LedCheckClassLb *AutoNOTE() const { return m_autoNote; }

    // Lays out every lane and control for the container's size: the surface takes what the
    // fixed-height lanes under it leave, the rest follows the surface.
    void ResizeMe();
    // Shows the layer: its Layer_ID and the lanes', the current track, visible.
    void Sequencer_SetValue_PS(Layer layer);
    // Scrolls the note surface and the ruler vertically to top (rows from note 127).
    void ScrollSurf(qint64 top);
    // Lights the current track's button and darkens the other five.
    void SetCurTrackButtons();
    // Shows the current track in the velocity lane, its captions and the tie row.
    void SetTracks();
    void Update_SeqLength(Layer layer);
    // Reloads the length bar and repaints the velocity lane and every column of the surface.
    void Update_Poly(Layer layer, qint64 track);
    // Refreshes one note and the steps tied on after it.
    void Update_Seq_Step(Layer layer, qint64 track, qint64 step);
    // Scrolls so that the highest note of the layer's sequence is the top row.
    void Center_This(Layer layer);

    // What "FUNCTIONS" opens: the poly sequencer window sets it to its functions window, for a
    // layer; empty, the button opens nothing.
    std::function<void(Layer layer)> ShowFunctions;

    // The title the paint draws for the layer shown.
    QString title() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void CreateControls();
    void Open();
    void init_BUFF();

    // Lane events.
    void SqS_Surf_PositionChanged(qint64 track, qint64 left, qint64 top);
    void SqS_Surf_WheelScroll(qint64 delta);
    void SqS_Vel_ValueChanged(qint64 track, qint64 step);
    void SqS_CapV_ValueChanged(qint64 track, qint64 step);
    void SqS_CapT_hasChanged();
    // Own controls.
    void Scr_Len_Changed();
    void SeqDeb_Changed();

    QImage BUFF;
    int gWidth = 0;
    int gHeight = 0;

    SqS_Surface_Control *m_surf = nullptr;
    SqS_Velocity_Control *m_vel = nullptr;
    SqS_CapVel_Control *m_capV = nullptr;
    NoteVelCntr *m_nvc = nullptr;
    QLabel *m_labVel = nullptr;
    QLabel *m_static1 = nullptr;
    SQ_ScrollClass *m_len = nullptr;
    SqS_Ver_Control *m_svc = nullptr;
    SqS_Hor_Control *m_shc = nullptr;
    SqS_Mode_Control *m_smc = nullptr;
    QLabel *m_labTie = nullptr;
    SqS_CapTie_control *m_capT = nullptr;
    QlbBut *m_functions = nullptr;
    QlbBut *m_debug = nullptr;
    std::array<QlbBut *, 6> m_tracks{};
    QLabel *m_labTrack = nullptr;
    QLabel *m_info = nullptr;
    QTimer m_timer2;
    SQ_ScrollClass *m_sliderT = nullptr;
    SQ_ScrollClass *m_sliderL = nullptr;
    Scroll_Timer *m_scrollTm = nullptr;
    LedCheckClassLb *m_autoNote = nullptr;
};
