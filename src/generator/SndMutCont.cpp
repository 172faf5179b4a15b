/*
 * The mutator view has two parent pickers, four breed buttons that call Generate with modes 0 to
 * 3, the Kids list showing the 128 bred programs kept in MW_Kid, and the Top Offspring list backed
 * by TopKids and TopKidsCount. When AutoSend is on, picking a parent or clicking a row auditions
 * that program by sending it as the edit program. The arrow button copies the Kids row clicked
 * last (kdrow) into the top offspring through AddToTopOf. m_breeding makes source picks, breeding
 * and the arrow do nothing while Generate runs, and the breeding controls are disabled for that
 * time. Dragging out and dropping onto the top list go through Miscellinous::DRAG_P when it
 * exists.
 */
#include "generator/SndMutCont.h"

#include "controls/Miscellinous.h"
#include "controls/WindowUtils.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Declaration_Module_MW_Kid.h"
#include "core/app/Declaration_Module_TopKids.h"
#include "core/app/Declarations.h"
#include "core/app/UserMessage.h"
#include "core/app/CommandDispatch.h"
#include "controls/drag_Class_Prg.h"
#include "controls/ArrowButton.h"
#include "controls/LedCheckBox.h"
#include "controls/QlbBut.h"
#include "controls/QlbGridCont.h"
#include "controls/Sequen_Module_Background.h"
#include "controls/SkinFonts.h"
#include "generator/GenFilters_cont.h"
#include "controls/GeneratParClass.h"
#include "generator/GeneratorControls.h"
#include "generator/GeneticsList.h"
#include "core/midi/ZUZ_MIDI_Module_Requesters.h"
#include "core/midi/ZZZZZ_ProgramSend.h"
#include "core/model/ProgramLayout.h"
#include "controls/PadControl.h"

#include <QPainter>

#include <array>
#include <vector>

namespace {

// Number of Kids rows filled after a breed; kidAt rejects rows from this value upward.
constexpr int Offspring = 128;
// Applied to both lists when they open (see the OpenMe lambda in makeList).
constexpr int ListRowHeight = 22;
// Both lists: the number, then the name to the row's end (narrowed where it would reach under the
// scroll bar).
const auto ListColumns = QStringLiteral("45,170");
constexpr QRgb HeadingColour = 0xFFFFFF;
constexpr QRgb LightCellBack = 0x000000;

using GeneratorControls::SourcePlace;
// The source buttons of parent 1; those of parent 2 lie 242 pixels further right.
constexpr SourcePlace MutatorSourceButtons[] = {{0, 6, 28, 50},  {1, 59, 28, 50},  {2, 112, 28, 50}, {3, 165, 28, 50},
                                   {4, 6, 49, 50},  {5, 59, 49, 50},  {6, 112, 49, 50}, {7, 165, 49, 50},
                                   {10, 6, 70, 50}, {11, 59, 70, 76}};
// The source button with index 12 is added to both parents' maps after the Clear button, so
// setBreedingControls disables it as well.
constexpr SourcePlace FromKidsButton = {12, 138, 70, 77};
// The first parent 2 button lands at 6 + 242 = 248, the left edge of the second picker.
constexpr int ParentTwoOffset = 242;
// Button i gets caption i and calls Generate(i), so mode 0 is Mix, 1 Morph, 2 Mutate and 3 Random.
constexpr int BreedLefts[] = {6, 112, 217, 323};
const char *const BreedCaptions[] = {"Mix", "Morph", "Mutate", "Random"};

// Only programs whose image has exactly ProgramLayout::ImageSize bytes are auditioned or added to
// the top offspring.
bool mutatorWholeImage(const V2_program &p)
{
    return p.image().size() == ProgramLayout::ImageSize;
}

// Returns null for rows outside 0 to 127 and for kids whose image is empty, so a Kids list from
// before any breed auditions nothing.
const V2_program *kidAt(qint64 row)
{
    if (row < 0 || row >= Offspring)
        return nullptr;
    const V2_program &kid = Declaration_Module::MW_Kid()[size_t(row)];
    return kid.image().isEmpty() ? nullptr : &kid;
}

const V2_program *topKidAt(qint64 row)
{
    using namespace Declaration_Module;
    // Both bounds are checked because Clear sets TopKidsCount to 0 but leaves the TopKids entries
    // in place; rows past the count are not offered.
    if (row < 0 || row >= TopKidsCount() || size_t(row) >= TopKids().size())
        return nullptr;
    return &TopKids()[size_t(row)];
}

} // namespace

