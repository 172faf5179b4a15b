#pragma once

#include "core/app/Registration.h"
#include "core/midi/SingleShotTimer.h"
#include "core/midi/WireGate.h"

#include <QWidget>

#include <memory>

class GF_CheckClass;
class PadCanClass;
class PadPresetClass;
class QlbBut;

// The X-Y pad panel: a 170 x 170 pad whose horizontal position drives the parameters of the
// axes A-X (layer A) and B-X (layer B) and whose vertical position drives A-Y and B-Y, a
// "Presets" button and four axis buttons to choose them, "Layer A-B Sync " and "Timed reset".
// Each panel has its own preset list, assignments and position.
//
// Pad steps go to the instrument no faster than the output's wire carries them: a step waits
// until the bytes sent before it have left (see WireGate), a newer position replacing the one
// waiting, so the last position always goes out. With "Timed reset" a 100 ms timer applies the
// last position instead of the drags; it stops after the tick that follows the release, when
// the box is unticked and when the panel closes.
class PadControl : public QWidget
{
    Q_OBJECT

public:
    static constexpr int PadSize = 170;
    static constexpr int TickMs = 100;
    // The undo key and caption of a press chain.
    static constexpr qint64 UndoKey = 11;

    // The timers default to real ones; tests pass hand-driven ones (tick: the 100 ms timer of
    // "Timed reset", wire: the wire gate's).
    explicit PadControl(QWidget *parent = nullptr, std::unique_ptr<SingleShotTimer> tick = nullptr,
                        std::unique_ptr<SingleShotTimer> wire = nullptr);
    ~PadControl() override;

    // Shows the name on "Presets" and assigns the four axes (A-X, B-X, A-Y, B-Y).
    void SetMousePad(const QByteArray &name, qint64 xa, qint64 xb, qint64 ya, qint64 yb);
    // Applies the preset; an index outside the list does nothing.
    void Set_Preset(qint64 index);
    // Adds the preset a stored block holds and applies the first user preset.
    void LoadPad(const QByteArray &block);
    // The current preset as a pad block.
    QByteArray SavePad() const;

    // The text of an axis button for a generator entry.
    QString Get_ParDescription(qint64 entry) const;

    // Handlers of the pad canvas (public so tests can drive the pad without a mouse).
    bool P_A_D_Mouse_Down(int x, int y);
    void P_A_D_Mouse_Drag(int x, int y);
    void P_A_D_Mouse_Up(int x, int y);
    // One tick of the "Timed reset" timer.
    void TimePar_Action();
    // A click on an axis or preset button, and a wheel turn over one (deltaY 0 does nothing).
    void buttonClicked(QlbBut *button);
    void buttonWheel(QlbBut *button, int deltaY);

    // Applies a position (0..170 each): values of the four axes, sent when an A value changed.
    void Pad_Drag(qint64 x, qint64 y);

    PadPresetClass &PadPC() { return *m_presets; }
    const PadPresetClass &PadPC() const { return *m_presets; }
    QlbBut *Pad_X_assign_A() const { return m_xa; }
    QlbBut *Pad_X_assign_B() const { return m_xb; }
    QlbBut *Pad_Y_assign_A() const { return m_ya; }
    QlbBut *Pad_Y_assign_B() const { return m_yb; }
    QlbBut *Presets() const { return m_presetsButton; }
    PadCanClass *P_A_D() const { return m_pad; }
    GF_CheckClass *ResetB() const { return m_resetB; }
    GF_CheckClass *ParSync() const { return m_parSync; }
    bool timerRunning() const { return m_tick->isActive(); }
    const WireGate &gate() const { return m_gate; }

    bool Pad_ON = false;
    qint64 Pad_X = 0;
    qint64 Pad_Y = 0;
    qint64 XXX = 0;
    qint64 YYY = 0;
    qint64 Pad_ValueX = 0;
    qint64 Pad_ValueY = 0;
    qint64 m_Pad_ValueX = 0;
    qint64 m_Pad_ValueY = 0;

    // The value an axis of parameter maximum max gives at a coordinate 0..170, as the pad
    // computes it (single-precision scale, truncated).
    static qint64 axisValue(qint64 coordinate, qint64 max);

signals:
    // The pad was released, at the canvas position (not clamped).
    void Pad_Mouse_Up(int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QlbBut *makeButton(int left, int top, int width);
    GF_CheckClass *makeCheck(int left, int top, const QString &tip);
    void setAxis(QlbBut *button, qint64 entry);
    void Set_PadX_A(qint64 entry);
    void Set_PadX_B(qint64 entry);
    void Set_PadY_A(qint64 entry);
    void Set_PadY_B(qint64 entry);
    void paintPad(QPainter &g);
    void ParSync_Clicked();
    void ResetB_Clicked();
    void stopTimer();

    std::unique_ptr<PadPresetClass> m_presets;
    QlbBut *m_xa = nullptr;
    QlbBut *m_yb = nullptr;
    QlbBut *m_xb = nullptr;
    QlbBut *m_ya = nullptr;
    QlbBut *m_presetsButton = nullptr;
    PadCanClass *m_pad = nullptr;
    GF_CheckClass *m_resetB = nullptr;
    GF_CheckClass *m_parSync = nullptr;
    std::unique_ptr<SingleShotTimer> m_tick;
    WireGate m_gate;
    // The pad was released while the timer runs: the next tick is the last.
    bool m_lastTick = false;
    Registration m_syncBoxes; // the sync box's refresh (Ver_2_Module::addSyncBoxes)
};
