/*
 * Builds the category view and keeps its program list in step with the button clicked. The
 * constructor makes 26 category buttons in a three-column grid, eight bank buttons, a status label
 * and the list, and opens each button at once. A click on a category or bank button refills the
 * list through Populate_Cat or Populate_Bank and writes the caption and the row count into the
 * label. The list keeps only each row's bank and program numbers, which drawRow uses to paint the
 * row from the bank store in the style of the list's row height. Choosing a row selects that
 * program on the instrument.
 */
#include "banks/CatBankCont.h"

#include "core/app/Declaration_Module.h"
#include "core/app/NewLibrary_Module.h"
#include "controls/List_Box_Class.h"
#include "banks/Program_Module_Selection.h"
#include "controls/ProgramRows.h"
#include "controls/SkinFonts.h"
#include "core/files/Library_Class.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>

namespace {

constexpr QRgb ViewBack = 0x202124;
constexpr QRgb TextColour = 0xE1E1E1;
constexpr int CategoryHeadingSize = 12;
constexpr int CategoryHeadingLeft = 2;
constexpr int HeadingRise = 8;

// The size the view is made with; the banks view then gives it its place and size.
constexpr int CreatedWidth = 971;
constexpr int CreatedHeight = 534;

// Category grid: three columns, nine rows; the last row stands one pixel lower than the step.
constexpr int ColumnLefts[] = {288, 389, 490};
constexpr int GridTop = 123;
constexpr int GridStep = 29;
constexpr int LastRowTop = 356;
constexpr int CategoryWidth = 90;
constexpr int CategoryHeight = 20;
constexpr int CategoryStyle = 203;

// Bank buttons: the user banks above, the factory banks below.
constexpr int BankLeft = 288;
constexpr int BankStep = 76;
constexpr int UserTop = 22;
constexpr int FactoryTop = 66;
constexpr int BankWidth = 64;
constexpr int BankHeight = 18;
constexpr int BankStyle = 202;

constexpr QRect StatBounds(25, 3, 245, 16);
constexpr QRect PrCatBounds(25, 22, 238, 409);
constexpr int ListBottomMargin = 6;
// The free margin at the right of an expanded row, kept for the list's scroll bar.
constexpr int CategoryExpandedRightMargin = 24;

const QString DesignCaption = QStringLiteral("BANKS");

// Row is index / 3 and column is index % 3. Rows 0-7 step 29 pixels from 123; row 8 (categories 24
// and 25) sits at 356, one pixel below 123 + 29 * 8 = 355. For example, category 25 lands at (389,
// 356).
QRect categoryBounds(int index)
{
    const int row = index / 3;
    const int top = row < 8 ? GridTop + GridStep * row : LastRowTop;
    return {ColumnLefts[index % 3], top, CategoryWidth, CategoryHeight};
}

QRect bankBounds(int index)
{
    // Four per row from left 288 with a pitch of 76; banks 0-3 at top 22, banks 4-7 at 66. For
    // example, bank 5 lands at (364, 66).
    return {BankLeft + BankStep * (index % 4), index < 4 ? UserTop : FactoryTop, BankWidth, BankHeight};
}

// The library's current name of a category; its default name while there is no library.
QString categoryName(int category)
{
    // Falls back to the default name when there is no library or the label table is shorter than
    // the category index.
    if (NewLibrary_Module::PLIB() && category >= 0 && category < int(NewLibrary_Module::PLIB()->Cat_Label.size()))
        return NewLibrary_Module::PLIB()->Cat_Label[size_t(category)];
    return NewLibrary_Module::Default_Category(category);
}

// A button as the view makes it, before it opens: caption "BANKS", command code 0.
void designButton(QlbBut &button, int index, const QRect &bounds)
{
    button.Index = index;
    button.Caption = DesignCaption;
    button.CommandFlag = 0;
    button.setBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
}

} // namespace

CatBankCont::ButC_Class::ButC_Class(int index, CatBankCont *owner) : QlbBut(owner)
{
    setObjectName(QStringLiteral("ButC%1").arg(index));
    designButton(*this, index, categoryBounds(index));
    // The owner is the connection context, so the handler runs only while the view exists; the
    // button passes itself so one handler serves all 26.
    connect(this, &QlbBut::OpenMe, owner, [this, owner] { owner->ButC_OpenMe(*this); });
    connect(this, &QlbBut::Changed, owner, [this, owner] { owner->ButC_Changed(*this); });
}

CatBankCont::ButB_Class::ButB_Class(int index, CatBankCont *owner) : QlbBut(owner)
{
    setObjectName(QStringLiteral("ButB%1").arg(index));
    designButton(*this, index, bankBounds(index));
    connect(this, &QlbBut::OpenMe, owner, [this, owner] { owner->ButB_OpenMe(*this); });
    connect(this, &QlbBut::Changed, owner, [this, owner] { owner->ButB_Changed(*this); });
}

void CatBankCont::RenameCategoryButton(int index, const QString &name)
{
    // Every category view that exists, found among the application's widgets.
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *view = qobject_cast<CatBankCont *>(widget)) {
            if (QlbBut *button = view->ButC(index))
                button->SetCaption(name);
        }
    }
}

