/*
 * Builds and runs the poly sequencer editor panel for one layer. CreateControls makes the lanes,
 * labels, scroll bars, track buttons and hint timer and wires their signals; Open then places the
 * header controls, lays everything out and makes track 1 current. Edits flow from the lanes'
 * signals through the handlers here into the edit buffer (seq(), that is
 * Declaration_Module::EVL_SEQ), and back out as repaint calls on the lanes. The current track
 * lives in Sequen_Module and is read by nearly every handler. Painting draws a cached background
 * image, rebuilt only when the size changes, plus the layer title.
 */
#include "sequencer/SeqEditCon.h"

#include "controls/KeyboardKeys.h"
#include "core/app/CommandDispatch.h"
#include "core/app/Declaration_Module.h"
#include "controls/LedCheckBox.h"
#include "controls/SQ_ScrollClass.h"
#include "controls/Scroll_Timer.h"
#include "controls/Sequen_Module_Background.h"
#include "controls/SkinFonts.h"
#include "core/model/newUpdateModule.h"
#include "sequencer/PolySeqClass.h"
#include "sequencer/SeqPolyClass.h"
#include "sequencer/SeqSurf_Class.h"
#include "sequencer/Sequen_Module.h"
#include "sequencer/SqS_CapTie_control.h"
#include "sequencer/SqS_CapVel_Control.h"
#include "sequencer/SqS_Hor_Control.h"
#include "sequencer/SqS_Mode_Control.h"
#include "sequencer/SqS_Surface_Control.h"
#include "sequencer/SqS_Velocity_Control.h"
#include "sequencer/SqS_Ver_Control.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace {

// Track button colours: the other tracks get black with light grey text, the current one grey with
// white text; SetCurTrackButtons and each button's OpenMe handler apply them.
constexpr QColor TrackOffBack(0x00, 0x00, 0x00);
constexpr QColor TrackOffFore(0xC0, 0xC0, 0xC0);
constexpr QColor TrackOnBack(0x80, 0x80, 0x80);
constexpr QColor TrackOnFore(0xFF, 0xFF, 0xFF);

const QString Hint = QStringLiteral(
    "To insert or delete a note use mouse right click pop-up. Use Cntl+Z or Y to undo and redo changes..");

// The edit buffer that most handlers read and write. It is dereferenced with no check, so EVL_SEQ
// must be set before any of them runs.
SeqPolyClass &seq() { return *Declaration_Module::EVL_SEQ; }

// Size 0 keeps the label's own font instead of the skin's "System" font; the hint line uses this.
// Vertical centring is always added to align. The label takes no focus and no text interaction.
QLabel *makeLabel(QWidget *parent, const QString &text, QRgb colour, int size, Qt::Alignment align)
{
    auto *label = new QLabel(text, parent);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setFont(size > 0 ? SkinFonts::Font(QStringLiteral("System"), size) : label->font());
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor::fromRgb(colour));
    label->setPalette(p);
    label->setAlignment(align | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

// Every bar starts at 0 in the range 0-63 with a large step of 2. Orient 1 is used for the wide
// bars, 0 for the tall one. SetMaxArea later replaces Max on the surface's two bars.
SQ_ScrollClass *makeBar(QWidget *parent, qint64 orient, int left, int top, int width, int height)
{
    auto *bar = new SQ_ScrollClass(parent);
    bar->Orient = orient;
    bar->Min = 0;
    bar->Max = 63;
    bar->Value = 0;
    bar->LargeChange = 2;
    bar->setGeometry(left, top, width, height);
    return bar;
}

} // namespace

// Index never changes after construction; CreateControls copies it into each button's handlers to
// bind the button to its track.
SeqEditCon::TRKcap::TRKcap(qint64 index, QWidget *parent) : QlbBut(parent), Index(index) {}

SeqEditCon::SeqEditCon(QWidget *parent) : QWidget(parent)
{
    // Gives the panel a size before the controls exist, so the ResizeMe inside Open has a height
    // and width to lay out against.
    setGeometry(0, 0, 1000, 600);
    // paintEvent covers the whole widget with BUFF, which matches the widget's size, so Qt need
    // not erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    // Order matters: Open moves and resizes controls that CreateControls has just made.
    CreateControls();
    Open();
}

SeqEditCon::~SeqEditCon() = default;

