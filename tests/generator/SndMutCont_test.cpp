// The genetics view on a recorded output: its controls, sizing, breeding and the parent picks,
// the offspring and top offspring lists (audition, the arrow, numbering, "Clear", drags and
// drops), the Quit item, the cell colours and the light and dark screenshots.
#include "GeneticsFixture.h"

#include "controls/WindowUtils.h"
#include "core/app/Declarations.h"
#include "controls/ArrowButton.h"
#include "controls/LedCheckBox.h"
#include "controls/QlbBut.h"
#include "generator/GenFilters_cont.h"
#include "controls/PadControl.h"
#include "support/Patience.h"
#include "support/TextFit.h"

#include <QApplication>
#include <cstdlib>
#include <QDir>
#include <QPalette>
#include <QScrollBar>

namespace {

// The genetics fixture on the recorded MIDI output, with a splitter that turns what was recorded
// into whole messages.
class GeneticsView : public GeneticsFixture
{
protected:
    // The edit-buffer dumps sent since the last call.
    QList<QByteArray> dumpsSent()
    {
        // Each F0 up to the next F7 is one message. For example, bytes F0 a F7 F0 b give one
        // message, because a start with no F7 after it ends the scan. The recording is cleared, so
        // each call sees only what was sent since the call before.
        QList<QByteArray> dumps;
        const QByteArray bytes = output.bytes();
        output.clear();
        qsizetype from = 0;
        while ((from = bytes.indexOf(char(0xF0), from)) >= 0) {
            const qsizetype end = bytes.indexOf(char(0xF7), from);
            if (end < 0)
                break;
            dumps << bytes.mid(from, end - from + 1);
            from = end + 1;
        }
        return dumps;
    }
    // The exact bytes of an edit-buffer dump of the program, for comparing with what was recorded.
    static QByteArray dumpOf(const V2_program &p) { return ZZZZZ::Format_V2_program_Edit(p); }
};

// Sets the application's palette to the light or dark appearance while it lives.
class Appearance
{
public:
    // Keeps the application's palette, so the destructor can put it back and the chosen appearance
    // holds only while this object lives.
    explicit Appearance(bool dark) : m_saved(QApplication::palette())
    {
        QPalette p = m_saved;
        // Window, WindowText and Text are the only roles changed; the other roles keep their saved
        // values.
        p.setColor(QPalette::Window, QColor(QRgb(dark ? 0x202124 : 0xECECEC)));
        p.setColor(QPalette::WindowText, QColor(QRgb(dark ? 0xE8EAED : 0x000000)));
        p.setColor(QPalette::Text, QColor(QRgb(dark ? 0xE8EAED : 0x000000)));
        QApplication::setPalette(p);
    }
    ~Appearance() { QApplication::setPalette(m_saved); }

private:
    QPalette m_saved;
};

} // namespace

