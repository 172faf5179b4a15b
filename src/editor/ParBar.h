#pragma once

#include "core/app/CommandCodes.h"

#include <QWidget>

class HorScrollClass;
class QlbBut;

// The section buttons at the left end of the header strip: "BANKS", "VOICE", "MIDI" and
// "GLOBALS". A click hands the button's command code to the command dispatcher, which switches
// the main window's view or opens the MIDI setup window. No button stays lit.
class ParBar : public QWidget {
    Q_OBJECT
public:
    // The commands of the four buttons.
    static constexpr CommandCode BanksCode = CommandCode::Banks;
    static constexpr CommandCode VoiceCode = CommandCode::Voice;
    static constexpr CommandCode MidiCode = CommandCode::MidiSetup;
    static constexpr CommandCode GlobalsCode = CommandCode::GlobalSettings;

    explicit ParBar(QWidget *parent = nullptr);

    // The section buttons by their index: 0 "VOICE", 5 "GLOBALS", 6 "MIDI"; any other index
    // gives nullptr.
    QlbBut *BUT(int index) const;
    // "BANKS".
    QlbBut *BUTB() const { return m_banks; }
    // The hidden selector (values 0-7); nothing shows it.
    HorScrollClass *HorScr() const { return m_horScr; }

    // A change of the hidden selector value (0-7): shows the voice view, then clicks the button
    // whose index is the value, if there is one.
    void HorScr_Changed(int value);

protected:
    // The selector reaches the bar's right edge when there is room for it.
    void resizeEvent(QResizeEvent *event) override;

private:
    void Event_Open();

    QlbBut *m_voice = nullptr;   // index 0
    QlbBut *m_globals = nullptr; // index 5
    QlbBut *m_banks = nullptr;
    QlbBut *m_midi = nullptr;    // index 6
    HorScrollClass *m_horScr = nullptr;
};