void SeqEditCon::CreateControls()
{
    m_surf = new SqS_Surface_Control(this);
    m_surf->setGeometry(15, 22, 684, 325);
    m_vel = new SqS_Velocity_Control(this);
    m_vel->setGeometry(119, 311, 736, 127);
    m_capV = new SqS_CapVel_Control(this);
    m_capV->setGeometry(119, 450, 736, 20);
    m_nvc = new NoteVelCntr(this);
    m_nvc->setGeometry(-7, 370, 100, 121);
    m_labVel = makeLabel(this, QStringLiteral("Vel:"), 0xDADADA, 12, Qt::AlignRight);
    m_labVel->setGeometry(44, 514, 24, 20);
    m_static1 = makeLabel(this, QStringLiteral("Sequencer Length:"), 0xE0E0E0, 11, Qt::AlignLeft);
    m_static1->setGeometry(116, 3, 99, 15);
    m_len = makeBar(this, 1, 220, 2, 453, 18);
    m_svc = new SqS_Ver_Control(this);
    // Controls placed at x -25 sit out of view until Open (rulers, mode box) or ResizeMe (track
    // buttons, "Track" label) moves them.
    m_svc->setGeometry(-25, -15, 20, 33);
    m_shc = new SqS_Hor_Control(this);
    m_shc->setGeometry(-25, 46, 20, 34);
    m_smc = new SqS_Mode_Control(this);
    m_smc->setGeometry(-25, 108, 20, 35);
    m_labTie = makeLabel(this, QStringLiteral("Tie:"), 0xDADADA, 12, Qt::AlignRight);
    m_labTie->setGeometry(44, 539, 24, 20);
    m_capT = new SqS_CapTie_control(this);
    m_capT->setGeometry(119, 514, 736, 20);
    m_functions = new QlbBut(this);
    m_functions->setGeometry(680, 3, 69, 17);
    m_functions->SetCaption(QStringLiteral("FUNCTIONS"));
    for (qint64 i = 0; i < 6; ++i) {
        auto *button = new TRKcap(i, this);
        button->setGeometry(-25, int(377 + 18 * i), 28, 14);
        button->SetCaption(QStringLiteral("T"));
        m_tracks[size_t(i)] = button;
    }
    m_labTrack = makeLabel(this, QStringLiteral("Track"), 0xDADADA, 12, Qt::AlignLeft);
    m_labTrack->setGeometry(-25, 353, 42, 20);
    m_info = makeLabel(this, Hint, 0xC0C0C0, 0, Qt::AlignLeft);
    m_info->setGeometry(192, 560, 755, 20);
    m_timer2.setSingleShot(true);
    m_timer2.setInterval(InfoTimeout);
    // The bars' heights set here (18 and 20) feed the lane arithmetic in ResizeMe.
    m_sliderT = makeBar(this, 0, 858, 22, 18, 325);
    m_sliderL = makeBar(this, 1, 137, 476, 536, 18);
    m_scrollTm = new Scroll_Timer(this);
    m_autoNote = new LedCheckClassLb(this);
    m_autoNote->setGeometry(759, 4, 85, 14);
    m_autoNote->fcolor = QColor::fromRgb(0xFFFFFF);
    m_autoNote->tSize = 11;
    m_autoNote->setToolTip(QStringLiteral("If enabled, a  selected note will be played."));
    // The developer's button: set up at once, since it is never shown and so never opens.
    m_debug = new QlbBut(this);
    m_debug->setObjectName(QStringLiteral("SeqDeb"));
    m_debug->setGeometry(830, 3, 43, 17);
    m_debug->SetMe(QStringLiteral("DEBUG"), QlbBut::NoCommand, 202);
    m_debug->setVisible(false);

    // The lanes.
    connect(m_surf, &SqS_Surface_Control::SetMaxArea, this, [this](qint64 maxLeft, qint64 maxTop) {
        m_sliderL->Max = maxLeft;
        m_sliderT->Max = maxTop;
    });
    connect(m_surf, &SqS_Surface_Control::PositionChanged, this, &SeqEditCon::SqS_Surf_PositionChanged);
    connect(m_surf, &SqS_Surface_Control::Draw_Mode_Change, this,
            [this](qint64 mode) { m_vel->Seq_SelectPenMode(mode); });
    connect(m_surf, &SqS_Surface_Control::WheelScroll, this, &SeqEditCon::SqS_Surf_WheelScroll);
    connect(m_surf, &SqS_Surface_Control::ChangeCurrentTrack, this,
            [](qint64 track) { Sequen_Module::SetCurTrack(track); });
    connect(m_surf, &SqS_Surface_Control::Update, this,
            [this](Layer layer, qint64 track) { Update_Poly(layer, track); });
    connect(m_surf, &SqS_Surface_Control::TextOutput, this, [this](const QString &text) { m_info->setText(text); });
    connect(m_surf, &SqS_Surface_Control::TieHasChanged, this,
            [this](qint64 track, qint64 step, qint64 tie) { m_capT->Make_Change_Tie(track, step, tie); });
    connect(m_vel, &SqS_Velocity_Control::ValueChanged, this,
            [this](qint64 track, qint64 step, qint64) { SqS_Vel_ValueChanged(track, step); });
    connect(m_capV, &SqS_CapVel_Control::ValueChanged, this, &SeqEditCon::SqS_CapV_ValueChanged);
    connect(m_capT, &SqS_CapTie_control::hasChanged, this, [this](qint64, qint64) { SqS_CapT_hasChanged(); });

    // The length bar: one undo step per press and per wheel event, before the bar moves.
    connect(m_len, &SQ_ScrollClass::Changed, this, &SeqEditCon::Scr_Len_Changed);
    // The bar's value is the last step's index, so the caption reads one more: value 15 shows
    // "16".
    m_len->GetCaption = [this] { return QString::number(m_len->Value + 1); };
    connect(m_len, &SQ_ScrollClass::On_mouseDown, this,
            [] { newUpdateModule::UNDO_PARAM().Add_mParams(QStringLiteral("Sequencer Lenght")); });
    connect(m_len, &SQ_ScrollClass::On_mouseWheel, this,
            [] { newUpdateModule::UNDO_PARAM().Add_mParams(QStringLiteral("Sequencer Lenght")); });
    m_scrollTm->Attach(m_len);
    m_scrollTm->Attach(m_sliderT);
    m_scrollTm->Attach(m_sliderL);
    connect(m_sliderT, &SQ_ScrollClass::Changed, this, [this] { ScrollSurf(m_sliderT->Value); });
    connect(m_sliderL, &SQ_ScrollClass::Changed, this,
            [this] { m_surf->SetPosition(Sequen_Module::Cur_Track(), m_sliderL->Value, m_sliderT->Value, true); });

    // Buttons, check box, timer.
    for (QlbBut *button : m_tracks) {
        // Each connection captures its own index, so every button stays bound to its own track.
        const qint64 index = static_cast<TRKcap *>(button)->Index;
        connect(button, &QlbBut::OpenMe, this, [button, index] {
            button->SetMe(QString::number(index + 1), 9999, 77);
            // Opening clears the button's state: the current track's stays lit.
            if (index == Sequen_Module::Cur_Track())
                button->SetValue(true, TrackOnBack, TrackOnFore);
        });
        // Only the current track in Sequen_Module changes here; no button is relit by this
        // handler.
        connect(button, &QlbBut::Changed, this, [index] { Sequen_Module::SetCurTrack(index); });
    }
    connect(m_functions, &QlbBut::OpenMe, this,
            [this] { m_functions->SetMe(QStringLiteral("FUNCTIONS"), 9999, 202); });
    connect(m_functions, &QlbBut::Changed, this, [this] {
        // An empty ShowFunctions makes the button do nothing.
        if (ShowFunctions)
            ShowFunctions(Layer_ID);
    });
    connect(m_debug, &QlbBut::Changed, this, &SeqEditCon::SeqDeb_Changed);
    connect(m_autoNote, &LedCheckBox::OpenMe, this, [this] {
        m_autoNote->Caption = QStringLiteral("Play Notes");
        m_autoNote->tSize = 10;
        m_autoNote->reDraw();
    });
    connect(m_autoNote, &LedCheckBox::Clicked, this, [this] {
        // Without an edit model the click only changes the box; otherwise its value becomes the
        // model's PlayNotes_Enabled.
        if (SeqX_Module::SEQ_EDIT)
            SeqX_Module::SEQ_EDIT->PlayNotes_Enabled = m_autoNote->Value;
    });
    // The timer is single-shot and started only here, so the hint is cleared once; later
    // TextOutput text stays until replaced.
    connect(&m_timer2, &QTimer::timeout, this, [this] { m_info->clear(); });
    m_timer2.start();
}