TEST_F(GeneticsView, CreatedWithItsControls)
{
    // Source indexes 0 to 7 and 10 to 12 each have a mother and a father button, captioned in this
    // order; indexes 8, 9 and 13 have none.
    const int sources[] = {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12};
    const char *captions[] = {"U - 1", "U - 2", "U - 3", "U - 4", "F - 1", "F - 2",
                              "F - 3", "F - 4", "Arps",  "By Category", "From Kids"};
    for (size_t k = 0; k < std::size(sources); ++k) {
        for (QlbBut *b : {view->BUT_M(sources[k]), view->BUT_D(sources[k])}) {
            ASSERT_NE(b, nullptr) << sources[k];
            EXPECT_EQ(b->Caption, QString::fromLatin1(captions[k]));
            EXPECT_EQ(b->Style, 203);
            EXPECT_EQ(b->CommandFlag, QlbBut::NoCommand);
        }
    }
    for (int i : {8, 9, 13})
        EXPECT_EQ(view->BUT_M(i), nullptr) << i;
    // The "From Kids" source (12) stands apart from the other source buttons, at (380, 70).
    EXPECT_EQ(view->BUT_D(12)->geometry().topLeft(), QPoint(380, 70));
    const char *breeds[] = {"Mix", "Morph", "Mutate", "Random"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(view->ButGen(i)->Caption, QString::fromLatin1(breeds[i]));
    EXPECT_EQ(view->BUT_ADD()->Caption, QStringLiteral("Add to Lib"));
    EXPECT_EQ(view->BUT_WRITE()->Caption, QStringLiteral("Write"));
    EXPECT_EQ(view->BUT_CT()->Caption, QStringLiteral("Clear"));
    EXPECT_EQ(view->BUT_CT()->toolTip(), QStringLiteral("Clear Top Offspring"));
    EXPECT_EQ(view->GFT()->geometry(), QRect(469, 28, 389, 556));
    EXPECT_EQ(view->PrGM()->geometry(), QRect(4, 110, 210, 154));
    EXPECT_EQ(view->PrGD()->geometry(), QRect(248, 110, 210, 154));
    EXPECT_EQ(view->PadC()->geometry(), QRect(870, 100, 184, 409));
    EXPECT_EQ(view->AButton()->geometry(), QRect(217, 306, 28, 84));
    EXPECT_EQ(view->AButton()->Facing, 1);
    // The arrow stays hidden until a breeding lists offspring, as the breeding test checks.
    EXPECT_TRUE(view->AButton()->isHidden());
    EXPECT_EQ(view->List_Kids()->geometry(), QRect(6, 291, 208, 240));
    EXPECT_EQ(view->Top_List()->geometry(), QRect(248, 291, 209, 240));
    EXPECT_EQ(view->List_Kids()->RowHeight(), 22);
    EXPECT_EQ(view->Top_List()->RowHeight(), 22);
    // Only the top offspring list takes drops; the offspring list is only a drag source.
    EXPECT_TRUE(view->Top_List()->acceptDrops());
    EXPECT_FALSE(view->List_Kids()->acceptDrops());
    EXPECT_EQ(view->AutoD()->Caption, QStringLiteral("Auto Audition"));
    EXPECT_TRUE(view->AutoD()->Value);
    EXPECT_TRUE(view->AutoSend);
    EXPECT_EQ(view->kdrow, 0);

    // Cleared first, so that the check after opening shows OpenMe sets it.
    Declaration_Module::Win_GENE() = false;
    open();
    EXPECT_TRUE(view->Loaded);
    EXPECT_TRUE(Declaration_Module::Win_GENE());
    for (QlbGridCont *grid : {view->PrGM(), view->PrGD()}) {
        EXPECT_EQ(grid->Rows(), 128);
        EXPECT_EQ(grid->Row, -1);
        EXPECT_EQ(grid->BN.value(5), 0);
    }
    // Row 0 of user bank 1 is captioned "U 1 P 1". The name column is padded, so it is trimmed
    // before comparing.
    EXPECT_EQ(view->PrGM_GetCaption(0, 0), QStringLiteral("U 1 P 1"));
    EXPECT_EQ(view->PrGM_GetCaption(0, 1).trimmed(), QStringLiteral("Bank 0 Prog 0"));
    EXPECT_EQ(view->List_Kids()->columnWidth(0), 45);
    EXPECT_EQ(view->List_Kids()->columnWidth(1), 170);
    EXPECT_EQ(view->Top_List()->columnWidth(0), 45);
    EXPECT_EQ(view->Top_List()->columnWidth(1), 170);
}

TEST_F(GeneticsView, SizeFollowsTheHeight)
{
    // Only the list and panel heights follow the height. 320 keeps the heights the view is created
    // with (240 and 556), one pixel more gives 10 and 273, and 720 gives 409 and 672.
    const struct
    {
        int height;
        int lists;
        int panel;
    } cases[] = {{320, 240, 556}, {321, 10, 273}, {720, 409, 672}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.height);
        // A new view for each case, so that no earlier bounds carry over.
        view = std::make_unique<SndMutCont>();
        view->setBounds(20, 26, 1000, c.height);
        EXPECT_EQ(view->geometry(), QRect(20, 26, 1000, c.height));
        EXPECT_EQ(view->List_Kids()->height(), c.lists);
        EXPECT_EQ(view->Top_List()->height(), c.lists);
        EXPECT_EQ(view->GFT()->height(), c.panel);
        EXPECT_EQ(view->List_Kids()->width(), 208) << "widths never change";
    }
}

