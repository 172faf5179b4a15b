#pragma once

#include <QWidget>

#include <functional>

class QMenuBar;

// What the gated and the poly sequencer windows share: a top-level window that carries the
// application menu bar above its content area, takes every key for the played keyboard, and
// closes the sequencers' functions windows.
class SequencerWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr QRgb Background = 0x141618;

    // Close the poly and the gated sequencer functions windows; made to close those windows.
    std::function<void()> ClosePolyFunctions;
    std::function<void()> CloseGatedFunctions;
    // Closes each functions window that is open (Declaration_Module::sequencers.SeqPFun_Win / SeqGFun_Win).
    void closeFunctionsWindows();

    // Height of the application menu bar the window carries above its content area.
    int menuBarHeight() const { return m_barHeight; }

protected:
    // An untitled window of initialWidth x initialHeight below the menu bar, at most
    // maximumWidth wide and maximumHeight high below the bar.
    SequencerWindow(int initialWidth, int initialHeight, int maximumWidth, int maximumHeight);
    // The menu bar along the top and the content filling the rest, shown.
    void placeContent(QWidget *content);

    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    QMenuBar *m_bar = nullptr;
    int m_barHeight = 0;
};