void SeqEditCon::Open()
{
    // The mode box sits top-left, the step header to its right, the note ruler under it and the
    // surface at (76, 44). ResizeMe takes the surface's x and y as the anchor for everything else.
    m_smc->setGeometry(16, 24, 60, 20);
    m_shc->setGeometry(76, 24, m_shc->width(), 19);
    m_svc->setGeometry(16, 44, 60, m_svc->height());
    m_surf->move(76, 44);
    ResizeMe();
    // Track 1 is current; the editor marks it itself (the window's hooks may not point here yet).
    Sequen_Module::Cur_Track() = 0;
    SetCurTrackButtons();
    SetTracks();
    // All six tracks start visible on the surface.
    m_surf->VisibleTracks({true, true, true, true, true, true});
}

// ---- Layout and painting ----

void SeqEditCon::ResizeMe()
{
    const int H = height();
    const int W = width();
    // A is the height left for the surface after the four fixed lanes, their gaps and the bottom
    // reserve. With H 600, surface y 44 and lane heights 127, 20, 20 and 18 from CreateControls:
    // 600 - 44 - 8 - 127 - 20 - 20 - 18 - 10 = 353.
    int A = H - m_surf->y() - LaneGap - m_vel->height() - LaneGap - m_capV->height() - LaneGap - m_capT->height()
            - LaneGap - m_sliderL->height() - BottomReserve;
    // If the lanes leave under 10 pixels, A becomes 20, so the requested surface height is 0
    // rather than negative.
    if (A < 10)
        A = 20;
    // The margin is taken from both sides of the request: for W 1000 and A 353 the surface is
    // asked for 904 x 333.
    m_surf->ResizeSurf(W - m_surf->x() - SurfaceMargin, A - SurfaceMargin);
    // Read back after ResizeSurf, so every lane follows the size the surface actually took.
    const int L = m_surf->x();
    const int T = m_surf->y();
    const int SW = m_surf->width();
    const int SH = m_surf->height();

    m_shc->ResizeMe(SW);
    m_svc->ResizeVerCnt(60, SH);
    m_sliderT->move(L + SW + 3, T);
    m_sliderT->setSize(SH);
    // Puts the right edge of the 26-wide velocity scale (width set below) level with the 60-wide
    // ruler's right edge.
    m_nvc->move(m_svc->x() + 60 - 26, m_nvc->y());
    m_vel->move(L, m_vel->y());
    m_capV->move(L, m_capV->y());
    m_sliderL->move(L, m_sliderL->y());

    // The lanes stack downward, LaneGap apart. If the surface is 333 high at y 44: velocity lane
    // at 379, captions at 508, tie row at 530, left bar at 552, hint at 568.
    const int y1 = T + SH + LaneGap;
    m_vel->move(L, y1);
    m_nvc->move(m_nvc->x(), y1);
    m_labTrack->move(10, y1);
    // Track buttons sit 18 pixels apart, starting 20 below the "Track" label.
    for (int i = 0; i < 6; ++i)
        m_tracks[size_t(i)]->move(12, y1 + 20 + 18 * i);

    const int y2 = y1 + m_vel->height() + LaneGap;
    m_nvc->resize(m_nvc->width(), m_vel->height());
    m_capV->move(L, y2);
    m_labVel->move(m_labVel->x(), y2);

    const int y3 = y2 + m_capV->height() + LaneGap;
    m_capT->setGeometry(L, y3, SW, m_capT->height());
    m_labTie->move(m_labTie->x(), y3);

    const int y4 = y3 + m_capT->height() + LaneGap;
    m_sliderL->move(L, y4);

    m_capV->resize(SW, m_capV->height());
    m_vel->resize(SW, m_vel->height());
    m_sliderL->setSize(SW);
    m_nvc->resize(26, m_nvc->height());

    // The hint is not emptied here: it stays until the timer or the surface's TextOutput clears it.
    m_info->move(50, y4 + 16);
}

