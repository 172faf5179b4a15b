#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

class QMimeData;

// One library category in the bank manager: its name in the left area (highlighted while it is
// the current category), its count in the right box. It holds no library data: each drawing asks
// the owner for the name, the count text, the current category and the background colour, and
// clicks, hovering and drags go to the owner. Without an owner every answer is empty.
class CatBox_Class : public QWidget
{
    Q_OBJECT
public:
    class Owner
    {
    public:
        virtual ~Owner() = default;
        virtual qint64 getCurCat(CatBox_Class &) { return 0; }
        virtual QColor getBackColor(CatBox_Class &) { return QColor(0, 0, 0); }
        virtual QString GetCaption(CatBox_Class &) { return {}; }
        virtual QString getNumOfItems(CatBox_Class &) { return {}; }
        virtual void MouseEnterCnt(CatBox_Class &) {}
        virtual void Notify(CatBox_Class &, const QString &) {}
        virtual void MouseDown_Name(CatBox_Class &) {}
        virtual void MouseDown_NUM(CatBox_Class &) {}
        virtual void PopUp_Name(CatBox_Class &, int, int) {}
        virtual void PopUp_Num(CatBox_Class &, int, int) {}
        // Programs dropped on the box.
        virtual void DropObject(CatBox_Class &, const QMimeData &) {}
    };

    static constexpr int BoxWidth = 210;
    static constexpr int NameWidth = 170;

    // The box of category `index` (0-25).
    explicit CatBox_Class(int index, QWidget *parent = nullptr);

    void setOwner(Owner *owner) { m_owner = owner; }
    int index() const { return m_index; }

    bool Selected = false;
    // The name's colour: 0xFFFFFF, 0xFFE9D2 while the mouse is over the box.
    QColor textcolor = QColor::fromRgb(0xFFFFFF);
    QImage BackG;

    // Redraws the whole box.
    void refreshMe();
    // Draws the whole box into BackG.
    void DrawLab();
    // The box's own contextual menu: none.
    bool PopUp(int, int) { return false; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    int m_index;
    Owner *m_owner = nullptr;
};