TEST_F(GeneticsView, BreedingNeedsBothParentsAndListsTheOffspring)
{
    open();
    // Without parents, and then with only parent 1, each breeding shows the same message once, two
    // messages in all, and lists nothing.
    view->Generate(0);
    pick(view->PrGM(), 0);
    view->Generate(0);
    EXPECT_EQ(messages.texts(), QStringList(2, QStringLiteral("Please select Parent 1 and 2!")));
    EXPECT_EQ(view->List_Kids()->ListCount(), 0);
    EXPECT_TRUE(view->AButton()->isHidden());

    pick(view->PrGD(), 1);
    // Clears the recording so that only what the breeding itself sends is checked.
    output.clear();
    QTest::mouseClick(view->ButGen(0), Qt::LeftButton);
    ASSERT_EQ(view->List_Kids()->ListCount(), 128);
    QStringList numbers;
    QStringList names;
    for (int i = 0; i < 128; ++i) {
        // Rows 0 to 98 are padded to width 2 ("01" to "99"); from row 99 on, the number is plain
        // ("100" to "128").
        numbers << (i < 99 ? QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')) : QString::number(i + 1));
        names << QString::fromUtf8(Declaration_Module::MW_Kid()[size_t(i)].Name());
    }
    EXPECT_EQ(column(*view->List_Kids(), 0), numbers);
    EXPECT_EQ(column(*view->List_Kids(), 1), names);
    EXPECT_EQ(view->List_Kids()->Cell(0, 0), QStringLiteral("01"));
    EXPECT_EQ(view->List_Kids()->Cell(127, 0), QStringLiteral("128"));
    // The name comes from the stored 20-byte field with its trailing blanks.
    EXPECT_EQ(names.front().size(), 20) << "the stored name, blanks included";
    EXPECT_FALSE(view->AButton()->isHidden());
    EXPECT_TRUE(dumpsSent().isEmpty()) << "a breeding sends nothing";
    for (int i : {0, 1, 2, 3, 10, 11, 12})
        EXPECT_TRUE(view->BUT_M(i)->isEnabled()) << "the buttons are on again after the breeding";

    // A new source for parent 2 clears that pick only; a breeding then asks again and changes
    // nothing.
    const QByteArray kid0 = Declaration_Module::MW_Kid()[0].image();
    messages.clear();
    // A new source for parent 2 resets its Row to -1 and its first bank entry to 5, while parent 1
    // keeps row 0 of bank 0.
    QTest::mouseClick(view->BUT_D(5), Qt::LeftButton);
    EXPECT_EQ(view->PrGD()->Row, -1);
    EXPECT_EQ(view->PrGD()->BN.value(0), 5);
    EXPECT_EQ(view->PrGM()->Row, 0);
    EXPECT_EQ(view->PrGM()->BN.value(0), 0);
    // Mode 1 now only shows the message; offspring 0 and the names column stay as they were.
    view->Generate(1);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Please select Parent 1 and 2!")});
    EXPECT_EQ(Declaration_Module::MW_Kid()[0].image(), kid0);
    EXPECT_EQ(column(*view->List_Kids(), 1), names);
}

TEST_F(GeneticsView, FromKidsParentsStayTheSameAfterTheNextBreeding)
{
    open();
    breed(0, 1);
    // Source 12 fills parent 1's picker from the offspring: its bank entry reads 8 and its
    // captions are three-digit numbers, "006" for row 5.
    QTest::mouseClick(view->BUT_M(12), Qt::LeftButton);
    ASSERT_EQ(view->PrGM()->Rows(), 128);
    EXPECT_EQ(view->PrGM()->BN.value(3), 8);
    EXPECT_EQ(view->PrGM_GetCaption(5, 0), QStringLiteral("006"));
    pick(view->PrGM(), 3);
    pick(view->PrGD(), 0);
    const QByteArray parent = Declaration_Module::MW_Kid()[3].image();
    // Before the breeding, bank 8 of the store holds a copy of offspring 3.
    ASSERT_EQ(Declaration_Module::V2_PROG()[8][3].image(), parent);
    // Mode 3 replaces offspring 3, but bank 8 keeps the old copy, so the picked parent and its row
    // stay the same.
    view->Generate(3);
    EXPECT_NE(Declaration_Module::MW_Kid()[3].image(), parent) << "new offspring";
    EXPECT_EQ(Declaration_Module::V2_PROG()[8][3].image(), parent) << "the picked parent is the copy in bank 8";
    EXPECT_EQ(view->PrGM()->Row, 3);
}

TEST_F(GeneticsView, AuditionFollowsAutoAudition)
{
    open();
    const V2_program &parent = Declaration_Module::V2_PROG()[0][2];
    pick(view->PrGM(), 2);
    // A press on the row already picked sends the dump again.
    pick(view->PrGM(), 2);
    EXPECT_EQ(dumpsSent(), (QList<QByteArray>{dumpOf(parent), dumpOf(parent)})) << "the same row again too";
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), parent.image());
    // Audition leaves GONOT off.
    EXPECT_FALSE(Declarations::GONOT());

    pick(view->PrGD(), 3);
    view->Generate(0);
    // Clears what the picks sent, so that only the row click is counted.
    output.clear();
    click(view->List_Kids(), 5);
    EXPECT_EQ(view->kdrow, 5);
    EXPECT_EQ(dumpsSent(), QList<QByteArray>{dumpOf(Declaration_Module::MW_Kid()[5])});
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), Declaration_Module::MW_Kid()[5].image());
    // A click on the row that is already the only selected one sends nothing.
    click(view->List_Kids(), 5);
    EXPECT_TRUE(dumpsSent().isEmpty()) << "a click on the only selected row raises nothing";

    // Off: the picks and rows are only recorded.
    QTest::mouseClick(view->AutoD(), Qt::LeftButton);
    // The first click on the box turns both AutoSend and the box's Value off.
    EXPECT_FALSE(view->AutoSend);
    EXPECT_FALSE(view->AutoD()->Value);
    pick(view->PrGM(), 4);
    click(view->List_Kids(), 9);
    EXPECT_EQ(view->kdrow, 9);
    EXPECT_TRUE(dumpsSent().isEmpty());
    // The editor still holds offspring 5 from before the box was turned off.
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), Declaration_Module::MW_Kid()[5].image());
    QTest::mouseClick(view->AutoD(), Qt::LeftButton);
    EXPECT_TRUE(view->AutoSend);
}

