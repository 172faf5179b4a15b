/*
 * The program editing page of one layer. The constructor creates the group panels in kGroupOrder,
 * with later panels stacked above earlier ones. It moves each to its design place and gives the
 * Amplifier-to-Filter groups an envelope editor. It also adds a miniature arpeggiator pattern that
 * opens ArpEdit. InitializeEdit binds the page to a layer and then registers a Views adapter, so
 * that program display reaches these panels. ArrangeMe places the panels from the Ver_2_Module
 * tables and shows the ones that fit. A resize runs it again when what fits changes. Dropped files
 * go to File_Manager.
 */
#include "editor/EditACon.h"

#include "controls/ArpSurf.h"
#include "controls/ArpVel.h"

#include "core/app/Declaration_Module.h"
#include "controls/EnvClass.h"
#include "editor/ArpEdit.h"
#include "editor/Group_Class.h"
#include "core/files/FileType.h"
#include "core/files/File_Manager.h"
#include "core/model/PanelGroup.h"
#include "core/model/ProgramDisplayViews.h"
#include "core/model/ProgramLayout.h"
#include "core/model/Ver_2_Module.h"
#include "core/model/Ver_2_Module_Switches.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

#include <algorithm>

namespace {

// The group panels in their creation order (later ones lie above earlier ones).
constexpr int kGroupOrder[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 10, 15, 16, 21, 22};

// A group's design rectangle. Only its top-left corner is used, as the panel's first position.
struct Design
{
    int group;
    QRect rect;
};
const Design kDesign[] = {
    {1, {20, 54, 46, 36}},   {2, {78, 54, 41, 36}},    {3, {137, 54, 39, 36}},  {4, {188, 54, 40, 36}},
    {5, {240, 54, 34, 36}},  {6, {20, 113, 37, 36}},   {7, {78, 113, 38, 36}},  {8, {137, 113, 38, 36}},
    {9, {188, 113, 40, 36}}, {10, {240, 113, 35, 36}}, {11, {20, 172, 37, 36}}, {12, {70, 172, 62, 36}},
    {13, {137, 172, 38, 36}}, {14, {188, 172, 40, 36}}, {15, {240, 172, 58, 36}}, {16, {20, 220, 40, 36}},
    {21, {404, -30, 40, 27}}, {22, {20, -21, 40, 14}},
};

// Where an envelope editor lies in its group panel.
struct EnvelopePlace
{
    int group;
    int dx;
    int dy;
};
constexpr EnvelopePlace kEnvelopes[] = {
    {PanelGroup::Amplifier, 300, 40}, {PanelGroup::AuxEnvelope, 320, 30}, {PanelGroup::Filter, 450, 40}};
constexpr int kEnvelopeWidth = 218;
constexpr int kEnvelopeHeight = 80;

// An index outside the table gives 0, so a group missing from a table is placed at 0.
qint64 tableAt(const auto &table, qint64 i)
{
    return i >= 0 && i < static_cast<qint64>(table.size()) ? table[static_cast<std::size_t>(i)] : 0;
}

} // namespace

// What showing a program and a received change reach: this panel's group panels and envelopes.
class EditACon::Views : public ProgramDisplayViews::LayerPanel
{
public:
    // Forwards each call to its Group_Class. panel must be set first, which the Views constructor
    // does for every group from FirstPanel to LastPanel.
    class Group : public ProgramDisplayViews::GroupPanel
    {
    public:
        Group_Class *panel = nullptr;
        bool isVisible() const override { return panel->isVisible; }
        void ParamS_SetValueS() override { panel->ParamS_SetValueS(); }
        void Refresh() override { panel->reDraw(false); }
        void set_LCD(const QString &name, const QString &category, const QString &number) override
        {
            panel->set_LCD(name, category, number);
        }
        void ZoneS_SetValue(qint64 low, qint64 high) override { panel->ZoneS_SetValue(low, high); }
        void Set_Visible_Sequencer() override { panel->Set_Visible_Sequencer(); }
    };