SndMutCont::SndMutCont(QWidget *parent) : GeneratorView(parent)
{
    setObjectName(QStringLiteral("SndMut"));
    resize(1000, 600);
    // The background is translucent because paintEvent fills it only in light appearance.
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::StrongFocus);

    m_gft = new GenFilters_cont(this);
    m_gft->setObjectName(QStringLiteral("GFT"));
    m_gft->setGeometry(469, 28, 389, 556);

    const auto makeButton = [this](const QString &name, int index, QRect bounds, const QString &caption, int style) {
        return GeneratorControls::makeButton(this, name, index, bounds, caption, style);
    };
    // Parent 1 buttons are named BUT_M and call BUT_M_Changed; parent 2 buttons are shifted by
    // ParentTwoOffset and call BUT_D_Changed.
    const auto makeSource = [this](std::map<int, QlbBut *> &buttons, const SourcePlace &p, bool mom) {
        if (mom)
            GeneratorControls::addSource(buttons, this, QStringLiteral("BUT_M"), p, 0, [this](int index) { BUT_M_Changed(index); });
        else
            GeneratorControls::addSource(buttons, this, QStringLiteral("BUT_D"), p, ParentTwoOffset,
                                         [this](int index) { BUT_D_Changed(index); });
    };
    for (const SourcePlace &p : MutatorSourceButtons)
        makeSource(m_butM, p, true);
    for (const SourcePlace &p : MutatorSourceButtons)
        makeSource(m_butD, p, false);
    for (int i = 0; i < 4; ++i) {
        QlbBut *b = makeButton(QStringLiteral("ButGen%1").arg(i), i, QRect(BreedLefts[i], 2, 102, 18),
                               QString::fromLatin1(BreedCaptions[i]), 202);
        // i is captured by value, so each button keeps its own mode.
        connect(b, &QlbBut::Changed, this, [this, i] { ButGen_Changed(i); });
        m_gen[i] = b;
    }
    m_add = makeButton(QStringLiteral("BUT_ADD"), 0, QRect(671, 2, 92, 16), QStringLiteral("Add to Lib"), 202);
    m_write = makeButton(QStringLiteral("BUT_WRITE"), 0, QRect(766, 2, 92, 16), QStringLiteral("Write"), 202);
    connect(m_add, &QlbBut::Changed, this, [this] { BUT_ADD_Changed(); });
    connect(m_write, &QlbBut::Changed, this, [this] { BUT_WRITE_Changed(); });

    const auto makePicker = [this](const char *name, int left) {
        // Both pickers are 210 by 154 at top 110 and take keyboard focus.
        QlbGridCont *grid = GeneratorControls::makePicker(this, name, QRect(left, 110, 210, 154));
        grid->setFocusPolicy(Qt::StrongFocus);
        return grid;
    };
    m_prgm = makePicker("PrGM", 4);
    m_prgd = makePicker("PrGD", 248);
    m_prgm->GetCaption = [this](qint64 row, qint64 column) { return PrGM_GetCaption(row, column); };
    m_prgd->GetCaption = [this](qint64 row, qint64 column) { return PrGD_GetCaption(row, column); };
    connect(m_prgm, &QlbGridCont::ValueChanged, this, [this](qint64 row) { PrGM_ValueChanged(row); });
    connect(m_prgd, &QlbGridCont::ValueChanged, this, [this](qint64 row) { PrGD_ValueChanged(row); });

    m_clear = makeButton(QStringLiteral("BUT_CT"), 0, QRect(385, 271, 49, 16), QStringLiteral("Clear"), 202);
    m_clear->setToolTip(QStringLiteral("Clear Top Offspring"));
    connect(m_clear, &QlbBut::Changed, this, [this] { BUT_CT_Changed(); });
    makeSource(m_butM, FromKidsButton, true);
    makeSource(m_butD, FromKidsButton, false);

    m_pad = new PadControl(this);
    m_pad->setObjectName(QStringLiteral("PadC"));
    m_pad->setGeometry(870, 100, 184, 409);

    m_arrow = new ArrowButton(this);
    m_arrow->setObjectName(QStringLiteral("AButton"));
    m_arrow->setGeometry(217, 306, 28, 84);
    m_arrow->Facing = 1;
    // Hidden until the first successful breed shows the Kids rows.
    m_arrow->setVisible(false);
    connect(m_arrow, &ArrowButton::Action, this, [this] { AButton_Action(); });

    const auto makeList = [this](const char *name, QRect bounds, bool top) {
        auto *list = new GeneticsList(this);
        list->setObjectName(QString::fromLatin1(name));
        list->setGeometry(bounds);
        // A row's program number is the row index itself.
        list->get_ProgNo = [](int row) { return row; };
        // Light: black cells under the list's selection highlight; dark: the list's own look.
        list->CellBackground = [](QPainter &g, int, int, const QRect &cell) {
            if (Additions_Module::isDarkAppearance())
                return false;
            g.fillRect(cell, QColor::fromRgb(LightCellBack));
            return true;
        };
        // The list and its role are captured, so each list colours its text by its own kind (top
        // or kid) and its own ListIndex.
        list->CellText = [list, top](QPainter &g, int row, int column) {
            if (top)
                Additions_Module::Top_CellText(g, row, list->ListIndex(), column);
            else
                Additions_Module::Kid_CellText(g, row, list->ListIndex(), column);
        };
        // Only the top list accepts drops; the Kids list only drags out.
        list->OpenMe = [list, top] {
            list->setRowHeight(ListRowHeight);
            list->setAcceptDrops(top);
        };
        return list;
    };
    m_kids = makeList("List_Kids", QRect(6, 291, 208, 240), false);
    m_top = makeList("Top_List", QRect(248, 291, 209, 240), true);
    m_kids->setDragDropMode(QAbstractItemView::DragOnly);
    m_kids->ACTION = [this](int, int row) { List_Kids_ACTION(row); };
    m_top->ACTION = [this](int, int row) { Top_List_ACTION(row); };
    // Without a drag helper, no drag starts.
    m_kids->DragRow = [this](QDrag &drag, int row) {
        return Miscellinous::DRAG_P() && Miscellinous::DRAG_P()->drag_row_KIDS(*m_kids, drag, row);
    };
    m_top->DragRow = [this](QDrag &drag, int row) {
        return Miscellinous::DRAG_P() && Miscellinous::DRAG_P()->drag_row_TOPKIDS(*m_top, drag, row);
    };
    m_top->DropObject = [](const QMimeData &item, Qt::DropAction) {
        if (Miscellinous::DRAG_P())
            Miscellinous::DRAG_P()->drop_toTopKids(item);
    };

    m_auto = new LedCheckClass(this);
    m_auto->setObjectName(QStringLiteral("AutoD"));
    m_auto->setGeometry(446, 1, 156, 20);
    m_auto->GroupType = 1;
    m_auto->fcolor = QColor::fromRgb(0xFFFFFF);
    m_auto->tSize = 11;
    m_auto->SetCaption(QStringLiteral("Auto Audition"));
    // Ticked at start; AutoD_Clicked flips AutoSend on each click and does not read this box's
    // Value.
    m_auto->Value = true;
    connect(m_auto, &LedCheckClass::Clicked, this, [this] { AutoD_Clicked(); });

    // The panels and lists open now that their handlers are in place.
    m_gft->Event_Open();
    m_kids->Event_Open();
    m_top->Event_Open();
}

