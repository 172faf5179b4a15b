#pragma once

#include "controls/SingleWindow.h"

#include <QByteArray>
#include <QWidget>

class PadControl;

// The "X-Y Pad" window: one X-Y pad panel in a small floating window of its own. Made on the
// first "X-Y Pad" command of a run, which reads the pad's stored preset from "soundPad.prfn";
// the close box only hides it, so it keeps its state for the run. The quit's save-all writes
// the pad's current preset back to "soundPad.prfn" once the window exists.
class MousePad : public QWidget, public SingleWindow<MousePad>
{
    Q_OBJECT

public:
    static constexpr int Width = 204;
    static constexpr int Height = 399;
    static inline const QString FileName = QStringLiteral("soundPad.prfn");

    // The one window, made (and opened: file read) on first use.
    static MousePad *instance();
    // The menu command: shows the existing window where it stood, or makes it and centres it.
    static void showPad();

    ~MousePad() override;

    PadControl *PadC() const { return m_pad; }

    // Reads the settings file into GF_PADSET: true when it held at least 100 bytes (only the
    // first 100 are kept).
    bool File_Load_Pad();
    // Writes the panel's current preset to the settings file; false when it could not be written.
    [[nodiscard]] bool File_Save_Pad();

    QByteArray GF_PADSET;

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    MousePad();
    void Event_Open();

    PadControl *m_pad = nullptr;
};