    explicit Views(EditACon &owner)
        : m_owner(owner)
    {
        for (int g = PanelGroup::FirstPanel; g <= PanelGroup::LastPanel; ++g)
            m_groups[static_cast<std::size_t>(g)].panel = owner.ParGroupA(g);
    }

    ProgramDisplayViews::GroupPanel *ParGroupA(int group) override
    {
        if (group < PanelGroup::FirstPanel || group > PanelGroup::LastPanel)
            return nullptr;
        return &m_groups[static_cast<std::size_t>(group)];
    }
    void SetEnvelopesAUX() override { m_owner.SetEnvelopesAUX(); }
    void SetEnvelopesFLT() override { m_owner.SetEnvelopesFLT(); }
    void SetEnvelopesVCA() override { m_owner.SetEnvelopesVCA(); }

    EditACon &owner() const { return m_owner; }

private:
    EditACon &m_owner;
    // Indexed directly by group number. Slots below FirstPanel keep a null panel and ParGroupA
    // never returns them.
    std::array<Group, PanelGroup::LastPanel + 1> m_groups{};
};

EditACon::EditACon(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    for (int g : kGroupOrder) {
        auto *panel = new Group_Class(g, this);
        panel->hide();
        // A group with no design entry stays where it was created.
        for (const Design &d : kDesign)
            if (d.group == g)
                panel->move(d.rect.topLeft());
        m_groups[static_cast<std::size_t>(g)] = panel;
        if (g >= PanelGroup::Amplifier && g <= PanelGroup::Filter) {
            // The envelope shares the group panel's parent, so ArrangeMe gives its bounds in that
            // parent's coordinates by adding the panel's mLeft and mTop.
            auto *envelope = new EnvClass(panel->parentWidget());
            envelope->hide();
            m_envelopes[static_cast<std::size_t>(g)] = envelope;
        }
    }
    // The arpeggiator pattern in miniature: a press opens or closes the arpeggiator editor.
    m_arpSurf = new ArpSurf(this);
    m_arpSurf->setGeometry(699, -21, 42, 10);
    m_arpSurf->Cols = 32;
    m_arpSurf->Rows = 60;
    m_arpSurf->Offset = 32;
    m_arpSurf->EditOn = true;
    m_arpSurf->MiniPress = [] { ArpEdit::Toggle(); };
    m_arpVel = new ArpVel(this);
    m_arpVel->setGeometry(657, -29, 30, 12);
    m_arpVel->Cols = 32;
    m_arpVel->EditOn = true;
    m_arpVel->MiniPress = [] { ArpEdit::Toggle(); };
    // Turns on drops.
    Event_Open();
}

// The registration goes before the views it registered.
EditACon::~EditACon() = default;

// Looks the page up through the registry. A layer with nothing registered, or a panel of another
// type, gives null.
EditACon *EditACon::forLayer(Layer layer)
{
    // The panels bound to the layers are the ones the program displays know.
    const auto *views = dynamic_cast<const Views *>(ProgramDisplayViews::layerPanel(layer));
    return views ? &views->owner() : nullptr;
}

Group_Class *EditACon::ParGroupA(qint64 index) const
{
    return index >= 0 && index < static_cast<qint64>(m_groups.size()) ? m_groups[static_cast<std::size_t>(index)] : nullptr;
}

EnvClass *EditACon::EnvA(qint64 index) const
{
    return index >= 0 && index < static_cast<qint64>(m_envelopes.size()) ? m_envelopes[static_cast<std::size_t>(index)]
                                                                         : nullptr;
}

void EditACon::Event_Open()
{
    setAcceptDrops(true);
}

// Returns false, so mousePressEvent ignores every press and the press goes on to the parent
// widget.
bool EditACon::Event_MouseDown(qint64, qint64)
{
    return false;
}

void EditACon::Event_DropObject(const QString &path)
{
    if (path.isEmpty())
        return;
    File_Manager::Drop_File(path, QStringLiteral("ProgEdit"));
}

