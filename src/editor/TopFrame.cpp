#include "editor/TopFrame.h"

#include "controls/Back_Module.h"
#include "controls/LedCheckBox.h"
#include "controls/OnLineClass.h"
#include "controls/PictureKit.h"
#include "controls/QlbBut.h"
#include "controls/SkinFonts.h"
#include "editor/ParBar.h"
#include "core/midi/MIDI_OSX_Module.h"
#include "core/midi/N_o_t_e_s.h"
#include "core/midi/SingleShotTimer.h"
#include "core/model/Ver_2_Module_Switches.h"

#include <QPainter>

namespace {

constexpr int PageLeft = 336;
constexpr int PagePitch = 85;
constexpr int PageStyle = 202;
const QString SyncCaption = QStringLiteral("Layer A-B Sync ");

} // namespace

TopFrame::TopFrame(QWidget *parent, const TimerService &timers) : QWidget(parent)
{
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    resize(992, 26);

    m_paramBar = new ParBar(this);
    m_paramBar->setGeometry(10, 4, 260, 15);

    for (int i = 0; i < PageCount; ++i) {
        auto *button = new QlbBut(this);
        button->Index = i;
        button->setBounds(PageLeft + PagePitch * i, 4, 84, 15);
        connect(button, &QlbBut::OpenMe, this, [this, button] { BUTB_OpenMe(button); });
        connect(button, &QlbBut::Changed, this, [this, button] { BUTB_Changed(button); });
        m_pages[std::size_t(i)] = button;
        // Styled now as well, so the buttons are complete before they are first shown.
        BUTB_OpenMe(button);
    }

    m_parSync = new GF_CheckClass(this);
    m_parSync->setGeometry(856, 6, 91, 13);
    m_parSync->Caption.clear();
    m_parSync->GroupType = 1;
    m_parSync->tSize = 11;
    m_parSync->fcolor = QColor(QRgb(0xFFFFFF));
    m_parSync->Value = Ver_2_Module::PAR_SYNC();
    m_parSync->setToolTip(QStringLiteral("Layer A and B parameter sync."));
    connect(m_parSync, &LedCheckBox::Clicked, this, &TopFrame::ParSync_Clicked);

    m_indicator = new MIDIIndicator(this, timers);
    m_indicator->setGeometry(277, 0, 44, 10);

    m_onLineTimer = timers.makeTimer();
    m_onLineTimer->onTimeout = [this] { TimerONLINE_Action(); };

    m_onLine = new OnLineClass(this);
    m_onLine->setGeometry(274, 10, 46, 10);

    installHooks();
}

TopFrame::~TopFrame()
{
    removeHooks();
}

void TopFrame::installHooks()
{
    // The latest strip is the one shown; the one it replaces stays silent. (The IN and KBD lamps
    // the receive path flashes are the main window's strip's, reached through its targets.)
    MIDI_OSX_Module::OutLamp::install(this);
    N_o_t_e_s::setOnLineTimer(m_onLineTimer.get());
    // Other sync checks (X-Y pads) share the refresh: ours runs while this strip lives.
    m_syncBoxes = Ver_2_Module::addSyncBoxes([this] { ShowLayerSync(); });
}

void TopFrame::removeHooks()
{
    // Only this strip's own hooks are taken away: those of a strip made later stay. Nothing is
    // put back in their place: a strip made before may be gone by now.
    if (N_o_t_e_s::onLineTimer() == m_onLineTimer.get())
        N_o_t_e_s::setOnLineTimer(nullptr);
    if (MIDI_OSX_Module::OutLamp::installed() == this)
        MIDI_OSX_Module::OutLamp::install(nullptr);
    m_syncBoxes.reset();
}

void TopFrame::Trigger_OUT()
{
    m_indicator->Trigger_OUT();
}

const QStringList &TopFrame::PageCaptions()
{
    static const QStringList captions{
        QStringLiteral("OSC / CLOCK"), QStringLiteral("AMP / LPF"),  QStringLiteral("EFFECT / AUX"),
        QStringLiteral("LFO"),         QStringLiteral("MODULATION"), QStringLiteral("CONTROLS"),
    };
    return captions;
}

std::vector<int> TopFrame::TileLefts(int width)
{
    std::vector<int> lefts;
    for (int x = 0; x <= width; x += TileStep)
        lefts.push_back(x);
    return lefts;
}

QlbBut *TopFrame::BUTB(int index) const
{
    if (index < 0 || index >= PageCount)
        return nullptr;
    return m_pages[std::size_t(index)];
}

void TopFrame::setBounds(int left, int top, int width, int height)
{
    QRect r = geometry();
    if (r.left() != left)
        r.moveLeft(left);
    if (r.top() != top)
        r.moveTop(top);
    if (r.width() != width)
        r.setWidth(width);
    if (r.height() != height)
        r.setHeight(height);
    if (r != geometry())
        setGeometry(r);
}

void TopFrame::InitialBUFF()
{
    if (height() == qHeight && width() == qWidth)
        return;
    qHeight = height();
    qWidth = width();
    m_buff = PictureKit::NewPicture(qWidth, qHeight);
    Back_Module::SetEditBack();
    QPainter bgh(&m_buff);
    for (int x : TileLefts(qWidth))
        bgh.drawImage(QPoint(x, 0), Back_Module::Shared().ParGBack);
    bgh.setRenderHint(QPainter::TextAntialiasing, true);
    bgh.setFont(SkinFonts::Font(QStringLiteral("Helvetical"), 11));
    bgh.setPen(QColor(QRgb(0xFFFFFF)));
    // Beside the check's LED, which shows no caption of its own.
    bgh.drawText(QPoint(m_parSync->x() + 26, m_parSync->y() + 10), SyncCaption);
}

void TopFrame::ShowLayerSync()
{
    m_parSync->SetValue(Ver_2_Module::PAR_SYNC());
}

void TopFrame::paintEvent(QPaintEvent *)
{
    InitialBUFF();
    QPainter g(this);
    g.drawImage(QPoint(0, 0), m_buff);
}

void TopFrame::BUTB_OpenMe(QlbBut *button)
{
    button->SetMe(PageCaptions().at(button->Index), QlbBut::NoCommand, PageStyle);
}

void TopFrame::BUTB_Changed(QlbBut *button)
{
    emit pageChosen(button->Index);
}

void TopFrame::ParSync_Clicked()
{
    Ver_2_Module::set_PAR_SYNC(m_parSync->Value);
}

void TopFrame::TimerONLINE_Action()
{
    m_onLine->Status();
    // The on-line test is over: the other displays of the connection show the same.
    N_o_t_e_s::showOnLine();
}
