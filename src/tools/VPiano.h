#pragma once

#include "controls/SingleWindow.h"

#include <QWidget>

#include <array>

class GrandPiano_Class;
class ParameterP;
class QLabel;
class QSlider;

// The "V-Piano" window: an on-screen piano with a pitch wheel and a modulation wheel that plays
// the instrument on Key_Piano_Module::MIDI_CH(), three labels that open a slider for the channel,
// the velocity and the octave, and a status line. Notes played from the computer keyboard and
// received from the instrument or the controller keyboard light its keys. One window for the
// run: its close box hides it.
//
// No note is left sounding: each key remembers the note and channel it struck and its release
// ends exactly that; hiding or deactivating the window ends every note it struck and centres the
// pitch wheel when it is off the centre.
class VPiano : public QWidget, public SingleWindow<VPiano>
{
    Q_OBJECT
public:
    // The one window's place is freed with it, so a later opening makes a new window.
    // instance() makes it on the first call (its open steps run then).
    ~VPiano() override;
    static constexpr int Width = 976;
    static constexpr int Height = 120;

    // The Options menu's V-Piano: created and centred the first time, later shown where it was.
    static void ShowPiano();

    qint64 Transp = 36;
    qint64 Adj = 0;

    GrandPiano_Class *GrandP() const { return m_grandP; }
    ParameterP *ModC11() const { return m_modC11; }
    ParameterP *WheelC11() const { return m_wheelC11; }
    QLabel *MIDIbox() const { return m_midiBox; }
    QLabel *LabVol() const { return m_labVol; }
    QLabel *LabOct() const { return m_labOct; }
    QSlider *Slid() const { return m_slid; }
    QLabel *Stat() const { return m_stat; }

    // An outside note (computer keyboard, instrument, controller keyboard) lights or clears the
    // key it falls on; its note off clears the key its note on lit.
    void NoteON(qint64 note);
    void NoteOFF(qint64 note);
    // The same on the window while it exists; nothing (and no window made) while it does not.
    static void showOutsideNote(qint64 note, bool on);
    // Note on of a key press (nothing above 127).
    void FirePiano(qint64 note, qint64 velocity);
    void ResizeMe();

    // The piano's and the wheels' events.
    void GrandP_Key_ON(qint64 key);
    void GrandP_Key_OFF(qint64 key);
    void ModC11_ValueChanged();
    void WheelC11_ValueChanged();
    void WheelC11_MouseUp();
    // A release on a value label (1 channel, 2 velocity, 3 octave) opens the slider in its mode.
    void Label_MouseUp(qint64 mode);
    void Slid_ValueChanged(int value);
    void Slid_MouseExit();

    // Ends every note the piano struck (each with its own note and channel) and centres an
    // off-centre pitch wheel.
    void EndNotes();
    // The note a key struck and still sounds, -1 when none.
    qint64 soundingNote(qint64 key) const;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend SingleWindow;
    VPiano();
    void Event_Open();
    void Event_Activate();
    QLabel *valueLabel(int top, int width, const QString &tip);

    struct Struck {
        int note = -1;
        int channel = 0;
    };

    GrandPiano_Class *m_grandP;
    ParameterP *m_modC11;
    ParameterP *m_wheelC11;
    QLabel *m_midiBox;
    QLabel *m_labVol;
    QLabel *m_labOct;
    QSlider *m_slid;
    QLabel *m_stat;
    std::array<Struck, 128> m_struck{};     // by key
    std::array<qint64, 128> m_outsideKey{}; // by outside note: the key it lit, -1 none
    bool m_resized = false;
};