// Moves and resizes only on a real change, so no extra move or resize event (and so no resizeEvent
// re-layout) is set off.
void EditACon::setBounds(int left, int top, int width, int height)
{
    if (x() != left || y() != top)
        move(left, top);
    if (this->width() != width || this->height() != height)
        resize(width, height);
}

void EditACon::setEnvelope(qint64 index, qint64 firstByte)
{
    EnvClass *envelope = EnvA(index);
    if (!envelope)
        return;
    const V2_program &edit = Declaration_Module::EVL_EDIT();
    // The four envelope values are 3 bytes apart (b, b+3, b+6, b+9). This matches the addresses
    // InitializeEdit gives: for Amplifier, bytes 42, 45, 48 and 51 from the layer's start.
    const qint64 b = layerNumber(LayerInx) * ProgramLayout::LayerSize + firstByte;
    envelope->SetValueX(1, edit.byteAt(b));
    envelope->SetValueX(2, edit.byteAt(b + 3));
    envelope->SetValueY(2, edit.byteAt(b + 6));
    envelope->SetValueX(4, edit.byteAt(b + 9));
    envelope->PaintMeP();
    envelope->reDraw(false);
}

void EditACon::SetEnvelopesVCA()
{
    setEnvelope(PanelGroup::Amplifier, 42);
}

void EditACon::SetEnvelopesAUX()
{
    setEnvelope(PanelGroup::AuxEnvelope, 43);
}

void EditACon::SetEnvelopesFLT()
{
    setEnvelope(PanelGroup::Filter, 41);
}

void EditACon::ArrangeMe(bool showValues)
{
    // Every envelope is hidden first. Only those beside a visible group are shown again below.
    for (int g = PanelGroup::Amplifier; g <= PanelGroup::Filter; ++g)
        if (EnvClass *envelope = EnvA(g))
            envelope->hide();
    // The panels are painted together in the next paint pass, not one by one.
    for (int g = PanelGroup::FirstPanel; g <= PanelGroup::LastPanel; ++g) {
        Group_Class *panel = ParGroupA(g);
        panel->setPosition(tableAt(Ver_2_Module::GrpLeft(), g), tableAt(Ver_2_Module::GrpTop, g));
        if (groupShown(g))
            panel->ShowMe(showValues);
        else
            panel->HideMe();
    }
    for (const EnvelopePlace &place : kEnvelopes) {
        Group_Class *panel = ParGroupA(place.group);
        EnvClass *envelope = EnvA(place.group);
        // The group's visibility was set by the loop above, so it must run first.
        if (!panel->isVisible || !envelope)
            continue;
        envelope->setBounds(static_cast<int>(panel->mLeft) + place.dx, static_cast<int>(panel->mTop) + place.dy,
                            kEnvelopeWidth, kEnvelopeHeight);
        envelope->show();
        envelope->raise();
        // Without showValues the envelope is placed but its values are not reloaded.
        if (!showValues)
            continue;
        if (place.group == PanelGroup::Amplifier)
            SetEnvelopesVCA();
        else if (place.group == PanelGroup::AuxEnvelope)
            SetEnvelopesAUX();
        else
            SetEnvelopesFLT();
    }
    ParGroupA(PanelGroup::LayerDisplay)->repaint();
    // Turns on re-layout in resizeEvent, which until now returned at once.
    m_arranged = true;
}

// A panel is shown if it starts left of the page column's right edge, or if it fits wholly inside
// the current width. For example, if LayerDisplay's width is 300 and two panels start at 300 with
// widths 200 and 250, columnRight is 550. A panel at 800 that is 200 wide then shows only when the
// page is at least 1000 wide.
bool EditACon::groupShown(int g) const
{
    // The page's own column starts where the fixed panels end; it reaches as far as the widest
    // panel standing at that left edge.
    const qint64 columnLeft = tableAt(Ver_2_Module::GrpWidth, PanelGroup::LayerDisplay);
    qint64 columnRight = columnLeft;
    for (int i = PanelGroup::FirstPanel; i <= PanelGroup::LastPanel; ++i)
        if (tableAt(Ver_2_Module::GrpLeft(), i) == columnLeft)
            columnRight = std::max(columnRight, columnLeft + tableAt(Ver_2_Module::GrpWidth, i));
    const qint64 left = tableAt(Ver_2_Module::GrpLeft(), g);
    return left < columnRight || left + tableAt(Ver_2_Module::GrpWidth, g) <= width();
}