TEST_F(GeneticsView, ArrowKeepsTheChosenRow)
{
    open();
    breed();
    // Before any row was chosen the arrow keeps offspring 01.
    QTest::mouseClick(view->AButton(), Qt::LeftButton, {}, QPoint(14, 40));
    // The first arrow press, before any row was chosen, kept row 0; this row 4 press gives the
    // second kept program.
    click(view->List_Kids(), 4);
    QTest::mouseClick(view->AButton(), Qt::LeftButton, {}, QPoint(14, 40));
    ASSERT_EQ(view->Top_List()->ListCount(), 2);
    EXPECT_EQ(Declaration_Module::TopKids()[0].image(), Declaration_Module::MW_Kid()[0].image());
    EXPECT_EQ(Declaration_Module::TopKids()[1].image(), Declaration_Module::MW_Kid()[4].image());
    // Top offspring numbers are padded to three digits.
    EXPECT_EQ(column(*view->Top_List(), 0), (QStringList{QStringLiteral("001"), QStringLiteral("002")}));
    EXPECT_EQ(view->Top_List()->Cell(1, 1), QString::fromUtf8(Declaration_Module::MW_Kid()[4].Name()));

    // The next breeding keeps the row, not the offspring; the kept copy stays as it was.
    const QByteArray kept = Declaration_Module::TopKids()[1].image();
    // A new breeding (father row 7, mode 2) keeps kdrow at 4, so the arrow then keeps the new
    // offspring 4 as the third program, while the second keeps the old copy.
    pick(view->PrGD(), 7);
    view->Generate(2);
    EXPECT_EQ(view->kdrow, 4);
    view->AButton_Action();
    EXPECT_EQ(Declaration_Module::TopKids()[2].image(), Declaration_Module::MW_Kid()[4].image());
    EXPECT_EQ(Declaration_Module::TopKids()[1].image(), kept);
    EXPECT_EQ(Declaration_Module::TopKidsCount(), 3);
}

