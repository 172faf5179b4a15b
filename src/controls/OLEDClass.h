#pragma once

#include <QString>
#include <QWidget>

class QPainter;

// The program display as a control of its own (the Patch Maker's display):
// the LCD look of OLEDvirClass, scalable by a factor, without on-line text.
class OLEDClass : public QWidget {
    Q_OBJECT
public:
    explicit OLEDClass(QWidget *parent = nullptr);

    QString CurSndT;
    QString CurSndC;
    float ScaleWN = 0;
    QString CurSndN;
    bool oType = false;

    void setLCD(const QString &name, const QString &category, const QString &number);
    void setProg(const QString &name);
    // Places the control at 20, 10, 240 x 62, all times factor (truncated), and
    // scales the text positions; the same factor again changes nothing.
    void ScaleMe(float factor);
    // Small type: name alone, 32 pixels high.
    void setTypeB();
    void reDraw(bool erase = false);
    // Paints the display's type into g.
    void PaintMe(QPainter &g);

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setCat(const QString &category);
    void setNum(const QString &number);
    void reDrawRect(int x, int y, int w, int h, bool erase);
    bool opened = false;
};
