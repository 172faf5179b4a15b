#pragma once

#include "controls/SingleWindow.h"

#include <QWidget>

#include <array>

class QLabel;
class QSlider;
class QTableWidget;

// The developer's "Sequencer Note List": layer A's poly sequence in the edit buffer, one column
// per step (64) and four rows per track (note, its bit 7, velocity, its bit 7). A click on a
// cell selects that step and track; the panel above shows its note and velocity, whose sliders
// and bit labels change them in the edit buffer and on the instrument. Opened only by command
// code 5030.
class DebSeq : public QWidget, public SingleWindow<DebSeq, WhenMade::Shown>
{
    Q_OBJECT

public:
    static constexpr int Steps = 64;
    static constexpr int Tracks = 6;
    static constexpr int Rows = 25;
    static constexpr int NoteBase = 256;
    static constexpr int VelocityBase = 320;

    // Command 5030: shows the window (making it on first use), then fills it.
    static void showAndFill();

    // Fills rows 1-24 of every step from the edit buffer.
    void Popolate();
    // Shows one byte (index 256-1023 of layer A) in its two cells; other indexes do nothing.
    void SetParam(qint64 index, qint64 value);

    // "X" for a byte with bit 7 set, "." otherwise.
    static QString FlagOn(qint64 value);
    // The background colour of a list row.
    static QColor rowColour(int row);

    // The handlers: a click on a cell, a press on a bit label, a slider move.
    void seq_CellClick(int row, int column);
    void NoteHB_MouseDown();
    void NoteVelHB_MouseDown();
    void NoteVal_ValueChanged(int value);
    void NoteVelVal_ValueChanged(int value);

    qint64 Cur_Step = 0;
    qint64 Cur_Note = 0;
    bool Nogo = false;
    qint64 nVelVal = 0;
    qint64 nNoteVal = 0;

    QTableWidget *seq() const { return m_seq; }
    QLabel *StL(int index) const { return m_stl.at(size_t(index)); }
    QLabel *NStat() const { return m_nstat; }
    QLabel *NoteNo() const { return m_noteNo; }
    QLabel *NoteHB() const { return m_noteHB; }
    QSlider *NoteVal() const { return m_noteVal; }
    QLabel *NoteVel() const { return m_noteVel; }
    QLabel *NoteVelHB() const { return m_noteVelHB; }
    QSlider *NoteVelVal() const { return m_noteVelVal; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend SingleWindow;
    DebSeq();
    void ResizeMe();
    // The two cells of one byte: track, note (true) or velocity, step, value.
    void setCells(int track, bool note, int step, qint64 value);
    void Set_Current(int row, int column);
    void Set_Controls(qint64 step);
    void setCell(int row, int column, const QString &text);
    static quint8 editByte(qint64 index);
    // The text of a velocity byte: its low seven bits, "Rest" for 0 on the first track.
    static QString velocityText(int track, qint64 value);

    QTableWidget *m_seq = nullptr;
    std::array<QLabel *, 24> m_stl{};
    QLabel *m_nstat = nullptr;
    QLabel *m_noteNo = nullptr;
    QLabel *m_noteHB = nullptr;
    QSlider *m_noteVal = nullptr;
    QLabel *m_noteVel = nullptr;
    QLabel *m_noteVelHB = nullptr;
    QSlider *m_noteVelVal = nullptr;
};
