/*
 * An on-screen keyboard window that plays MIDI notes and also lights keys for notes arriving from
 * elsewhere through showOutsideNote. Two per-key tables keep these apart. m_struck records the
 * note and channel each key sent, so its note off matches even after the octave or channel
 * changes. m_outsideKey records, per incoming note, which key it lit. Three labels open one shared
 * slider whose meaning Adj selects (1 channel, 2 velocity, 3 octave). Deactivating or hiding the
 * window ends every struck note and recentres the pitch wheel.
 */
#include "tools/VPiano.h"

#include "controls/KeyboardKeys.h"
#include "controls/WindowUtils.h"
#include "core/app/Additions_Module.h"
#include "core/app/CaptionModule.h"
#include "core/app/CommandDispatch.h"
#include "core/app/Key_Piano_Module.h"
#include "core/app/Key_Play_Module.h"
#include "controls/GrandPiano_Class.h"
#include "controls/ParameterP.h"
#include "controls/SkinFonts.h"
#include "core/midi/MidiCc.h"
#include "core/midi/MidiSenders.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QSlider>

#include <algorithm>

namespace {

// Channel and velocity may come unchecked from the settings file: keep the messages valid.
int channel() { return Key_Piano_Module::MIDI_CH() & MidiCc::ChannelMask; }

// For example, 200 becomes 127 and -5 becomes 0.
int velocityOf(qint64 v) { return int(std::clamp<qint64>(v, 0, 127)); }

} // namespace

VPiano::~VPiano()
{
    forget(this);
}

void VPiano::ShowPiano()
{
    // When the open flag is false, the window is fetched through instance(), then centred and
    // brought forward; otherwise openWindow handles it.
    if (!Key_Piano_Module::VPiano_Win()) {
        VPiano *w = instance();
        Declaration_Module::CenterWithSize(w);
        w->raise();
        w->activateWindow();
        return;
    }
    openWindow();
}