void SeqEditCon::init_BUFF()
{
    // gWidth and gHeight start at 0, so the first paint at a real size builds the image; later
    // paints reuse it until the size changes.
    if (width() == gWidth && height() == gHeight)
        return;
    gWidth = width();
    gHeight = height();
    BUFF = QImage(gWidth, gHeight, QImage::Format_RGB32);
    QPainter g(&BUFF);
    Sequen_Module::MakeBackGround(g, gWidth, gHeight);
}

QString SeqEditCon::title() const { return Layer_ID == Layer::A ? QStringLiteral("LAYER A") : QStringLiteral("LAYER B"); }

void SeqEditCon::resizeEvent(QResizeEvent *event)
{
    ResizeMe();
    QWidget::resizeEvent(event);
}

void SeqEditCon::paintEvent(QPaintEvent *)
{
    init_BUFF();
    // A zero-sized widget gives a null image, and nothing is drawn.
    if (BUFF.isNull())
        return;
    QPainter g(this);
    g.drawImage(QPoint(0, 0), BUFF);
    g.setPen(QColor::fromRgb(0xFFFFFF));
    g.setFont(SkinFonts::Font(QStringLiteral("System"), 12, true));
    g.drawText(QPoint(8, 16), title());
}

void SeqEditCon::keyPressEvent(QKeyEvent *event)
{
    KeyboardKeys::keyDown(*event, true);
    // Accepted, so the key does not pass on to the parent.
    event->accept();
}

