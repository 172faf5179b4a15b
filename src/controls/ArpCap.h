#pragma once

#include "controls/DrawnMouseArea.h"

#include <QImage>
#include <QString>

#include <array>

// A caption strip of the arpeggiator's 32 steps: each step's caption centred in its column,
// a decimal number, or (with ShowNotes) the note's name over its octave number, "*" for a step
// without a note. A press raises ValueChanged with the step under it.
class ArpCap : public DrawnMouseArea
{
    Q_OBJECT
public:
    static constexpr int Steps = 32;

    explicit ArpCap(QWidget *parent = nullptr);

    std::array<QImage, Steps> PPP;
    std::array<QString, Steps> Cap;
    std::array<QString, Steps> CapNu;
    qint64 Cols = Steps;
    bool ShowNotes = false;

    // Renders a step's caption from a value and asks for its column to be repainted.
    void setCaption(qint64 step, qint64 value);
    qint64 getCol(qint64 x) const;
    void reDrawRect(qint64 x, qint64 y, qint64 w, qint64 h, bool erase = false);

    float pitch() const;

signals:
    void ValueChanged(qint64 step);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool pressAt(QPoint at, bool contextual) override;

private:
    qint64 columns() const;
    void makePictures();
};
