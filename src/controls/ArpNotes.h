#pragma once

#include <QImage>
#include <QWidget>

// The key legend left of the arpeggiator's note grid: the name of the note of each row ("C3"),
// the bottom row naming Offset, with the grid's row lines. Every paint renders it afresh from
// Offset and Rows. It takes no input.
class ArpNotes : public QWidget
{
public:
    explicit ArpNotes(QWidget *parent = nullptr);

    QImage PPP;
    bool Initialized = false;
    qint64 Offset = 0;
    qint64 Rows = 1;

    // Starts painting and renders the legend.
    void InitializeMe();
    // The note named in row r counted from the top.
    qint64 noteOfRow(qint64 r) const { return Offset + Rows - 1 - r; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void PaintBack();
};
