/*
 * Builds the header strip's section buttons and a hidden horizontal selector. Each button is a
 * QlbBut whose CommandMessage number is turned back into a CommandCode and handed to the
 * dispatcher. Event_Open gives every button its command number and style 201: BANKS gets its text
 * through SetMe, while the other three get an empty text there and their captions through
 * SetCaption. BUT maps indexes 0, 5 and 6 to buttons; a selector change shows the voice view
 * first, then clicks the mapped button.
 */
#include "editor/ParBar.h"

#include "core/app/CommandDispatch.h"
#include "controls/HorScrollClass.h"
#include "controls/QlbBut.h"

#include <QResizeEvent>

namespace {

constexpr int ButtonWidth = 62;
constexpr int ButtonHeight = 15;
constexpr int SectionStyle = 201;
constexpr int SelectorLeft = 669;
constexpr int SelectorMinWidth = 16;

// Each button is 62 by 15 at the given x; with the 63-pixel pitch this leaves a 1-pixel gap
// between neighbours.
QlbBut *MakeButton(QWidget *parent, int index, int left)
{
    auto *button = new QlbBut(parent);
    button->Index = index;
    button->setBounds(left, 0, ButtonWidth, ButtonHeight);
    QObject::connect(button, &QlbBut::CommandMessage,
                     [](int, int number) {
                         // Numbers that commandOf cannot map to a code are dropped without a
                         // message.
                         if (const std::optional<CommandCode> command = commandOf(number))
                             ModuleNew::SendCommandMessage(*command);
                     });
    return button;
}

} // namespace

ParBar::ParBar(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    resize(1282, 15);

    // Screen order BANKS, VOICE, MIDI, GLOBALS at a pitch of 63 pixels.
    m_voice = MakeButton(this, 0, 63);
    m_globals = MakeButton(this, 5, 189);
    // BANKS also has index 0, but BUT(0) returns VOICE, so BANKS is reached only through BUTB.
    m_banks = MakeButton(this, 0, 0);
    m_horScr = new HorScrollClass(this);
    // At the bar's 1282-pixel width, resizeEvent widens the selector to 1282 - 669 = 613.
    m_horScr->setGeometry(SelectorLeft, 0, 209, 15);
    m_horScr->Orient = 1;
    m_horScr->Max = 7;
    m_horScr->LargeChange = 2;
    m_horScr->Value = 0;
    m_horScr->hide();
    connect(m_horScr, &HorScrollClass::Changed, this, [this] { HorScr_Changed(int(m_horScr->Value)); });
    m_midi = MakeButton(this, 6, 126);
    // Runs after every button exists, since it sets up all four.
    Event_Open();
}

void ParBar::Event_Open()
{
    m_voice->SetMe(QString(), commandNumber(VoiceCode), SectionStyle);
    m_globals->SetMe(QString(), commandNumber(GlobalsCode), SectionStyle);
    m_midi->SetMe(QString(), commandNumber(MidiCode), SectionStyle);
    m_voice->SetCaption(QStringLiteral("VOICE"));
    m_globals->SetCaption(QStringLiteral("GLOBALS"));
    m_midi->SetCaption(QStringLiteral("MIDI"));
    m_banks->SetMe(QStringLiteral("BANKS"), commandNumber(BanksCode), SectionStyle);
}

void ParBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // For example, a width of 680 leaves 11, which is not above 16, so the selector keeps its
    // previous width.
    const int w = width() - SelectorLeft;
    if (w > SelectorMinWidth)
        m_horScr->resize(w, m_horScr->height());
}

QlbBut *ParBar::BUT(int index) const
{
    switch (index) {
    case 0: return m_voice;
    case 5: return m_globals;
    case 6: return m_midi;
    default: return nullptr;
    }
}

void ParBar::HorScr_Changed(int value)
{
    // Shows the voice view; the dispatcher leaves the view alone when it already shows.
    ModuleNew::SendCommandMessage(VoiceCode);
    // Values 1-4 and 7 have no button, so for those only the voice view is shown.
    if (QlbBut *button = BUT(value))
        button->Clicked();
}
