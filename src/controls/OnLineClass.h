#pragma once

#include <QString>
#include <QWidget>

class QPainter;

// The header strip's on-line display: "ON-LINE" while the instrument answers, else "OFF-LINE",
// read from the on-line flag at each paint. Nothing is drawn behind the text.
class OnLineClass : public QWidget {
    Q_OBJECT
public:
    explicit OnLineClass(QWidget *parent = nullptr);

    // Asks for a repaint, which shows the flag as it stands then.
    void Status();
    void PaintMe(QPainter &g);

    // The text of the latest paint (empty before the first).
    const QString &ShownText() const { return m_shown; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_shown;
};
