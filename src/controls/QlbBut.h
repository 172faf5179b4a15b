#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

class QPainter;

// The drawn button of every window: a push button, toggle face or pop-up button
// painted in one of six looks (Style 0, 9, 77, 201, 202, 203). A click either
// hands its command code on (CommandMessage) or, with code 9999, emits Changed.
// A button with pop-up entries opens its list on a press and never clicks.
class QlbBut : public QWidget {
    Q_OBJECT
public:
    // The code that means "no command: tell the owner through Changed".
    static constexpr int NoCommand = 9999;

    explicit QlbBut(QWidget *parent = nullptr);

    int CommandFlag = 0;
    QImage BackG;            // the picture of style 9
    QColor UpFrame{0, 0, 0};
    QColor DnFrame{0, 0, 0};
    QColor BackColor{0, 0, 0};
    QColor BackColorDn{0, 0, 0};
    QColor BackColorOn{0, 0, 0};
    QColor ForeColor{0, 0, 0};
    QColor ForeColorOn{0, 0, 0};
    int Style = 0;
    int FontSize = 0;        // caption size, also its baseline from the top
    int leftOffset = 0;
    int topOffset = 0;
    int Justific = 0;        // 0: caption at the left edge; else centred
    bool Value = false;      // the on state (styles 0 and 77)
    QString Caption;
    bool Down = false;       // pressed, from an accepted press to its release
    QStringList Menu_Item{QString()};   // entries at 1..MenuItemsCount; 0 unused
    int MenuItemsCount = 0;
    std::vector<bool> Menu_Check{false}; // ticks, same indexes as Menu_Item
    int tag = 0;             // the owner's, never read here
    int Index = 0;           // the button's index in its owner's set of buttons

    // Caption, command code and style, then the preset colours and text
    // settings of styles 77, 201, 202 and 203. No repaint.
    void SetMe(const QString &caption, int commandFlag, int style);
    void SetCaption(const QString &text);
    void SetValue(bool value, QColor onBack, QColor onFore);
    void setBounds(int left, int top, int width, int height);
    // Appends a pop-up entry ("-" shows as a separator but keeps its number).
    void AddMenuItem(const QString &text, bool ticked, bool spare = false);
    // The action of a click; owners may call it to click from code.
    void Clicked();
    // Paints the whole face into g.
    void PaintMe(QPainter &g);
    // Asks for a repaint of the whole button later.
    void reDraw(bool eraseBackground = false);

signals:
    void OpenMe();
    void Changed();
    // index counts from 0 over every entry, separators included.
    void PopMenu(int index);
    void MenuStatus();
    // A contextual click on a button without pop-up entries. Setting *handled
    // to true keeps the button from being pressed.
    void Pop_Right(bool *handled);
    // A click with a command code other than 9999, for the command dispatcher.
    void CommandMessage(int index, int code);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void SetJustific(int justific, int fontSize, int left, int top);
    void PopUp_Menu(int x, int y);
    void PaintSkinned(QPainter &g, int x0);

    bool opened_ = false;
    bool tracking_ = false; // a press was accepted: its release may click
};
