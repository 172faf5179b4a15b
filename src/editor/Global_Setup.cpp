/*
 * Builds and lays out a resizable help window that shows, in an editable plain-text area, how the
 * instrument's global parameters are set from its front panel, under a one-line heading label. The
 * constructor is private and SingleWindow is a friend, so only that base creates the window.
 * adopt(this) in the constructor is paired with forget(this) in the destructor, and
 * WA_DeleteOnClose makes closing the window destroy it, which runs that destructor. The text comes
 * from helpText each time the window is built, so edits made in the area are lost when it closes.
 * resizeEvent stretches the text area to the window after the first real resize.
 */
#include "editor/Global_Setup.h"

#include "controls/SkinFonts.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QResizeEvent>

namespace {

// The text area's top edge, just below the 20-pixel heading label at y 0; the constructor and
// resizeEvent must both use this value so the area does not jump on the first resize.
constexpr int TextTop = 27;

} // namespace

QString Global_Setup::helpText()
{
    return QStringLiteral(
        "To set a Global parameter:\n"
        "\n"
        "1. Press the GLOBALS button. The first press selects the upper set of global parameters, "
        "a second press the lower set.\n"
        "2. Press the program selector button (0 to 9) of the parameter you want to change. The "
        "parameter names are printed above the switches.\n"
        "3. Use the BANK and TENS buttons to step down and up through the settings.\n"
        "4. Press the GLOBALS button again to leave Global mode.\n"
        "\n"
        "Globals \u2013 Top Row\n"
        "\n"
        "0 \u2013 Transpose\n"
        "\n"
        "1 \u2013 Master Tune\n"
        "\n"
        "2 \u2013 MIDI Channel (All, 1\u202616)\n"
        "The channel the synth sends and receives on. With All it listens on all 16 channels.\n"
        "\n"
        "3 \u2013 MIDI Clock\n"
        "Sets whether the Zarezev-6 sends or receives MIDI clock:\n"
        "\u2022 Off \u2013 clock is neither sent nor received.\n"
        "\u2022 Out \u2013 clock is sent, incoming clock is ignored.\n"
        "\u2022 In \u2013 clock is received, none is sent.\n"
        "\u2022 Slave Thru (i-0) \u2013 clock is received and also passed on to MIDI Out.\n"
        "\u2022 In, No Start/Stop (n55) \u2013 clock is received, but start and stop commands are ignored.\n"
        "Note: with In or Slave Thru selected and no clock arriving at the selected input, the "
        "arpeggiator and the sequencer will not run.\n"
        "\n"
        "4 \u2013 Clock Port (MID, USB)\n"
        "The port on which MIDI clock is received.\n"
        "\n"
        "5 \u2013 Param Xmit (Off, CC, NR)\n"
        "Whether changes made on the front panel are sent out as controller changes (CC), as NRPNs, "
        "or not at all. This lets the Zarezev-6\u2019s controls drive other gear \u2013 the filter "
        "cutoff knob, for example, can change a parameter of another synthesizer. Appendix D of the "
        "manual lists the CCs and NRPNs. NRPNs are the better choice: they cover the whole range of "
        "every parameter, while a CC is limited to 128 values.\n"
        "\n"
        "6 \u2013 Param Rcv (Off, CC, NR)\n"
        "How parameter changes are received: as CCs, as NRPNs or not at all. Again NRPNs are "
        "preferred.\n"
        "\n"
        "7 \u2013 MIDI Control (Off, On)\n"
        "Whether the synth responds to MIDI controllers such as the pitch wheel, the mod wheel, "
        "pedals and volume.\n"
        "\n"
        "8 \u2013 MIDI Sysex (MID, USB)\n"
        "Whether SysEx is received and sent through the MIDI ports or through the USB port. SysEx "
        "carries programs, alternative tunings, system updates and more.\n"
        "\n"
        "9 \u2013 MIDI Out (MID, USB)\n"
        "The port through which the synth sends its MIDI data.\n"
        "\n");
}

Global_Setup::Global_Setup()
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                           | Qt::WindowCloseButtonHint)
{
    adopt(this);
    setObjectName(QStringLiteral("Global_Setup"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("VER 2 Global Settings"));
    // The laid-out text area reaches y 27 + 383 = 410, so until the first resize a 9-pixel strip
    // of the 419-pixel window stays below it.
    resize(644, 419);
    // At the 64 x 64 minimum the text area is resized to 64 wide and 64 - 27 = 37 high.
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);

    m_EditField1 = new QPlainTextEdit(this);
    m_EditField1->setObjectName(QStringLiteral("EditField1"));
    m_EditField1->setGeometry(0, TextTop, 644, 383);
    m_EditField1->setPlainText(helpText());
    m_EditField1->setFont(SkinFonts::Font(QStringLiteral("System"), 14));
    m_EditField1->setStyleSheet(QStringLiteral("QPlainTextEdit { color: #000000; background: #FFFFFF; }"));
    m_EditField1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // An always-shown vertical bar keeps the wrap width steady; with the horizontal bar off, lines
    // wrap at the widget's width instead.
    m_EditField1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_EditField1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // With this on, Tab moves focus out of the area instead of typing a tab character.
    m_EditField1->setTabChangesFocus(true);
    m_EditField1->setFrameShape(QFrame::StyledPanel);

    m_StaticText1 = new QLabel(QStringLiteral("From Zarezev-6 Operation Manual:"), this);
    m_StaticText1->setObjectName(QStringLiteral("StaticText1"));
    m_StaticText1->setGeometry(6, 0, 365, 20);
    m_StaticText1->setFont(SkinFonts::Font(QStringLiteral("System"), 14));
    m_StaticText1->setStyleSheet(QStringLiteral("color: #000000; background: transparent;"));
    // Tab order runs from the text area to the heading label.
    setTabOrder(m_EditField1, m_StaticText1);
}

Global_Setup::~Global_Setup()
{
    forget(this);
}

void Global_Setup::resizeEvent(QResizeEvent *event)
{
    // The text area keeps its left and top and reaches the window's right and bottom edges. The
    // first size, given when the window opens, is no resize: the laid-out area stays until then.
    if (m_EditField1 && event->oldSize().isValid())
        m_EditField1->setGeometry(0, TextTop, event->size().width(), event->size().height() - TextTop);
    // Example: resizing to 800 x 600 gives the text area (0, 27, 800, 573). The base handler runs
    // after the area has been moved.
    QWidget::resizeEvent(event);
}
