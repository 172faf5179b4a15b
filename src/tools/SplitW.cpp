/*
 * Implements the split-point strip: a piano roll with a label to its right naming the key under
 * the pointer, one strip at a time. A key press calls Set_Silence and sends the pressed key,
 * capped at 120, as a parameter change. Each release is stored in mValue, and a release on the
 * same key as the previous one closes the strip. Closing sets m_closed and clears the global
 * Win_split flag, which closeStrip checks. Because the strip deletes itself on close, instance()
 * makes a new one rather than reuse a closed one.
 */
#include "tools/SplitW.h"

#include "controls/KeyboardKeys.h"
#include "core/app/Additions_Module.h"
#include "controls/WindowUtils.h"
#include "core/app/CommandDispatch.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Key_Piano_Module.h"
#include "controls/GrandPiano_Roll.h"
#include "controls/SkinFonts.h"
#include "core/model/ModuleNew.h"
#include "core/model/ProgramLayout.h"
#include "core/model/Ver_2_Module_ValueTexts.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace {

// The split point's place in the program layout and its menu and NRPN numbers, in the form
// SendParamChange takes them. SplitPointTop is the highest key sent.
constexpr qint64 SplitPointIndex = ProgramLayout::SplitPoint;
constexpr qint64 SplitPointMenu = 12;
constexpr qint64 SplitPointNrpn = 171;
constexpr qint64 SplitPointTop = 120;

} // namespace

SplitW *SplitW::instance()
{
    // A closed strip waits for its deletion: the next use gets a fresh one.
    if (!existing() || existing()->m_closed)
        adopt(new SplitW);
    return existing();
}

void SplitW::showAt(qint64 left, qint64 top)
{
    SplitW *w = instance();
    w->move(int(left), int(top));
    bringToFront(w);
}

void SplitW::install(std::function<void()> &closeSplitWindow)
{
    // The lambda captures nothing and looks up the strip when it runs, so the slot stays valid as
    // strips come and go.
    closeSplitWindow = [] { closeStrip(); };
}

void SplitW::closeStrip()
{
    SplitW *strip = existing();
    // Win_split and m_closed together keep a strip that is already closing from getting a second
    // close.
    if (Declaration_Module::Win_split() && strip && !strip->m_closed)
        strip->close();
}

SplitW::SplitW() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Split Point"));
    setFixedSize(Width, Height);
    setFocusPolicy(Qt::StrongFocus);

    m_piano = new GrandPiano_Roll(this);
    m_piano->setGeometry(0, 0, PianoWidth, Height);
    connect(m_piano, &GrandPiano_Roll::KeyON, this, &SplitW::Piano_C_KeyON);
    connect(m_piano, &GrandPiano_Roll::KeyOFF, this, &SplitW::Piano_C_KeyOFF);
    connect(m_piano, &GrandPiano_Roll::ShowKey, this, &SplitW::Piano_C_ShowKey);

    m_stat = new QLabel(QStringLiteral("C#12"), this);
    m_stat->setGeometry(PianoWidth, 0, 40, Height);
    m_stat->setFont(SkinFonts::Font(QStringLiteral("System"), 12, true));
    m_stat->setAlignment(Qt::AlignCenter);
    m_stat->setStyleSheet(QStringLiteral("color: #C0C0C0; background: transparent;"));
    m_stat->setTextInteractionFlags(Qt::NoTextInteraction);

    // Set here and cleared in closeEvent; closeStrip and Piano_C_KeyOFF act only while it is set.
    Declaration_Module::Win_split() = true;
}

void SplitW::Piano_C_KeyON(qint64 key)
{
    Key_Piano_Module::Set_Silence();
    // Keys above the top are capped: a press on key 127 sends 120.
    ModuleNew::SendParamChange(1, SplitPointIndex, SplitPointMenu, SplitPointNrpn, std::min(key, SplitPointTop), true);
}

void SplitW::Piano_C_KeyOFF(qint64 key)
{
    // Releases on 60 then 60 close the strip, while 60 then 62 leave it open with mValue 62.
    // Because mValue starts at 0, a first release on key 0 closes at once.
    if (key == mValue && Declaration_Module::Win_split())
        close();
    mValue = key;
}

void SplitW::Piano_C_ShowKey(qint64 key) { m_stat->setText(Ver_2_Module::ValDes_SplitPoint(key)); }

bool SplitW::event(QEvent *event)
{
    // Taking focus on activation lets key presses reach keyPressEvent.
    if (event->type() == QEvent::WindowActivate)
        setFocus(Qt::ActiveWindowFocusReason);
    return QWidget::event(event);
}

void SplitW::closeEvent(QCloseEvent *event)
{
    // Set before the base handler runs, so instance() and closeStrip treat the strip as gone while
    // its deletion is pending.
    m_closed = true;
    Declaration_Module::Win_split() = false;
    QWidget::closeEvent(event);
}

void SplitW::keyPressEvent(QKeyEvent *event)
{
    KeyboardKeys::keyDown(*event, true);
    event->accept();
}

// Presses that reach the strip itself are consumed rather than passed on.
void SplitW::mousePressEvent(QMouseEvent *event) { event->accept(); }

void SplitW::paintEvent(QPaintEvent *)
{
    // Only the grey band behind the label is filled, and only outside dark appearance.
    if (Additions_Module::isDarkAppearance())
        return;
    QPainter g(this);
    g.fillRect(QRect(PianoWidth, 0, m_stat->width(), height()), QColor(0x52, 0x52, 0x52));
}
