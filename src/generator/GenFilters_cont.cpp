/*
 * Builds the parameter exclusion panel: a three-column table of generator entries with an exclude
 * tick in column 1, group boxes placed from the GroupBoxes table, two layer boxes and a reset
 * button, all writing into the GeneratParClass that m_gen owns. User actions on ticks and boxes
 * update that object's filter bytes and then emit Changed. Code paths change ticks through
 * setTick, which blocks the table's signals so itemChanged cannot reach PPGrid_CellAction.
 * Event_Open fills the table once, includes both layers and binds the side scroll bar, which
 * syncBarToList then keeps in step with the table.
 */
#include "generator/GenFilters_cont.h"

#include "core/app/Declarations.h"
#include "controls/LedCheckBox.h"
#include "controls/LscrollClass.h"
#include "controls/QlbBut.h"
#include "controls/SkinFonts.h"
#include "core/model/Ver_2_Module.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>

#include <array>
#include <vector>

namespace {

// The list's top-left corner; ListTop also places the side scroll bar and, with ListBottomGap,
// sets the list's height in ResizeMe.
constexpr int ListLeft = 160;
constexpr int ListTop = 83;
constexpr int ListBottomGap = 20;
constexpr int RowHeight = 18;
constexpr int BoxWidth = 146;

// One group box: index keys m_exclf and ends its object name, top is its y, group becomes its
// GroupType.
struct Box
{
    int index;
    int top;
    int group;
};

// The group boxes in creation order, with their top and the group they switch.
constexpr std::array<Box, 18> GroupBoxes{{{1, 83, 1},      {2, 143, 2},     {3, 163, 4},     {4, 183, 3},
                                          {5, 203, 5},     {6, 223, 8},     {7, 243, 6},     {8, 263, 9},
                                          {9, 283, 10},    {10, 303, 18},   {11, 323, 11},   {12, 343, 13},
                                          {13, 363, 16},   {14, 383, 7},    {15, 403, 14},   {100, 456, 100},
                                          {111, 103, 111}, {112, 123, 112}}};

// Groups whose entries are a fixed list rather than every entry of the group number.
const std::vector<int> *fixedEntries(int group)
{
    // Groups 1, 111, 112, 13 and 16 take these lists; for instance box 12, whose group is 13,
    // switches entries 131, 132, 136, 133, 134 and 135.
    static const std::vector<int> osc1{0, 2, 5, 6, 7, 11, 12};
    static const std::vector<int> osc2{1, 3, 9, 10, 13, 14};
    static const std::vector<int> oscMix{4, 8, 15, 16};
    static const std::vector<int> arp{131, 132, 136, 133, 134, 135};
    static const std::vector<int> gated{126, 127, 128, 129, 130};
    switch (group) {
    case 1: return &osc1;
    case 111: return &osc2;
    case 112: return &oscMix;
    case 13: return &arp;
    case 16: return &gated;
    default: return nullptr;
    }
}

// Boxes 1, 111, 112 and 100 have fixed captions; any other box reads GrpName at its group, empty
// when the group lies outside that list.
QString boxLabel(int index, int group)
{
    switch (index) {
    case 1: return QStringLiteral("OSCILLATOR 1");
    case 111: return QStringLiteral("OSCILLATOR 2");
    case 112: return QStringLiteral("OSCILLATOR MIX");
    case 100: return QStringLiteral("PROGRAM NAME");
    default:
        if (group >= 0 && size_t(group) < Ver_2_Module::GrpName.size())
            return Ver_2_Module::GrpName[size_t(group)];
        return QString();
    }
}

} // namespace

