#pragma once

#include "controls/SingleWindow.h"

#include <QWidget>

#include <functional>

class GrandPiano_Roll;
class QLabel;

// The "Split Point" strip: a frameless 696 x 48 window with the split-point keyboard and, right
// of it, the name of the key under the pointer. A press on a key silences every channel and
// makes that key (at most 120) the edit buffer's split point, sent as its NRPN. A second release
// on the same key closes the strip, as does the main window coming to the front. One at a time:
// closing deletes it, and the next use makes a fresh one.
class SplitW : public QWidget, public SingleWindow<SplitW>
{
    Q_OBJECT
public:
    static constexpr int Width = 696;
    static constexpr int Height = 48;
    static constexpr int PianoWidth = 656;

    // existing(): the strip until it is deleted (a closed one waits for the event loop).

    // The strip, created hidden when none exists.
    static SplitW *instance();
    // The layer-B key-zone strip's opener: the strip (made when none exists) with its top-left
    // corner at (left, top), in front.
    static void showAt(qint64 left, qint64 top);
    // Installs the strip's close in the main window's slot for it (EditX::closeSplitWindow).
    static void install(std::function<void()> &closeSplitWindow);
    // Closes the strip when one is open (the main window's activation).
    static void closeStrip();

    qint64 mValue = 0; // key of the last release

    GrandPiano_Roll *Piano_C() const { return m_piano; }
    QLabel *STAT() const { return m_stat; }

    void Piano_C_KeyON(qint64 key);
    void Piano_C_KeyOFF(qint64 key);
    void Piano_C_ShowKey(qint64 key);

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    SplitW();

    GrandPiano_Roll *m_piano;
    QLabel *m_stat;
    bool m_closed = false;
};
