// One window with every program display and list control, saved as a picture.
#include <QHBoxLayout>
#include <QPainter>
#include <gtest/gtest.h>

#include "app/Screenshots.h"
#include "core/app/Declaration_Module.h"
#include "controls/GroupPrgClass.h"
#include "controls/List_BoxClass.h"
#include "controls/OLEDClass.h"
#include "controls/OLEDvirClass.h"

namespace {

// Stands in for a layer panel: draws its plain displays on a dark ground.
class DisplayHost : public QWidget {
public:
    OLEDvirClass large{0, 0, false};
    OLEDvirClass small{0, 0, true};
    DisplayHost()
    {
        setFixedSize(280, 130);
        large.setLCD(QStringLiteral("Analog Brass        "), QStringLiteral("BRASS"), QStringLiteral("U 1 P 12"));
        small.setLCD(QStringLiteral("Soft Strings"), QString(), QString());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter g(this);
        g.fillRect(rect(), QColor(0x202124));
        large.draw(g);
        // The translation puts the small display 70 pixels down, the area the test later checks at
        // (0, 70, 280, 60).
        g.translate(0, 70);
        small.draw(g);
    }
};

TEST(DisplaysGalleryTest, SavesAPicture)
{
    // Gives the first 12 programs of bank 1 a fresh state and a known name, so the program boxes
    // set up below have stored programs to show.
    for (int p = 0; p < 12; ++p) {
        auto &prog = Declaration_Module::V2_PROG()[1][p];
        prog.INITIALIZE();
        prog.SetNameA(QStringLiteral("Stored %1").arg(p + 1));
    }
    QWidget window;
    // An empty style sheet plus the window's own palette and auto-filled background give it the
    // fixed ground colour checked at (100, 260) and (470, 200).
    window.setStyleSheet(QString());
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, QColor(0x202124));
    window.setPalette(pal);
    window.setAutoFillBackground(true);
    window.setFixedSize(820, 300);

    // Every widget here is parented to the window, which deletes them when it goes out of scope.
    auto *host = new DisplayHost;
    host->setParent(&window);
    host->move(0, 0);

    auto *oledHolder = new QWidget(&window);
    oledHolder->setGeometry(0, 140, 280, 80);
    auto *oled = new OLEDClass(oledHolder);
    oled->ScaleMe(1.0f);
    oled->setLCD(QStringLiteral("Glass Keys"), QStringLiteral("KEYS"), QString());

    for (int i = 0; i < 4; ++i) {
        auto *box = new GroupPrgClass(&window);
        // The boxes stack 26 pixels apart from y = 10; the first is 171 wide, the rest 160, and
        // only the second is marked selected.
        box->setGeometry(290, 10 + i * 26, i == 0 ? 171 : 160, 22);
        box->SelectItem(1, i * 3, false, false);
        box->SetSelected(i == 1);
    }

    auto *list = new List_BoxClass(&window);
    list->setGeometry(480, 10, 330, 280);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Gives the list three columns and sets the first two widths in response to its OpenMe signal.
    QObject::connect(list, &List_BoxClass::OpenMe, list, [list] {
        list->setColumnCount(3);
        list->setColumnWidth(0, 50);
        list->setColumnWidth(1, 180);
    });
    for (int p = 0; p < 8; ++p)
        list->AddRow({QString::number(p + 1), QStringLiteral("Stored %1").arg(p + 1), QStringLiteral("PAD")});
    // The window is shown before a row is selected and the shot is taken, so the widgets are laid
    // out and painted when grabbed.
    window.show();
    list->selectRow(2);
    EXPECT_TRUE(saveScreenshot(window, QStringLiteral("displays-gallery")));

    // Every display and list shows something, and a selected program box looks different from
    // the same box unselected.
    const QImage shot = window.grab().toImage();
    // True when any pixel of the area, edges included, differs from its top-left pixel.
    auto drawsSomething = [&shot](const QRect &area) {
        const QRgb first = shot.pixel(area.topLeft());
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (shot.pixel(x, y) != first)
                    return true;
        return false;
    };
    // The window keeps its size and its ground shows between the controls.
    EXPECT_EQ(shot.size(), QSize(820, 300));
    // Both points lie outside every control: (100, 260) is below the OLED holder, and (470, 200)
    // is between the program boxes and the list.
    EXPECT_EQ(shot.pixel(100, 260), qRgb(0x20, 0x21, 0x24));
    EXPECT_EQ(shot.pixel(470, 200), qRgb(0x20, 0x21, 0x24));
    EXPECT_TRUE(drawsSomething(QRect(0, 0, 280, 60))) << "the large display";
    EXPECT_TRUE(drawsSomething(QRect(0, 70, 280, 60))) << "the small display";
    EXPECT_TRUE(drawsSomething(oledHolder->geometry())) << "the OLED display";
    EXPECT_TRUE(drawsSomething(list->geometry())) << "the list";
    auto *box = window.findChildren<GroupPrgClass *>().at(1);
    EXPECT_TRUE(drawsSomething(box->geometry())) << "a program box";
    // The grab taken while selected is kept and then compared with a grab taken after
    // SetSelected(false).
    const QImage selected = box->grab().toImage();
    box->SetSelected(false);
    EXPECT_NE(box->grab().toImage(), selected) << "a selected program box looks unselected";
}

} // namespace