SndMutCont::~SndMutCont() = default;

QlbBut *SndMutCont::BUT_M(int index) const
{
    return GeneratorControls::buttonAt(m_butM, index);
}

QlbBut *SndMutCont::BUT_D(int index) const
{
    return GeneratorControls::buttonAt(m_butD, index);
}

QlbBut *SndMutCont::ButGen(int index) const
{
    return GeneratorControls::buttonAt(m_gen, index);
}

// ---- Operations ----

GeneratParClass *SndMutCont::GEN_OBJ() const
{
    return m_gft->GEN_OBJ();
}

void SndMutCont::LoadPref()
{
    m_gft->LoadPref();
}

void SndMutCont::OpenMe()
{
    Loaded = true;
    // Sets the global Win_GENE flag; both pickers start on bank 0 and both lists get the widths 45
    // and 170.
    Declaration_Module::Win_GENE() = true;
    m_prgm->Populate_Bank(0);
    m_prgd->Populate_Bank(0);
    m_top->ColumnWidths(ListColumns);
    m_kids->ColumnWidths(ListColumns);
}

void SndMutCont::setBreedingControls(bool enabled)
{
    // Covers every parent source button, including the From Kids button at index 12, and all four
    // breed buttons.
    for (auto *buttons : {&m_butM, &m_butD, &m_gen})
        for (auto &[index, button] : *buttons)
            button->setEnabled(enabled);
    m_arrow->setEnabled(enabled);
}