void SeqEditCon::keyReleaseEvent(QKeyEvent *event)
{
    KeyboardKeys::keyUp(*event);
    event->accept();
}

// ---- Display updates ----

void SeqEditCon::Sequencer_SetValue_PS(Layer layer)
{
    Layer_ID = layer;
    // Each lane gets the layer before SetTracks repaints, so the repaint reads the new layer's
    // data.
    m_surf->Layer_ID = layer;
    m_capT->Layer_ID = layer;
    m_capV->Layer_ID = layer;
    m_vel->Layer_ID = layer;
    m_shc->Layer_ID = layer;
    SetTracks();
    setVisible(true);
    update();
}

void SeqEditCon::ScrollSurf(qint64 top)
{
    // The surface and the note ruler scroll together; the bar's Value is assigned directly, not
    // through SetPosition.
    m_surf->SetPosition(Sequen_Module::Cur_Track(), m_sliderL->Value, top, true);
    m_svc->SetPosition(Sequen_Module::Cur_Track(), top, true);
    m_sliderT->Value = top;
}

void SeqEditCon::SetCurTrackButtons()
{
    // The others are darkened first; a current track outside 0-5 leaves all six dark.
    for (qint64 i = 0; i < 6; ++i) {
        if (i != Sequen_Module::Cur_Track())
            m_tracks[size_t(i)]->SetValue(false, TrackOffBack, TrackOffFore);
    }
    if (Sequen_Module::Cur_Track() >= 0 && Sequen_Module::Cur_Track() < 6)
        m_tracks[size_t(Sequen_Module::Cur_Track())]->SetValue(true, TrackOnBack, TrackOnFore);
}

void SeqEditCon::SetTracks()
{
    Update_Poly(Layer_ID, Sequen_Module::Cur_Track());
    m_capV->PaintMe();
    m_capT->PaintMe(Sequen_Module::Cur_Track());
}

void SeqEditCon::Update_SeqLength(Layer layer)
{
    // One length value goes to the header, velocity lane, captions and tie row, so all four agree
    // on the step count.
    const qint64 last = seq().SequencerLen(layer, 0);
    m_shc->upDateLen(last);
    m_vel->upDateLen(last);
    m_capV->upDateLen(last);
    m_capT->upDateLen(last);
}

void SeqEditCon::Update_Poly(Layer layer, qint64 track)
{
    const qint64 last = seq().SequencerLen(layer, 0);
    Update_SeqLength(layer);
    m_len->SetPosition(last, false);
    m_vel->PaintMe(track);
    // The full rebuild repaints every column and every note into the picture, shown once.
    m_surf->SET_SURFACE();
    m_surf->D_R_A_W();
}

void SeqEditCon::Update_Seq_Step(Layer layer, qint64 track, qint64 step)
{
    // A tied step belongs to the note before it, so a change there repaints nothing.
    if (seq().is_Tie(layer, track, step))
        return;
    // Repaints step and then each following tied step, stopping at the first untied one or at 64.
    // Example: ties at 6 and 7 but not 8 make step 5 repaint 5, 6 and 7, then draw once.
    for (qint64 s = step; s < 64; ++s) {
        if (s > step && !seq().is_Tie(layer, track, s))
            break;
        m_surf->PaintSurface_Col(s);
        m_surf->PAINT_NOTE(s, false);
        m_vel->Set_Vel_Value(track, s, seq().get_Value_Vel(layer, track, s), false);
        m_capT->Set_TieValue(track, s, seq().get_Value_Tie(layer, track, s), false);
    }
    m_surf->D_R_A_W();
}