TEST_F(GeneticsView, TopOffspringNumberingGrowthAndClear)
{
    open();
    V2_program p;
    p.SetData(MorpherFixture::slotImage(1, 1));
    // A thousand adds of one program: numbers pad to three digits ("001", "099"), and 1000 is
    // shown plain.
    for (int i = 0; i < 1000; ++i)
        view->AddToTopOf(p);
    const GeneticsList &top = *view->Top_List();
    ASSERT_EQ(top.ListCount(), 1000);
    EXPECT_EQ(top.Cell(0, 0), QStringLiteral("001"));
    EXPECT_EQ(top.Cell(98, 0), QStringLiteral("099"));
    EXPECT_EQ(top.Cell(999, 0), QStringLiteral("1000"));
    EXPECT_EQ(top.Cell(999, 1), QString::fromUtf8(p.Name()));

    // No cap: the store grows past 20,001 programs.
    for (int i = 1000; i < 20002; ++i)
        view->AddToTopOf(p);
    EXPECT_EQ(Declaration_Module::TopKidsCount(), 20002);
    EXPECT_EQ(top.ListCount(), 20002);
    EXPECT_EQ(top.Cell(20001, 0), QStringLiteral("20002"));

    // An incomplete program is not kept.
    V2_program broken;
    // A 100-byte image is refused: AddToTopOf returns false and the count stays unchanged.
    broken.SetData(QByteArray(100, 'x'));
    EXPECT_FALSE(view->AddToTopOf(broken));
    EXPECT_EQ(Declaration_Module::TopKidsCount(), 20002);

    // Clear empties both the list and the store, and numbering starts again at "001".
    QTest::mouseClick(view->BUT_CT(), Qt::LeftButton);
    EXPECT_EQ(top.ListCount(), 0);
    EXPECT_EQ(Declaration_Module::TopKidsCount(), 0);
    V2_program q;
    q.SetData(MorpherFixture::slotImage(2, 2));
    view->AddToTopOf(q);
    EXPECT_EQ(column(top, 0), QStringList{QStringLiteral("001")});
    EXPECT_EQ(Declaration_Module::TopKidsCount(), 1);
    EXPECT_EQ(Declaration_Module::TopKids()[0].image(), q.image());
    // The second click falls on an already empty list.
    QTest::mouseClick(view->BUT_CT(), Qt::LeftButton);
    QTest::mouseClick(view->BUT_CT(), Qt::LeftButton);
    EXPECT_EQ(top.ListCount(), 0) << "Clear on an empty list does nothing visible";
}