CatBankCont::CatBankCont(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CatBank"));
    setFocusPolicy(Qt::NoFocus);
    // The paint step draws everything behind the controls.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(CreatedWidth, CreatedHeight);

    // The buttons are created before the label and the list, and that order is their order as
    // children.
    for (int i = 0; i < CategoryButtons; ++i)
        m_ButC[size_t(i)] = new ButC_Class(i, this);

    m_Stat = new QLabel(QStringLiteral("-"), this);
    m_Stat->setObjectName(QStringLiteral("Stat"));
    m_Stat->setGeometry(StatBounds);
    m_Stat->setFont(SkinFonts::Font(QStringLiteral("Arial"), 12));
    m_Stat->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_Stat->setTextFormat(Qt::PlainText);
    m_Stat->setWordWrap(false);
    m_Stat->setAttribute(Qt::WA_TranslucentBackground);
    m_Stat->setAutoFillBackground(false);
    QPalette statColours = m_Stat->palette();
    statColours.setColor(QPalette::WindowText, QColor::fromRgb(TextColour));
    m_Stat->setPalette(statColours);

    for (int i = 0; i < BankButtons; ++i)
        m_ButB[size_t(i)] = new ButB_Class(i, this);

    m_PrCat = new List_Box_Class(this);
    m_PrCat->setObjectName(QStringLiteral("PrCat"));
    m_PrCat->setGeometry(PrCatBounds);
    m_PrCat->setFont(SkinFonts::Font(QStringLiteral("System"), 12));
    m_PrCat->setFrameShape(QFrame::StyledPanel);
    m_PrCat->setAttribute(Qt::WA_MacShowFocusRect, false);
    // Rows are chosen here; programs are not dragged out of or dropped on this list.
    m_PrCat->setDragEnabled(false);
    m_PrCat->setAcceptDrops(false);
    // The list reports clicks and asks for paint and slot numbers through these callbacks, all
    // answered by this view.
    m_PrCat->ACTION = [this](int bank, int program) { PrCat_ACTION(bank, program); };
    m_PrCat->CellBackgroundPaint = [this](QPainter &g, int row, int column, const QRect &cell) {
        return PrCat_CellBackgroundPaint(g, row, column, cell);
    };
    m_PrCat->CellTextPaint = [this](QPainter &g, int row, int column, const QRect &cell) {
        return PrCat_CellTextPaint(g, row, column, cell);
    };
    m_PrCat->get_BankNo = [this](int row) { return PrCat_get_BankNo(row); };
    m_PrCat->get_ProgNo = [this](int row) { return PrCat_get_ProgNo(row); };

    // The controls open with the view, hidden as it is made: the buttons get their captions
    // from the library now, and the list its row height.
    for (ButC_Class *b : m_ButC)
        ButC_OpenMe(*b);
    for (ButB_Class *b : m_ButB)
        ButB_OpenMe(*b);
    m_PrCat->Event_Open();

    // A change of view mode changes the list's row view, and with it the row height that selects
    // the drawing style in drawRow.
    m_viewModeListener = NewLibrary_Module::addViewModeListener([this](int mode) { m_PrCat->Change_View(mode); });
}

CatBankCont::~CatBankCont()
{
    // Drops the view-mode registration at the start of destruction, while m_PrCat, which its
    // callback uses, still exists.
    m_viewModeListener.reset();
}

QlbBut *CatBankCont::ButC(int index) const
{
    if (index < 0 || index >= CategoryButtons)
        return nullptr;
    return m_ButC[size_t(index)];
}

QlbBut *CatBankCont::ButB(int index) const
{
    if (index < 0 || index >= BankButtons)
        return nullptr;
    return m_ButB[size_t(index)];
}

QString CatBankCont::categoryStatus(const QString &caption, int count)
{
    return QStringLiteral("Caregory: ") + caption + QStringLiteral("   (") + QString::number(count) + QLatin1Char(')');
}

QString CatBankCont::bankStatus(const QString &caption, int count)
{
    return QStringLiteral("Bank: ") + caption + QStringLiteral("   (") + QString::number(count) + QLatin1Char(')');
}

QString CatBankCont::bankCaption(int bank)
{
    if (bank < ProgramLayout::UserBanks)
        return QStringLiteral("U - ") + QString::number(bank + 1);
    return QStringLiteral("F - ") + QString::number(bank - ProgramLayout::UserBanks + 1);
}

void CatBankCont::ButC_OpenMe(QlbBut &button)
{
    const int i = button.Index;
    // An index outside 0-25, or a button already opened, is left as it is.
    if (i < 0 || i >= CategoryButtons || m_openC[size_t(i)])
        return;
    m_openC[size_t(i)] = true;
    // Style 203 also makes the button 17 pixels high.
    button.SetMe(QString(), QlbBut::NoCommand, CategoryStyle);
    button.SetCaption(categoryName(i));
}