VPiano::VPiano()
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                           | Qt::WindowMinimizeButtonHint)
{
    // -1 marks an incoming note that lit no key.
    m_outsideKey.fill(-1);
    setWindowTitle(QStringLiteral("V-Piano"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    resize(Width, Height);
    setMinimumSize(200, Height);
    setMaximumSize(1480, Height);

    // This width is the designed one; ResizeMe later sets it to the window width minus 146.
    m_grandP = new GrandPiano_Class(this);
    m_grandP->setGeometry(70, 11, 810, 92);
    m_grandP->DragMe = true;
    m_grandP->Backcolor = QColor(0x29, 0x29, 0x29);
    connect(m_grandP, &GrandPiano_Class::Key_ON, this, &VPiano::GrandP_Key_ON);
    connect(m_grandP, &GrandPiano_Class::Key_OFF, this, &VPiano::GrandP_Key_OFF);

    m_modC11 = new ParameterP(this);
    m_modC11->setGeometry(39, 13, 19, 90);
    m_modC11->CntType = ParameterP::ModulationWheel;
    m_modC11->Min = 0;
    m_modC11->Max = 127;
    m_modC11->Open();
    connect(m_modC11, &ParameterP::ValueChanged, this, &VPiano::ModC11_ValueChanged);

    m_wheelC11 = new ParameterP(this);
    m_wheelC11->setGeometry(11, 13, 18, 90);
    m_wheelC11->CntType = ParameterP::PitchWheel;
    m_wheelC11->Min = 0;
    m_wheelC11->Max = 127;
    m_wheelC11->Open();
    connect(m_wheelC11, &ParameterP::ValueChanged, this, &VPiano::WheelC11_ValueChanged);
    connect(m_wheelC11, &ParameterP::MouseUp, this, &VPiano::WheelC11_MouseUp);

    // These labels read "Ch" until Event_Open and Event_Activate fill them. Their event filter
    // turns a click into Label_MouseUp.
    m_midiBox = valueLabel(40, 51, QStringLiteral("MIDI Channel"));
    m_labVol = valueLabel(64, 53, QStringLiteral("Piano Note Velocity"));
    m_labOct = valueLabel(85, 53, QString());

    // The slider stays hidden until a label is released, and hides again when the mouse leaves it.
    // Label_MouseUp sets its range for each use.
    m_slid = new QSlider(Qt::Vertical, this);
    m_slid->setGeometry(940, 30, 30, 82);
    m_slid->setRange(0, 100);
    m_slid->setValue(0);
    m_slid->setSingleStep(1);
    m_slid->setPageStep(20);
    m_slid->setTickPosition(QSlider::NoTicks);
    m_slid->setTracking(true);
    m_slid->setVisible(false);
    m_slid->installEventFilter(this);
    connect(m_slid, &QSlider::valueChanged, this, &VPiano::Slid_ValueChanged);

    m_stat = new QLabel(QStringLiteral("-"), this);
    m_stat->setGeometry(70, 106, 297, 12);
    m_stat->setFont(SkinFonts::Font(QStringLiteral("System"), 10));
    m_stat->setStyleSheet(QStringLiteral("color: #C0C0C0; background: transparent;"));

    // Runs last because it writes into m_labOct, which must already exist.
    Event_Open();
}

QLabel *VPiano::valueLabel(int top, int width, const QString &tip)
{
    auto *label = new QLabel(QStringLiteral("Ch"), this);
    label->setGeometry(892, top, width, 13);
    label->setFont(SkinFonts::Font(QStringLiteral("System"), 12));
    label->setStyleSheet(QStringLiteral("color: #A6A6FF; background: transparent;"));
    label->setToolTip(tip);
    label->installEventFilter(this);
    return label;
}

void VPiano::Event_Open()
{
    // Every key plays its index plus Transp, so 36 shows as "Oct + 3" and key 24 plays note 60.
    Transp = 36;
    m_labOct->setText(QStringLiteral(" Oct + ") + QString::number(Transp / 12));
    Key_Piano_Module::VPiano_Win() = true;
}

void VPiano::Event_Activate()
{
    m_labVol->setText(QStringLiteral("Vel.") + QString::number(Key_Piano_Module::MIDIVolume()));
    m_midiBox->setText(QStringLiteral("Chn. ") + QString::number(Key_Piano_Module::MIDI_CH() + 1));
    setFocus(Qt::ActiveWindowFocusReason);
}

void VPiano::NoteON(qint64 note)
{
    // Maps the incoming note back to a key. With Transp 36, note 60 lights key 24, while note 30
    // would be key -6 and is skipped.
    const qint64 key = note - Transp;
    if (note < 0 || note > 127 || key < 0 || key > 127)
        return;
    // Records the key so that NoteOFF clears this key even if the octave has changed since.
    m_outsideKey[size_t(note)] = key;
    m_grandP->PaintKeyDN(key, true);
}

void VPiano::NoteOFF(qint64 note)
{
    if (note < 0 || note > 127)
        return;
    // The key this note lit, also when the octave changed since.
    const qint64 key = std::exchange(m_outsideKey[size_t(note)], -1);
    // A key the mouse holds stays down until the mouse lets go of it.
    if (key >= 0 && m_struck[size_t(key)].note < 0)
        m_grandP->PaintKeyUP(key, true);
}

void VPiano::showOutsideNote(qint64 note, bool on)
{
    if (VPiano *window = existing()) {
        if (on)
            window->NoteON(note);
        else
            window->NoteOFF(note);
    }
}

void VPiano::FirePiano(qint64 note, qint64 velocity)
{
    // Only a note above 127 is refused here; the velocity is clamped to 0 to 127.
    if (note <= 127)
        MIDI_Module::Send_CC(MidiCc::NoteOn + channel(), int(note), velocityOf(velocity));
}

void VPiano::GrandP_Key_ON(qint64 key)
{
    // With Transp 36, key 100 would play 136, so nothing sounds.
    const qint64 note = key + Transp;
    if (key < 0 || key > 127 || note > 127)
        return;
    // A drag back onto a key still sounding does not strike it again.
    if (m_struck[size_t(key)].note >= 0)
        return;
    FirePiano(note, Key_Piano_Module::MIDIVolume());
    // Stores the note and channel at the moment of the strike, which the note off reuses.
    m_struck[size_t(key)] = {int(note), channel()};
    m_stat->setText(QStringLiteral("Play Chn: ") + QString::number(Key_Piano_Module::MIDI_CH() + 1) + QStringLiteral(" Key: ")
                    + CaptionModule::KeyListCol(note) + QStringLiteral(" Vel: ") + QString::number(Key_Piano_Module::MIDIVolume()));
}

void VPiano::GrandP_Key_OFF(qint64 key)
{
    if (key < 0 || key > 127)
        return;
    // Only a key this piano struck gets a note off, the one it struck: keys lit by outside
    // notes get none.
    const Struck was = std::exchange(m_struck[size_t(key)], Struck());
    if (was.note >= 0)
        MIDI_Module::Send_CC(MidiCc::NoteOff + was.channel, was.note, 0);
}

qint64 VPiano::soundingNote(qint64 key) const
{
    // Gives -1 for a key out of range or not sounding.
    return key >= 0 && key <= 127 ? m_struck[size_t(key)].note : -1;
}

void VPiano::EndNotes()
{
    // Only keys this piano struck get a note off, on their recorded channel. Keys lit by outside
    // notes are left as they are.
    for (qint64 key = 0; key < 128; ++key) {
        const Struck was = std::exchange(m_struck[size_t(key)], Struck());
        if (was.note < 0)
            continue;
        MIDI_Module::Send_CC(MidiCc::NoteOff + was.channel, was.note, 0);
        m_grandP->PaintKeyUP(key, true);
    }
    // The wheel is reset only when it is off centre, so no extra pitch-bend message goes out.
    if (m_wheelC11->Value != ParameterP::PitchCentre) {
        m_wheelC11->SetValue(ParameterP::PitchCentre);
        MIDI_Module::Send_CC(MidiCc::PitchBend + channel(), 0, ParameterP::PitchCentre);
    }
}

void VPiano::ModC11_ValueChanged()
{
    m_stat->setText(QStringLiteral("Modul: ") + QString::number(m_modC11->Value));
    MIDI_Module::Send_CC(MidiCc::ControlChange + channel(), MidiCc::Modulation, int(m_modC11->Value));
}

void VPiano::WheelC11_ValueChanged()
{
    m_stat->setText(QStringLiteral("Pitch: ") + QString::number(m_wheelC11->Value));
    MIDI_Module::Send_CC(MidiCc::PitchBend + channel(), 0, int(m_wheelC11->Value));
}

void VPiano::WheelC11_MouseUp()
{
    // Releasing the pitch wheel springs it back to centre and sends that position.
    m_wheelC11->SetValue(ParameterP::PitchCentre);
    MIDI_Module::Send_CC(MidiCc::PitchBend + channel(), 0, ParameterP::PitchCentre);
}

void VPiano::Label_MouseUp(qint64 mode)
{
    // Adj is 0 while the range and value change, because those calls can emit valueChanged, and
    // Slid_ValueChanged would otherwise apply the value to the previous mode. Only moves made
    // after Adj is set here take effect.
    Adj = 0;
    m_slid->setMinimum(0);
    switch (mode) {
    case 1:
        m_slid->setMaximum(15);
        m_slid->setValue(Key_Piano_Module::MIDI_CH());
        break;
    case 2:
        m_slid->setMaximum(127);
        m_slid->setValue(int(std::clamp<qint64>(Key_Piano_Module::MIDIVolume(), 0, 127)));
        break;
    default:
        // The octave range 0 to 6 allows Transp from 0 to 72 in steps of 12.
        m_slid->setMaximum(6);
        m_slid->setValue(int(Transp / 12));
        break;
    }
    Adj = mode;
    m_slid->setVisible(true);
}

void VPiano::Slid_ValueChanged(int value)
{
    switch (Adj) {
    case 1:
        // The slider's 0 to 15 is the channel as sent; the label shows it plus 1.
        Key_Piano_Module::MIDI_CH() = value;
        m_midiBox->setText(QStringLiteral("Chn. ") + QString::number(Key_Piano_Module::MIDI_CH() + 1));
        break;
    case 2:
        Key_Piano_Module::MIDIVolume() = value;
        m_labVol->setText(QStringLiteral("Vel.") + QString::number(Key_Piano_Module::MIDIVolume()));
        break;
    case 3:
        Transp = qint64(value) * 12;
        m_labOct->setText(QStringLiteral(" Oct + ") + QString::number(Transp / 12));
        break;
    default:
        break;
    }
}

void VPiano::Slid_MouseExit()
{
    m_slid->setVisible(false);
    // Gives focus back to the window so that keys reach keyPressEvent again.
    setFocus(Qt::OtherFocusReason);
}

void VPiano::ResizeMe()
{
    // Example: a window 1000 wide gives a keyboard 854 wide, labels at x 930 and the slider at
    // 978.
    m_grandP->resize(width() - 146, m_grandP->height());
    const int x = m_grandP->x() + m_grandP->width() + 6;
    m_midiBox->move(x, m_midiBox->y());
    m_labOct->move(x, m_labOct->y());
    m_labVol->move(x, m_labVol->y());
    m_slid->move(x + 48, m_slid->y());
}

bool VPiano::event(QEvent *event)
{
    // Activation refreshes the labels from the shared settings. Deactivation ends the struck
    // notes, since the window may not see the mouse release that would stop them.
    if (event->type() == QEvent::WindowActivate)
        Event_Activate();
    else if (event->type() == QEvent::WindowDeactivate)
        EndNotes();
    return QWidget::event(event);
}

bool VPiano::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_slid && event->type() == QEvent::Leave) {
        Slid_MouseExit();
        // Returning false lets the slider handle its own Leave as usual.
        return false;
    }
    // Picks the slider mode from which label the event came from; any other watched object gives 0
    // and is passed on.
    const qint64 mode = watched == m_midiBox ? 1 : watched == m_labVol ? 2 : watched == m_labOct ? 3 : 0;
    if (mode != 0) {
        // The press is taken so that its release reaches the label.
        if (event->type() == QEvent::MouseButtonPress)
            return true;
        if (event->type() == QEvent::MouseButtonRelease) {
            Label_MouseUp(mode);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void VPiano::closeEvent(QCloseEvent *event)
{
    if (Additions_Module::QUITED()) {
        event->accept();
        return;
    }
    // Only hides the window; hideEvent then ends the sounding notes.
    hide();
    event->ignore();
}

void VPiano::hideEvent(QHideEvent *event)
{
    EndNotes();
    QWidget::hideEvent(event);
}

void VPiano::keyPressEvent(QKeyEvent *event)
{
    KeyboardKeys::keyDown(*event, true);
    event->accept();
}

void VPiano::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.fillRect(rect(), QColor(0x29, 0x29, 0x29));
}

void VPiano::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The controls keep their laid-out places until the window is first resized.
    if (!m_resized && size() == QSize(Width, Height))
        return;
    // From the first real resize on, m_resized stays true, so every later resize lays the controls
    // out again.
    m_resized = true;
    ResizeMe();
}