void EditACon::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_arranged)
        return;
    // Panels that now fit, or no longer do, are laid out again.
    for (int g = PanelGroup::FirstPanel; g <= PanelGroup::LastPanel; ++g) {
        const Group_Class *panel = ParGroupA(g);
        if (panel && panel->isVisible != groupShown(g)) {
            ArrangeMe(true);
            return;
        }
    }
}

// Only stores the scale.
void EditACon::ScaleMe(float scale)
{
    if (ScaleWN != scale)
        ScaleWN = scale;
}

void EditACon::InitializeEdit(Layer layer)
{
    LayerInx = layer;
    // e is the layer's base in the program bytes. n is its base in the NRPN numbers, which moves
    // LayerBNrpnOffset per layer number.
    const qint64 e = layerNumber(layer) * ProgramLayout::LayerSize;
    const qint64 n = layerNumber(layer) * ProgramLayout::LayerBNrpnOffset;
    EnvA(PanelGroup::AuxEnvelope)->InitializePar(e + 43, e + 46, e + 49, e + 52);
    EnvA(PanelGroup::AuxEnvelope)->InitializeNR(n + 61, n + 62, n + 63, n + 64);
    EnvA(PanelGroup::Amplifier)->InitializePar(e + 42, e + 45, e + 48, e + 51);
    EnvA(PanelGroup::Amplifier)->InitializeNR(n + 33, n + 34, n + 35, n + 36);
    EnvA(PanelGroup::Filter)->InitializePar(e + 41, e + 44, e + 47, e + 50);
    EnvA(PanelGroup::Filter)->InitializeNR(n + 23, n + 24, n + 25, n + 26);
    for (int g = PanelGroup::FirstPanel; g <= PanelGroup::LastPanel; ++g) {
        Group_Class *panel = ParGroupA(g);
        panel->InitializeGroups(LayerInx, false);
        panel->hide();
        // The panel is moved far to the left, keeping its y. ArrangeMe later gives it its real
        // place.
        panel->move(-3000, panel->y());
    }
    // The miniature pattern is put out of sight: no press reaches it.
    for (QWidget *mini : {static_cast<QWidget *>(m_arpSurf), static_cast<QWidget *>(m_arpVel)}) {
        mini->hide();
        mini->move(-500, mini->y());
    }
    ScaleMe(1.0f);
    // Registered last, because the Views constructor reads every group panel.
    registerViews();
}

void EditACon::registerViews()
{
    m_views = std::make_unique<Views>(*this);
    m_registration = ProgramDisplayViews::registerLayerPanel(LayerInx, m_views.get());
}

void EditACon::dragEnterEvent(QDragEnterEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only the first URL is looked at, and it must be a local file.
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    // Only the single-program file type is taken.
    const QString suffix = QFileInfo(urls.first().toLocalFile()).suffix();
    // The suffix matches whether the list entries carry a leading dot or not, in any case of
    // letters.
    if (V2_FileTypes::X6_SingleProgram().extensionList().contains(QLatin1Char('.') + suffix, Qt::CaseInsensitive)
        || V2_FileTypes::X6_SingleProgram().extensionList().contains(suffix, Qt::CaseInsensitive))
        event->acceptProposedAction();
}

void EditACon::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only the first file is passed on. An empty path is ignored in Event_DropObject.
    if (urls.isEmpty())
        return;
    Event_DropObject(urls.first().toLocalFile());
    event->acceptProposedAction();
}

void EditACon::mousePressEvent(QMouseEvent *event)
{
    // Ignoring the press lets it go on to the parent widget.
    if (!Event_MouseDown(event->position().toPoint().x(), event->position().toPoint().y()))
        event->ignore();
}
