#pragma once

#include "controls/DrawnMouseArea.h"

#include <QImage>
#include <QtGlobal>

#include <vector>

class QLabel;
class QPushButton;

// The global settings panel: view 6 of the main window. It paints the panel texture, the
// "MASTER TUNING" frame round the two tuning knobs, the pictures of the global controls
// (Global_Module::MprV, group 77) and the captions of the value boxes into one buffer, finds the
// control under the pointer and hands it presses, drags, releases and wheel turns. It shows the
// values of the last global dump and sends nothing itself.
class Glob_Con : public DrawnMouseArea
{
    Q_OBJECT
public:
    static constexpr int DesignWidth = 891;
    static constexpr int DesignHeight = 406;

    explicit Glob_Con(QWidget *parent = nullptr);

    // Shows every control's value from Global_Module::MAIN_PAR.
    void Display_Main();
    // Shows the value in control MprV(index) and repaints that control.
    void Par_SetValue(qint64 index, qint64 value);
    // Places and sizes the panel, changing only what differs.
    void setBounds(qint64 left, qint64 top, qint64 width, qint64 height);
    // Rebuilds the whole buffer.
    void PaintBUFF();

    // The slot of the control hit at (x, y) (panel coordinates), -1 for none. Edges lie outside;
    // where two controls overlap the lower slot wins.
    qint64 FindControl(qint64 x, qint64 y) const;

    // The slots of the panel's controls, ascending; the slot that took the last accepted press.
    const std::vector<qint64> &CntNo() const { return m_CntNo; }
    qint64 CurControl() const { return m_CurControl; }
    const QImage &buffer() const { return BUFF; }

    // The frame round the tuning knobs, from the places of "Coarse" and "Fine".
    QRect masterTuningFrame() const;

protected:
    bool pressAt(QPoint at, bool contextual) override;
    void dragTo(QPoint at) override;
    void releaseAt(QPoint at) override;
    bool wheelAt(QPoint at, int deltaX, int deltaY) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    void InitializeMe();
    // Rebuilds the part of the buffer inside area.
    void paintBuffer(const QRect &area);
    void PrintCap(QPainter &g, const QString &text, int x, int y, int w);
    void PrintLabels(QPainter &g);
    void newBuffer();

    qint64 m_CurControl = 0;
    std::vector<qint64> m_CntNo;
    QImage BUFF;
    QPushButton *m_BevelButton1 = nullptr;
    QLabel *m_Qsp = nullptr;
};
