#pragma once

#include "controls/MIDIIndicator.h"
#include "core/app/Registration.h"
#include "core/midi/MIDI_OSX_Module.h"
#include "core/midi/TimerService.h"

#include <QImage>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class GF_CheckClass;
class OnLineClass;
class ParBar;
class QlbBut;
class SingleShotTimer;

// The 26-pixel header strip across the top of the main window's edit area, in every view: the
// section buttons, the MIDI activity lamps with the on-line display beneath them, the six page
// buttons and the layer sync check. Its face is the panel texture with the sync caption, built
// once per size. While it exists it is the target of the MIDI lamps (its indicator is the OUT
// lamp the sends flash), of the on-line test's timer and of the layer sync display.
class TopFrame : public QWidget, public MIDI_OSX_Module::OutLamp {
    Q_OBJECT
public:
    static constexpr int PageCount = 6;
    // The panel texture is drawn every TileStep pixels, whatever its width.
    static constexpr int TileStep = 940;
    static constexpr int OnLineDelayMs = 500;

    // The strip's timers (the on-line timer and the three lamp timers) come from timers.
    explicit TopFrame(QWidget *parent = nullptr, const TimerService &timers = TimerService::qt());
    ~TopFrame() override;

    ParBar *ParamBar() const { return m_paramBar; }
    // Page button 0-5; nullptr for any other index.
    QlbBut *BUTB(int index) const;
    GF_CheckClass *ParSync() const { return m_parSync; }
    MIDIIndicator *M_INDI() const { return m_indicator; }
    SingleShotTimer *TimerONLINE() const { return m_onLineTimer.get(); }
    OnLineClass *STAT_OnLine() const { return m_onLine; }

    // The captions of the page buttons, page 0 first.
    static const QStringList &PageCaptions();
    // The left edges at which the texture is drawn on a face of the given width.
    static std::vector<int> TileLefts(int width);

    // Sets each of the four that differs from the current value; moves no control.
    void setBounds(int left, int top, int width, int height);
    // Builds the face again when the strip's size differs from the size it was built for.
    void InitialBUFF();
    // The check shows the layer sync as it stands; emits nothing.
    void ShowLayerSync();
    // The OUT lamp of the strip's indicator.
    void Trigger_OUT() override;

    const QImage &BUFF() const { return m_buff; }
    int qHeight = 0;
    int qWidth = 0;

signals:
    // A page button was clicked; the main window shows that page (0-5).
    void pageChosen(int page);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void BUTB_OpenMe(QlbBut *button);
    void BUTB_Changed(QlbBut *button);
    void ParSync_Clicked();
    void TimerONLINE_Action();
    void installHooks();
    void removeHooks();

    ParBar *m_paramBar = nullptr;
    std::array<QlbBut *, PageCount> m_pages{};
    GF_CheckClass *m_parSync = nullptr;
    MIDIIndicator *m_indicator = nullptr;
    std::unique_ptr<SingleShotTimer> m_onLineTimer;
    OnLineClass *m_onLine = nullptr;
    QImage m_buff;
    Registration m_syncBoxes; // the sync box's refresh (Ver_2_Module::addSyncBoxes)
};