TEST_F(GeneticsView, DragsAndDropsOnTheTopOffspring)
{
    open();
    breed();
    // dragOutOf gives nullptr when the list's DragRow refuses, as it does with nothing selected.
    EXPECT_EQ(dragOutOf(*view->List_Kids(), 0), nullptr) << "nothing selected, no drag";
    click(view->List_Kids(), 2);
    // Control-clicks add rows to the selection, giving rows 2, 5 and 7.
    click(view->List_Kids(), 5, Qt::ControlModifier);

    click(view->List_Kids(), 7, Qt::ControlModifier);
    ASSERT_EQ(view->List_Kids()->selectedRowList(), (QList<int>{2, 5, 7}));
    // A drag from row 7 carries all three selected rows, and the drop keeps them in selection
    // order.
    std::unique_ptr<QMimeData> kids = dragOutOf(*view->List_Kids(), 7);
    ASSERT_NE(kids, nullptr);
    drop(*view->Top_List(), *kids);
    ASSERT_EQ(view->Top_List()->ListCount(), 3);
    EXPECT_EQ(column(*view->Top_List(), 0), (QStringList{"001", "002", "003"}));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(Declaration_Module::TopKids()[size_t(k)].image(), Declaration_Module::MW_Kid()[size_t(QList<int>{2, 5, 7}[k])].image());

    // Rows of the top offspring dropped on their own list, and plain text, add nothing.
    click(view->Top_List(), 1);
    // Rows of the top list dragged back onto it, and plain text, add nothing. The drag manager's
    // count is back to 0 after the drops.
    std::unique_ptr<QMimeData> own = dragOutOf(*view->Top_List(), 1);
    ASSERT_NE(own, nullptr);
    drop(*view->Top_List(), *own);
    QMimeData text;
    text.setText(QStringLiteral("drag kid  prg"));
    drop(*view->Top_List(), text);
    EXPECT_EQ(view->Top_List()->ListCount(), 3);
    EXPECT_EQ(Declaration_Module::TopKidsCount(), 3);
    EXPECT_EQ(Miscellinous::DRAG_P()->DRAG_COUNT, 0);
}

TEST_F(GeneticsView, WideNamesShowWholeBesideTheScrollBar)
{
    // Twenty characters of wide capitals, as a breeding mixes them or a user names a program, in
    // lists long enough for their scroll bar: the 128 offspring, and as many kept programs.
    const QStringList names{QStringLiteral("HL U1 P002 NVMCWNUPA"), QStringLiteral("MASSIVE WOBBLE DRONE")};
    open();
    breed();
    // Fills the top list's rows up to 40 directly, enough for its scroll bar to show.
    for (int row = int(view->Top_List()->model()->rowCount()); row < 40; ++row)
        view->Top_List()->AddRow({QString::number(row + 1), QStringLiteral("KEPT")});
    // Screenshots go to the folder in CORVANEL_SHOTS, or else to the system temp folder.
    const QString folder = qEnvironmentVariable("CORVANEL_SHOTS", QDir::tempPath());
    for (GeneticsList *list : {view->List_Kids(), view->Top_List()}) {
        SCOPED_TRACE(list->objectName().toStdString());
        // Waits until the scroll bar is visible, since the check is that each name ends beside it.
        ASSERT_TRUE(QTest::qWaitFor([list] { return list->verticalScrollBar()->isVisible(); }, PatienceMs));
        list->scrollToTop();
        for (int row = 0; row < names.size(); ++row)
            list->setCell(row, 1, names[row]);
        // The texts drawn in the list's rows, each with its box and any clip.
        const std::vector<TextFit::RecordingDevice::Text> texts = TextFit::rowTextsOf(list);
        for (int row = 0; row < names.size(); ++row) {
            SCOPED_TRACE(names[row].toStdString());
            const QRect cell = list->visualRect(list->model()->index(row, 0));
            const auto drawn = std::find_if(texts.begin(), texts.end(), [&](const TextFit::RecordingDevice::Text &t) {
                // The drawn text must equal the whole name, with its box centred inside that row's
                // cell.
                return t.text == names[row] && cell.contains(t.box.center().toPoint());
            });
            ASSERT_NE(drawn, texts.end()) << "the name is drawn whole in its row";
            // The name's right edge may pass the cell's right edge only by one pixel plus
            // TextFit::Slack.
            EXPECT_LE(drawn->box.right(), cell.right() + 1 + TextFit::Slack)
                << "the name's end, x " << drawn->box.right() << ", lies beside the scroll bar";
            // Only when the text was drawn with a clip must the name end inside it.
            if (!drawn->clip.isNull()) {
                EXPECT_LE(drawn->box.right(), drawn->clip.right() + TextFit::Slack)
                    << "the name is cut at x " << drawn->clip.right();
            }
        }
        list->viewport()->grab().save(QDir(folder).filePath(list->objectName() + QStringLiteral("-wide-names.png")));
    }
}

