#include "core/app/Session.h"
#include "editor/MIDI_IO.h"

#include "controls/SkinFonts.h"
#include "core/midi/HeldCloseNotice.h"
#include "core/midi/MIDI_Module_Ports.h"
#include "core/midi/MIDI_OSX_Module.h"
#include "core/midi/N_o_t_e_s.h"

#include <QLabel>
#include <QTimer>

// The status line across the top of the window: off-line ("Not Connected", blinking, with the
// device watch; while a close held in JACK's library keeps MIDI away for good, what says so,
// shown steadily), on-line, and the connection timer between them.

namespace {

const QString OffLineText = QStringLiteral("Not Connected");
const QString OnLineText = QStringLiteral("ZUZ:  ZAREZEV VER 2 ON-LINE");

// What the status line says off line now.
const QString &offLineText()
{
    return HeldCloseNotice::midiStuck() ? HeldCloseNotice::StatusText : OffLineText;
}

} // namespace

void MIDI_IO::setStatusLook(const QColor &colour, bool bold)
{
    QPalette pal = m_StatC->palette();
    pal.setColor(QPalette::All, QPalette::WindowText, colour);
    m_StatC->setPalette(pal);
    m_StatC->setFont(SkinFonts::Font(QStringLiteral("System"), 12, bold));
}

void MIDI_IO::SetOffLine()
{
    m_StatC->setVisible(true);
    m_StatC->setText(offLineText());
    setStatusLook(QColor(0xFF, 0x59, 0x59), true);
    // A hidden window blinks nothing: the blink and the device watch start when it is shown.
    if (m_onScreen)
        m_TimerConn->start(ConnectionTickMs);
}

void MIDI_IO::SetOnLine()
{
    m_StatC->setVisible(true);
    m_StatC->setText(OnLineText);
    setStatusLook(QColor(0xFF, 0xFF, 0xFF), false);
    m_TimerConn->stop();
}

void MIDI_IO::showOnLine()
{
    MIDI_IO *window = existing();
    if (!window)
        return;
    if (session().onLine.ON_LINE) {
        if (window->offLine())
            window->SetOnLine();
    } else if (!window->offLine() || window->m_StatC->text() != offLineText()) {
        // Off line, or off line in another way: MIDI stuck, or stuck no more.
        window->SetOffLine();
    }
}

bool MIDI_IO::offLine() const
{
    // The off-line texts: "Not Connected", the only other one the status line shows that begins
    // with "N", and the one that says MIDI is stuck.
    return m_StatC->text().startsWith(QLatin1Char('N')) || m_StatC->text() == HeldCloseNotice::StatusText;
}

void MIDI_IO::TimerConn_Action()
{
    if (offLine()) {
        // A sentence is read, not blinked.
        const bool blinks = m_StatC->text() != HeldCloseNotice::StatusText;
        m_StatC->setVisible(!blinks || m_StatC->isHidden());
        if (DeviceList_Changed())
            DisplayDevices();
        return;
    }
    setStatusLook(QColor(0xFF, 0xFF, 0xFF), false);
    m_StatC->setVisible(true);
    m_TimerConn->stop();
}

void MIDI_IO::ShowDropped()
{
    const int dropped = MIDI_OSX_Module::client() ? MIDI_OSX_Module::client()->droppedEvents() : 0;
    if (dropped > 0)
        m_Dropped->setText(QStringLiteral("MIDI events dropped: %1").arg(dropped));
    m_Dropped->setVisible(dropped > 0);
}

bool MIDI_IO::DeviceList_Changed() const
{
    if (!MIDI_OSX_Module::client())
        return false;
    return MIDI_OSX_Module::NumberOfDestinations() != m_listedDestinations
           || MIDI_OSX_Module::NumberOfSources() != m_listedSources;
}