void SndMutCont::Generate(qint64 mode)
{
    // A second request while breeding is ignored.
    if (m_breeding)
        return;
    qint64 momBank = 0, momProg = 0, dadBank = 0, dadProg = 0;
    // Both parents must be valid picks; otherwise the user is told and nothing is bred.
    if (!GeneratorControls::picked(m_prgm, m_prgm->Row, momBank, momProg)
        || !GeneratorControls::picked(m_prgd, m_prgd->Row, dadBank, dadProg)) {
        UserMessage::show(QStringLiteral("Please select Parent 1 and 2!"));
        return;
    }
    // The breeding and the rows run to their end without handing control back; the buttons
    // that could start another request are off meanwhile all the same.
    m_breeding = true;
    setBreedingControls(false);
    const bool bred = m_gft->GEN_OBJ()->Generate_ver2(mode, momBank, momProg, dadBank, dadProg);
    // When Generate_ver2 fails, the Kids list and the arrow stay as they were.
    if (bred) {
        std::vector<GeneticsList::RowTexts> rows(Offspring);
        for (int i = 0; i < Offspring; ++i)
            rows[size_t(i)] = {QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                               QString::fromUtf8(Declaration_Module::MW_Kid()[size_t(i)].Name())};
        // The old rows are removed before the new 128 are added in one call.
        m_kids->Clear();
        m_kids->AddRows(std::move(rows));
        m_kids->setVisible(true);
        m_kids->setFocus();
        m_arrow->setVisible(true);
    }
    setBreedingControls(true);
    m_breeding = false;
}

bool SndMutCont::AddToTopOf(const V2_program &program)
{
    using namespace Declaration_Module;
    if (!mutatorWholeImage(program))
        return false;
    // A copy first: the program may be one of the top offspring themselves.
    V2_program copy;
    copy.CopyFrom(program);
    // A negative count counts as 0. A slot left over from before a Clear is reused; otherwise the
    // vector grows by one.
    const size_t at = size_t(std::max<qint64>(TopKidsCount(), 0));
    if (at < TopKids().size())
        TopKids()[at] = std::move(copy);
    else
        TopKids().push_back(std::move(copy));
    // The count moves past the new entry, so topKidAt now offers it.
    TopKidsCount() = qint64(at) + 1;
    const int before = m_top->ListCount();
    // The row number comes from the list's own row count in three digits; for example, with three
    // rows shown, the new row reads "004". The name goes into column 1 of that new last row.
    m_top->AddRow({QStringLiteral("%1").arg(before + 1, 3, 10, QLatin1Char('0'))});
    m_top->setCell(m_top->ListCount() - 1, 1, QString::fromUtf8(TopKids()[at].Name()));
    return false;
}

void SndMutCont::setBounds(int left, int top, int width, int height)
{
    place(left, top, width, height);
    SetSize();
}

void SndMutCont::SetSize()
{
    const int h = height();
    if (h < 10)
        return;
    // Both lists end 20 px above the bottom; for example, a height of 600 with lists at 291 gives
    // 289 px. The panel ends 20 px above the bottom as well (600 - 28 - 20 = 552). When the lists
    // would be under 10 px, the panel is not resized either.
    const int listHeight = h - m_kids->y() - 20;
    if (listHeight < 10)
        return;
    m_kids->resize(m_kids->width(), listHeight);
    m_top->resize(m_top->width(), listHeight);
    const int panelHeight = h - m_gft->y() - 20;
    if (panelHeight < 10)
        return;
    m_gft->ResizeMe(panelHeight);
}

// ---- Parents ----

void SndMutCont::sourceChosen(QlbGridCont *grid, int index)
{
    // Source picks are ignored while breeding.
    if (m_breeding)
        return;
    GeneratorControls::fillFrom(grid, index);
}

void SndMutCont::BUT_M_Changed(int index)
{
    sourceChosen(m_prgm, index);
}