GenFilters_cont::GenFilters_cont(QWidget *parent)
    : QWidget(parent)
    , m_gen(std::make_unique<GeneratParClass>())
{
    resize(385, 555);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);

    m_list = new QTableWidget(this);
    m_list->setObjectName(QStringLiteral("PPGrid"));
    m_list->setGeometry(ListLeft, ListTop, 194, 288);
    m_list->setColumnCount(3);
    m_list->setColumnWidth(0, 30);
    m_list->setColumnWidth(1, 18);
    m_list->setColumnWidth(2, 170);
    m_list->horizontalHeader()->setVisible(false);
    m_list->verticalHeader()->setVisible(false);
    m_list->verticalHeader()->setMinimumSectionSize(1);
    m_list->verticalHeader()->setDefaultSectionSize(RowHeight);
    m_list->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setShowGrid(true);
    m_list->setFont(SkinFonts::Font(QStringLiteral("System"), 12));
    m_list->setFocusPolicy(Qt::StrongFocus);
    QPalette pal = m_list->palette();
    pal.setColor(QPalette::Base, QColor::fromRgb(0x21333D));
    pal.setColor(QPalette::Text, QColor::fromRgb(0xFFFFFF));
    pal.setColor(QPalette::HighlightedText, QColor::fromRgb(0x000000));
    m_list->setPalette(pal);
    // Fires for tick changes made by the user only, since each code path here that sets a tick
    // blocks the table's signals.
    connect(m_list, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        PPGrid_CellAction(item->row(), item->column());
    });
    connect(m_list, &QTableWidget::cellClicked, this, [this](int row, int column) { PPGrid_CellClick(row, column); });
    // Moves LS to the table's scroll value whenever the table scrolls.
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { syncBarToList(); });

    m_ls = new LscrollClass(this);
    m_ls->setObjectName(QStringLiteral("LS"));
    m_ls->setGeometry(358, ListTop, 16, 100);
    m_ls->Orient = 0;
    m_ls->Max = 100;
    m_ls->LargeChange = 10;

    m_reset = new QlbBut(this);
    m_reset->setObjectName(QStringLiteral("ResetBut"));
    m_reset->setGeometry(29, 495, 80, 15);
    m_reset->SetMe(QStringLiteral("Reset All"), QlbBut::NoCommand, 203);
    connect(m_reset, &QlbBut::Changed, this, [this] { ResetBut_Changed(); });

    const auto makeBox = [this](int top) {
        auto *box = new GF_CheckClass(this);
        box->setGeometry(2, top, BoxWidth, 13);
        box->fcolor = QColor::fromRgb(0xFFFFFF);
        box->tSize = 11;
        return box;
    };
    for (const Box &b : GroupBoxes) {
        GF_CheckClass *box = makeBox(b.top);
        box->setObjectName(QStringLiteral("EXCLF%1").arg(b.index));
        box->GroupType = b.group;
        box->resize(BoxWidth, 12);
        connect(box, &LedCheckBox::Clicked, this, [this, box] { EXCLF_Clicked(box); });
        m_exclf[b.index] = box;
    }
    // Index 0 is the layer A box at top 5, index 1 the layer B box at top 30; INCLAY_Clicked maps
    // the index to the layer.
    for (int i = 0; i < 2; ++i) {
        GF_CheckClass *box = makeBox(i == 0 ? 5 : 30);
        box->setObjectName(QStringLiteral("INCLAY%1").arg(i));
        box->GroupType = 1;
        connect(box, &LedCheckBox::Clicked, this, [this, box] { INCLAY_Clicked(box); });
        m_inclay[i] = box;
    }
}

GenFilters_cont::~GenFilters_cont() = default;

GF_CheckClass *GenFilters_cont::EXCLF(int index) const
{
    const auto it = m_exclf.find(index);
    return it == m_exclf.end() ? nullptr : it->second;
}

GF_CheckClass *GenFilters_cont::INCLAY(int index) const
{
    const auto it = m_inclay.find(index);
    return it == m_inclay.end() ? nullptr : it->second;
}

void GenFilters_cont::showEvent(QShowEvent *event)
{
    Event_Open();
    QWidget::showEvent(event);
}