void CatBankCont::ButB_OpenMe(QlbBut &button)
{
    const int i = button.Index;
    if (i < 0 || i >= BankButtons || m_openB[size_t(i)])
        return;
    m_openB[size_t(i)] = true;
    button.SetMe(QString(), QlbBut::NoCommand, BankStyle);
    button.SetCaption(bankCaption(i));
}

void CatBankCont::ButC_Changed(QlbBut &button)
{
    // The list is refilled before the count is read, so the label shows the rows of the new fill.
    m_PrCat->Populate_Cat(button.Index);
    m_Stat->setText(categoryStatus(button.Caption, m_PrCat->ListCount()));
}

void CatBankCont::ButB_Changed(QlbBut &button)
{
    m_PrCat->Populate_Bank(button.Index);
    m_Stat->setText(bankStatus(button.Caption, m_PrCat->ListCount()));
}

void CatBankCont::PrCat_ACTION(int bank, int program)
{
    Program_Module::SelectBankProgram(bank, program);
}

int CatBankCont::PrCat_get_BankNo(int row) const
{
    // A row outside the recorded range gives bank 0; the program lookup below gives program 0 for
    // it in the same way.
    if (row < 0 || row >= List_Box_Class::RecordedRows)
        return 0;
    return m_PrCat->BANK[size_t(row)];
}

int CatBankCont::PrCat_get_ProgNo(int row) const
{
    if (row < 0 || row >= List_Box_Class::RecordedRows)
        return 0;
    return m_PrCat->PROG[size_t(row)];
}

void CatBankCont::drawRow(QPainter &g, const QRect &cell, int row, bool selected) const
{
    // A row past the fill, past what the list records, or naming a slot outside the store, is
    // painted as a black cell.
    if (row < 0 || row >= m_PrCat->ListCount() || row >= List_Box_Class::RecordedRows) {
        g.fillRect(cell, Qt::black);
        return;
    }
    const int bank = PrCat_get_BankNo(row);
    const int program = PrCat_get_ProgNo(row);
    if (bank < 0 || bank >= ProgramLayout::Banks || program < 0 || program >= ProgramLayout::ProgramsPerBank) {
        g.fillRect(cell, Qt::black);
        return;
    }
    V2_program &slot = Declaration_Module::V2_PROG()[size_t(bank)][size_t(program)];
    // A slot that holds no program image (the store not loaded) shows as an empty row.
    if (slot.image().size() != ProgramLayout::ImageSize) {
        g.fillRect(cell, Qt::black);
        return;
    }
    const int height = m_PrCat->RowHeight();
    // The row height picks the style: expanded rows get a 24-pixel right margin, name rows the
    // names style, and any other height the name-and-category style.
    if (height == NewLibrary_Module::ExpandedRowsHeight)
        ProgramRows::ROW_DRAW_exp(slot, selected, bank, program, g, cell, CategoryExpandedRightMargin);
    else if (height == NewLibrary_Module::NamesRowsHeight)
        ProgramRows::ROW_DRAW_nn(slot, selected, bank, program, g, cell);
    else
        ProgramRows::ROW_DRAW_ncat(slot, selected, bank, program, g, cell);
}

bool CatBankCont::PrCat_CellBackgroundPaint(QPainter &g, int row, int, const QRect &cell)
{
    drawRow(g, cell, row, m_PrCat->isSelectedRow(row));
    // Returns true for every row, whether drawRow drew a program or a black cell.
    return true;
}

bool CatBankCont::PrCat_CellTextPaint(QPainter &g, int row, int, const QRect &cell)
{
    // A selected row is drawn again over whatever highlight came between the two steps.
    if (row < m_PrCat->ListCount() && m_PrCat->isSelectedRow(row))
        drawRow(g, cell, row, true);
    return true;
}

void CatBankCont::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.fillRect(rect(), QColor::fromRgb(ViewBack));
    g.setPen(QColor::fromRgb(TextColour));
    g.setFont(SkinFonts::Font(QStringLiteral("System"), CategoryHeadingSize));
    const QlbBut *user = m_ButB[0];
    const QlbBut *factory = m_ButB[4];
    const QlbBut *category = m_ButC[0];
    // Each heading stands 2 pixels right of its first button and 8 above its top. For example,
    // bank button 0 at (288, 22) puts "User Banks:" at (290, 14), and "Factory Banks:" at y 58
    // over bank 4.
    g.drawText(QPoint(user->x() + CategoryHeadingLeft, user->y() - HeadingRise), QStringLiteral("User Banks:"));
    g.drawText(QPoint(user->x() + CategoryHeadingLeft, factory->y() - HeadingRise), QStringLiteral("Factory Banks:"));
    g.drawText(QPoint(category->x() + CategoryHeadingLeft, category->y() - HeadingRise), QStringLiteral("Category:"));
}

void CatBankCont::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The list keeps its width and top and reaches down to 6 pixels above the view's bottom. At
    // the created height of 534 and top 22 this gives 534 - 22 - 6 = 506.
    m_PrCat->resize(m_PrCat->width(), height() - m_PrCat->y() - ListBottomMargin);
}