void SndMutCont::BUT_D_Changed(int index)
{
    sourceChosen(m_prgd, index);
}

void SndMutCont::ButGen_Changed(int index)
{
    Generate(index);
}

QString SndMutCont::PrGM_GetCaption(qint64 row, qint64 column) const
{
    return GeneratorControls::cellText(m_prgm, row, column);
}

QString SndMutCont::PrGD_GetCaption(qint64 row, qint64 column) const
{
    return GeneratorControls::cellText(m_prgd, row, column);
}

void SndMutCont::parentPicked(const QlbGridCont *grid, qint64 row)
{
    qint64 bank = 0, program = 0;
    // Auditions only when AutoSend is on and the row is a valid pick.
    if (!AutoSend || !GeneratorControls::picked(grid, row, bank, program))
        return;
    audition(Declaration_Module::V2_PROG()[size_t(bank)][size_t(program)]);
}

void SndMutCont::PrGM_ValueChanged(qint64 row)
{
    parentPicked(m_prgm, row);
}

void SndMutCont::PrGD_ValueChanged(qint64 row)
{
    parentPicked(m_prgd, row);
}

void SndMutCont::AButton_Action()
{
    if (m_breeding)
        return;
    // Adds the Kids row clicked last; an out-of-range row or an incomplete kid adds nothing.
    if (const V2_program *kid = kidAt(kdrow); kid && mutatorWholeImage(*kid))
        AddToTopOf(*kid);
}

// ---- Offspring and top offspring ----

void SndMutCont::audition(const V2_program &program)
{
    if (!mutatorWholeImage(program))
        return;
    // The editor's controls take the program's values without sending them back.
    const Declarations::ApplyingScope applying;
    // A send that failed, or a damaged program, has been reported by the sender.
    (void)ZZZZZ::Send_Edit_Program(program, Declaration_Module::LIVEEDIT());
}

void SndMutCont::List_Kids_ACTION(int row)
{
    // The row is remembered even when AutoSend is off, so the arrow button can still add it.
    kdrow = row;
    if (const V2_program *kid = kidAt(row); kid && AutoSend)
        audition(*kid);
}

void SndMutCont::Top_List_ACTION(int row)
{
    torow = row;
    if (const V2_program *kid = topKidAt(row); kid && AutoSend)
        audition(*kid);
}

void SndMutCont::BUT_CT_Changed()
{
    // Only the count and the rows are cleared; the TopKids entries stay and are overwritten by
    // later additions.
    Declaration_Module::TopKidsCount() = 0;
    m_top->Clear();
}

void SndMutCont::BUT_WRITE_Changed()
{
    ZUZ_MIDI_Module::req_DUMP_toWRITE();
}

void SndMutCont::BUT_ADD_Changed()
{
    if (CommandTargets::Windows *targets = CommandTargets::windows())
        targets->AddToLibrarian(Declaration_Module::EVL_EDIT());
}

void SndMutCont::AutoD_Clicked()
{
    AutoSend = !AutoSend;
}

bool SndMutCont::_FileQuit_Action()
{
    // Quitting only hides the view.
    setVisible(false);
    return false;
}

// Outside access to the same range and empty checks as kidAt and topKidAt.
const V2_program *SndMutCont::Kid(qint64 row) { return kidAt(row); }

const V2_program *SndMutCont::TopKid(qint64 row) { return topKidAt(row); }

// ---- Painting and keys ----

void SndMutCont::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    // In dark appearance nothing is filled here, so what lies beneath shows through the
    // translucent view.
    if (!Additions_Module::isDarkAppearance())
        Sequen_Module::MakeBackGround(g, width(), height());
    g.setPen(QColor::fromRgb(HeadingColour));
    g.setFont(SkinFonts::Font(QStringLiteral("Helvetical"), 11));
    // Each heading is drawn 8 px right of and 5 px above its widget's top-left corner; for
    // example, "Mommy" is drawn at 12,105.
    const auto heading = [&g](const QWidget *under, const QString &text) {
        g.drawText(QPoint(under->x() + 8, under->y() - 5), text);
    };
    heading(m_prgm, QStringLiteral("Mommy"));
    heading(m_prgd, QStringLiteral("Daddy"));
    heading(m_kids, QStringLiteral("The Kids"));
    heading(m_top, QStringLiteral("Top Offspring"));
}
