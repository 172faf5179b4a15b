#pragma once

#include "controls/SingleWindow.h"

#include <QWidget>

#include <array>

class QComboBox;
class QLabel;
class QTabWidget;

// The Preferences window: the mouse-wheel direction and the knob motion of the drawn controls
// (Prefer_Module::Pref_Control entries 0 and 1). A choice takes effect at once; there is no
// cancel, and nothing is written when the window closes.
class PrefWin : public QWidget, public SingleWindow<PrefWin>
{
    Q_OBJECT
public:
    // Shows the one window, creating it when none is open, and brings it to the front.
    static PrefWin *showPreferences();
    // The open window, or nullptr: unlike other windows' instance(), it never makes one (so
    // openWindow() is not for this window; showPreferences() opens it).
    static PrefWin *instance();

    explicit PrefWin(QWidget *parent = nullptr);
    ~PrefWin() override;

    QComboBox *ECcom(int index) const { return m_ECcom.at(size_t(index)); }
    QLabel *ST(int index) const { return index == 4 ? m_ST[0] : m_ST[1]; }
    QTabWidget *tabPanel() const { return m_tabPanel; }

    // Sets both lists from the current values; runs each time the window becomes active.
    void Event_Activate();

protected:
    bool event(QEvent *event) override;
    // Escape closes the window as its close box does.
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void ECcom_Change(int index);
    void placeOnTab();

    QWidget *m_content; // the 492 x 311 window area below the menu bar
    QTabWidget *m_tabPanel;
    std::array<QLabel *, 2> m_ST{};       // ST(4), ST(5)
    std::array<QComboBox *, 2> m_ECcom{}; // ECcom(0), ECcom(1)
    bool m_filling = false;
};