void SeqEditCon::Center_This(Layer)
{
    // Reads SeqX_Module::SEQ_EDIT rather than seq(), and uses Layer_ID, not the argument.
    PolySeqClass &model = *SeqX_Module::SEQ_EDIT;
    const qint64 last = model.SequencerLen(Layer_ID, 0);
    const qint64 highest = model.Seq_S[size_t(layerNumber(Layer_ID))]->Center_it(last);
    // Rows count down from note 127, so a highest note of 72 puts row 55 at the top.
    ScrollSurf(127 - highest);
}

// ---- Lane events ----

void SeqEditCon::SqS_Surf_PositionChanged(qint64 track, qint64 left, qint64 top)
{
    m_vel->SetPosition(left);
    m_capV->SetPosition(track, left);
    m_capT->SetPosition(track, left);
    m_shc->SetPosition(left, true);
    m_svc->SetPosition(track, top, true);
    // The vertical bar follows only while top is inside its range; the lanes above are always
    // moved.
    if (top >= 0 && top <= m_sliderT->Max)
        m_sliderT->SetPosition(top, false);
}

void SeqEditCon::SqS_Surf_WheelScroll(qint64 delta)
{
    const qint64 v = m_sliderT->Value + delta;
    // Out-of-range results are dropped, not clamped: Value 2 with delta -3 gives -1, and the bar
    // stays at 2.
    if (v >= m_sliderT->Min && v <= m_sliderT->Max)
        m_sliderT->SetPosition(v, true);
}

void SeqEditCon::SqS_Vel_ValueChanged(qint64 track, qint64 step)
{
    m_capV->set_VelCaption(track, step, true);
    m_surf->PaintSurface_Col(step);
    m_surf->PAINT_NOTE(step, false);
    // The tied continuation is repainted too, up to step 63, since its drawing depends on the
    // note's velocity.
    for (qint64 s = step + 1; s <= 63 && seq().is_Tie(Layer_ID, track, s); ++s) {
        m_surf->PaintSurface_Col(s);
        m_surf->PAINT_NOTE(s, false);
    }
    m_surf->D_R_A_W();
}

void SeqEditCon::SqS_CapV_ValueChanged(qint64 track, qint64 step)
{
    // Steps outside 0-63 return before any undo entry is recorded.
    if (step < 0 || step > 63)
        return;
    // The caption click toggles the note. A non-zero velocity is stored in TAG and set to 0; a
    // zero one gets back the stored value, or 100 if none. Example: 80 becomes 0 with TAG 80, and
    // the next click restores 80.
    newUpdateModule::UNDO_PARAM().Add_mParams(QStringLiteral("Note Velocity"));
    const qint64 v = seq().get_Value_Vel(Layer_ID, track, step);
    qint64 &remembered = m_capV->TAG[size_t(step)];
    if (v > 0) {
        remembered = v;
        m_vel->Set_Vel_Value(track, step, 0, true);
    } else if (remembered > 0) {
        m_vel->Set_Vel_Value(track, step, remembered, true);
    } else {
        m_vel->Set_Vel_Value(track, step, 100, true);
    }
}

void SeqEditCon::SqS_CapT_hasChanged()
{
    // Does the same work as SetTracks.
    Update_Poly(Layer_ID, Sequen_Module::Cur_Track());
    m_capV->PaintMe();
    m_capT->PaintMe(Sequen_Module::Cur_Track());
}

void SeqEditCon::Scr_Len_Changed()
{
    // The undo entry was already recorded on the press or wheel; here the new length goes to the
    // buffer, then every lane is redrawn.
    seq().Send_Sequencer_Length(Layer_ID, m_len->Value);
    Update_Poly(Layer_ID, Sequen_Module::Cur_Track());
}

void SeqEditCon::SeqDeb_Changed()
{
    // A developer's window, opened by the installed window targets.
    if (CommandTargets::Windows *windows = CommandTargets::windows())
        windows->ShowSequencerData();
}