void GenFilters_cont::Event_Open()
{
    // A second call, from showEvent or the host, returns here, so the list is filled and OpenMe
    // raised only once.
    if (m_open)
        return;
    m_open = true;
    {
        const QSignalBlocker block(m_list);
        m_list->setRowCount(0);
    }
    SetParGrid();
    emit OpenMe();
    // The scroll bar is bound after the rows exist, so SetMax sees the filled list.
    m_ls->LSB = m_list;
    m_ls->SetMax();
}

void GenFilters_cont::SetParGrid()
{
    const QSignalBlocker block(m_list);
    // Entries run from 0 to GenPar_Count inclusive, hence one more row than the count.
    const int rows = int(m_gen->GenPar_Count) + 1;
    m_list->setRowCount(rows);
    for (int i = 0; i < rows; ++i) {
        // Numbers are padded to three digits: row 7 shows 007.
        auto *number = new QTableWidgetItem(QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')));
        number->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_list->setItem(i, 0, number);
        auto *tick = new QTableWidgetItem();
        tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        tick->setCheckState(Qt::Unchecked);
        m_list->setItem(i, 1, tick);
        auto *name = new QTableWidgetItem(m_gen->GenPar_Desc.value(i));
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_list->setItem(i, 2, name);
    }
    // Both layers start included, in the generator and on the two layer boxes.
    m_gen->set_LayerFilter(Layer::A, true);
    m_gen->set_LayerFilter(Layer::B, true);
    m_inclay[0]->SetValue(true);
    m_inclay[1]->SetValue(true);
}

void GenFilters_cont::setTick(int row, bool on)
{
    QTableWidgetItem *tick = m_list->item(row, 1);
    if (!tick)
        return;
    // Blocking keeps itemChanged from firing, so a tick set by code never raises Changed.
    const QSignalBlocker block(m_list);
    tick->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

bool GenFilters_cont::isTicked(int entry) const
{
    const QTableWidgetItem *tick = m_list->item(entry, 1);
    return tick && tick->checkState() == Qt::Checked;
}

void GenFilters_cont::setExcluded(int entry, bool excluded)
{
    // Entries outside 0 to GenPar_Count are ignored, matching the rows SetParGrid made.
    if (entry < 0 || entry > m_gen->GenPar_Count)
        return;
    m_gen->set_ParFilter(entry, excluded);
    setTick(entry, excluded);
}

void GenFilters_cont::ExcludeParameters(int boxIndex, int group, bool on)
{
    // The box's own byte is recorded first, whether or not any entry matches its group.
    m_gen->set_ButFilter(boxIndex, on);
    if (const std::vector<int> *list = fixedEntries(group)) {
        for (int entry : *list)
            setExcluded(entry, on);
        return;
    }
    // Without a fixed list, every entry whose GenPar_Group equals the group is switched.
    for (qint64 i = 0; i <= m_gen->GenPar_Count; ++i) {
        if (m_gen->GenPar_Group.value(i) == group)
            setExcluded(int(i), on);
    }
}

void GenFilters_cont::PPGrid_CellAction(int row, int column)
{
    // Only tick changes count; while Declarations::GONOT() is true the change is ignored.
    if (row < 0 || Declarations::GONOT() || column != 1)
        return;
    // The filter byte follows the tick's state as the user left it.
    m_gen->set_ParFilter(row, isTicked(row));
    emit Changed();
}

void GenFilters_cont::PPGrid_CellClick(int row, int column)
{
    // Clicks on the tick column are left to itemChanged, so a tick click is not toggled twice.
    if (row < 0 || column == 1 || row > m_gen->GenPar_Count)
        return;
    // Toggles from the filter byte: a zero byte makes the entry excluded, any other makes it
    // included.
    const bool excluded = m_gen->GF_FILTER.at(row) == 0;
    setExcluded(row, excluded);
    // The morpher recomputes on every change, so a click on the number or the name counts as
    // a change like a click on the tick.
    emit Changed();
}

void GenFilters_cont::ResetBut_Changed()
{
    // Every row is unticked and its filter byte cleared, without raising Changed per row.
    for (int i = 0; i < m_list->rowCount(); ++i)
        setExcluded(i, false);
    {
        const Declarations::ApplyingScope applying;
        // Boxes with an index from 1 to 120 are cleared, in the generator and on screen.
        for (int j = 1; j <= 120; ++j) {
            if (GF_CheckClass *box = EXCLF(j)) {
                box->SetValue(false);
                m_gen->set_ButFilter(j, false);
            }
        }
    }
    emit Changed();
}

void GenFilters_cont::EXCLF_Clicked(GF_CheckClass *box)
{
    // The box's index is found by pointer, since the click carries only the box.
    for (const auto &[index, b] : m_exclf) {
        if (b != box)
            continue;
        ExcludeParameters(index, int(box->GroupType), box->Value);
        emit Changed();
        return;
    }
}

void GenFilters_cont::INCLAY_Clicked(GF_CheckClass *box)
{
    for (const auto &[index, b] : m_inclay) {
        if (b == box)
            m_gen->set_LayerFilter(layerWhereB(index != 0), box->Value);
    }
    emit Changed();
}

void GenFilters_cont::LoadPref()
{
    // A nonzero filter byte shows as a tick; setTick keeps this from raising Changed.
    for (qint64 i = 0; i <= m_gen->GenPar_Count; ++i)
        setTick(int(i), m_gen->GF_FILTER.at(i) != 0);
    // Box indexes 0 to 120 that have a box take their GF_BUTSET byte.
    for (int j = 0; j <= 120; ++j) {
        if (GF_CheckClass *box = EXCLF(j))
            box->SetValue(m_gen->GF_BUTSET.at(j) != 0);
    }
}

void GenFilters_cont::ResizeMe(int height)
{
    // Heights under 10 change nothing; from 10 to 112 the panel resizes but the list keeps its
    // height, since 112 - 83 - 20 is below 10.
    if (height < 10)
        return;
    resize(width(), height);
    // For the initial 555 the list is 555 - 83 - 20 = 452 pixels high.
    const int listHeight = height - ListTop - ListBottomGap;
    if (listHeight < 10)
        return;
    m_list->resize(m_list->width(), listHeight);
    m_ls->SetMax();
}

void GenFilters_cont::syncBarToList()
{
    // Before Event_Open has bound LS to the list, scrolling is not mirrored.
    if (!m_ls->LSB)
        return;
    m_ls->SetPosition(m_list->verticalScrollBar()->value());
}

void GenFilters_cont::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.setPen(QColor::fromRgb(0xFFFFFF));
    g.setFont(SkinFonts::Font(QStringLiteral("Helvetical"), 11, true));
    g.drawText(QPoint(6, 64), QStringLiteral("Exclude Program Parameters:"));
    g.setFont(SkinFonts::Font(QStringLiteral("Helvetical"), 11));
    const int headingY = m_list->y() - 5;
    g.drawText(QPoint(m_list->x() + 8, headingY), QStringLiteral("No."));
    g.drawText(QPoint(m_list->x() + 40, headingY), QStringLiteral("E"));
    g.drawText(QPoint(m_list->x() + 70, headingY), QStringLiteral("Parameters"));
    // Box captions sit 32 pixels right of box 1's x and 11 below each box's top.
    const int labelX = m_exclf.at(1)->x() + 32;
    for (const auto &[index, box] : m_exclf)
        g.drawText(QPoint(labelX, box->y() + 11), boxLabel(index, int(box->GroupType)));
    const int layerX = m_inclay.at(0)->x() + 23;
    g.drawText(QPoint(layerX, m_inclay.at(0)->y() + 11), QStringLiteral("Include Layer A"));
    g.drawText(QPoint(layerX, m_inclay.at(1)->y() + 11), QStringLiteral("Include Layer B"));
}