TEST_F(GeneticsView, QuitItemHidesTheViewAndGoesOn)
{
    open();
    ASSERT_TRUE(view->isVisible());
    // The Quit item returns false and only hides the view.
    EXPECT_FALSE(view->_FileQuit_Action());
    EXPECT_FALSE(view->isVisible());
}

TEST_F(GeneticsView, CellColoursAndScreenshots)
{
    open();
    breed();
    click(view->List_Kids(), 1);
    for (int i : {0, 3})
        view->AddToTopOf(Declaration_Module::MW_Kid()[size_t(i)]);
    const QString folder = qEnvironmentVariable("CORVANEL_SHOTS", QDir::tempPath());
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark);
        // Sets the palette for this pass only; it is restored when the object goes at the end of
        // the pass.
        const Appearance appearance(dark);
        // The main window's background shows through the view.
        QWidget main;
        main.resize(view->size());
        main.setAutoFillBackground(true);
        // Inside main, main's grab shows the window background through the view. The view is taken
        // out again at the end of the pass, so that main's destruction does not delete the view
        // that the fixture owns.
        view->setParent(&main);
        view->move(0, 0);
        main.show();
        const QImage shot = main.grab().toImage();
        const QImage own = view->grab().toImage();
        const QImage kids = view->List_Kids()->viewport()->grab().toImage();
        kids.save(QDir(folder).filePath(dark ? QStringLiteral("kids-dark.png") : QStringLiteral("kids-light.png")));
        EXPECT_TRUE(shot.save(QDir(folder).filePath(dark ? QStringLiteral("genetics-dark.png") : QStringLiteral("genetics-light.png"))));
        // Row 0 (not selected): its number in light blue when light, amber when dark, the text
        // drawn smoothly (its brightest pixel is the colour). Row 1 is selected: black text on
        // the highlight when light.
        const auto near = [](QRgb a, QRgb b) {
            // Each channel must be within 40 of the expected colour.
            return std::abs(qRed(a) - qRed(b)) < 40 && std::abs(qGreen(a) - qGreen(b)) < 40
                   && std::abs(qBlue(a) - qBlue(b)) < 40;
        };
        // The pixel with the largest sum of channels, starting from black.
        const auto brightest = [&kids](QRect area) {
            QRgb best = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x) {
                    const QRgb c = kids.pixel(x, y);
                    if (qRed(c) + qGreen(c) + qBlue(c) > qRed(best) + qGreen(best) + qBlue(best))
                        best = c;
                }
            return best;
        };
        // The least sum of channels in the area, starting from the highest possible sum, 765.
        const auto darkest = [&kids](QRect area) {
            int least = 3 * 255;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x) {
                    const QRgb c = kids.pixel(x, y);
                    least = std::min(least, qRed(c) + qGreen(c) + qBlue(c));
                }
            return least;
        };
        // Row 0's number cell: 45 wide and 22 high, at the top of the viewport.
        const QRgb number = brightest(QRect(0, 0, 45, 22));
        EXPECT_TRUE(near(number, dark ? 0xB58B0F : 0x8BBEF1)) << std::hex << number;
        // The pixel at (44, 1) must be black in both looks.
        EXPECT_EQ(kids.pixel(44, 1) & 0xFFFFFF, 0x000000u) << "black cells";
        if (!dark) {
            // Row 1 spans y 22 to 43; a channel sum below 60 means near-black text on the
            // highlight.
            EXPECT_LT(darkest(QRect(50, 22, 100, 22)), 60) << "black text on the selected row";
        }
        // The view paints its texture only in the light look.
        EXPECT_EQ(qAlpha(own.pixel(2, 2)) != 0, !dark);
        view->setParent(nullptr);
    }
}
