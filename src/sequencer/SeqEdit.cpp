/*
 * Edits the sixteen step values of one gated sequencer track in a window of its own, with a
 * slider, a note button and a value box for each step, plus a piano, octave buttons and transpose
 * arrows. ShowMe loads the track from the gate model while GO_NOT is set, so nothing is sent back.
 * After that, every edit goes through ChangeStepVal, which moves the piano's key marks, repaints
 * the step's controls, sets the inverted slider without re-entering its handler and sends the
 * value. Cur_Pos is the step that piano and keyboard input write to, and Auto Increment advances
 * it after each such write. Gate_Module::SeqEdit_Win() is set while the window is open, and
 * existing() returns held() only while that flag is set.
 */
#include "sequencer/SeqEdit.h"

#include "controls/KeyboardKeys.h"
#include "controls/MenuBarApp.h"
#include "core/app/CaptionModule.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Gate_Module.h"
#include "core/app/KeyListSeq.h"
#include "controls/GrandPiano_Class.h"
#include "controls/SkinFonts.h"
#include "controls/UpDownArrows.h"
#include "core/model/SeqGateClass.h"
#include "sequencer/SeqCON.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <functional>

namespace {

// A drawn control of the window: it paints through the window and hands presses on.
class DrawnBox : public QWidget
{
public:
    DrawnBox(QWidget *parent, QRect bounds, std::function<void(QPainter &)> paint)
        : QWidget(parent), m_paint(std::move(paint))
    {
        setGeometry(bounds);
        setFocusPolicy(Qt::NoFocus);
    }
    std::function<void()> pressed;
    std::function<void()> released;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter g(this);
        m_paint(g);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        // A button with no callback set, or any button other than the left one, does nothing.
        if (pressed && event->button() == Qt::LeftButton)
            pressed();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (released && event->button() == Qt::LeftButton)
            released();
    }

private:
    std::function<void(QPainter &)> m_paint;
};

// The content area under the menu bar: the window's background picture with its texts.
class EditContent : public QWidget
{
public:
    EditContent(SeqEdit *owner) : QWidget(owner), m_owner(owner) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The background and texts are redrawn into BUFF on every paint and then copied onto the
        // content area.
        m_owner->PaintBUFF();
        QPainter g(this);
        g.drawImage(QPoint(0, 0), m_owner->BUFF);
    }

private:
    SeqEdit *m_owner;
};

} // namespace

SeqEdit::SeqEdit() : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                          | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
{
    // Closing destroys the window, and its destructor clears the open flag.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(QStringLiteral("Sequencer Edit"));
    setFocusPolicy(Qt::StrongFocus);
    // No menu bar of its own: the window carries the application's above its content area.
    QMenuBar *bar = MenuBarApp::instance().create(this);
    const int barHeight = bar->sizeHint().height();
    bar->setGeometry(0, 0, WindowWidth, barHeight);
    m_content = new EditContent(this);
    m_content->setGeometry(0, barHeight, WindowWidth, WindowHeight);
    // The window's fixed height is the content height plus the menu bar's own height.
    setFixedSize(WindowWidth, WindowHeight + barHeight);
    CreateControls();
    // The open event: the background picture, then the open flag.
    BUFF = QImage(WindowWidth, WindowHeight, QImage::Format_ARGB32_Premultiplied);
    BUFF.fill(QColor::fromRgb(Background));
    Gate_Module::SeqEdit_Win() = true;
}

SeqEdit::~SeqEdit()
{
    // The flag is cleared only when this object is the held instance, so destroying any other
    // window leaves it set.
    if (held() == this)
        Gate_Module::SeqEdit_Win() = false;
}

SeqEdit *SeqEdit::existing() { return Gate_Module::SeqEdit_Win() ? held() : nullptr; }

void SeqEdit::CreateControls()
{
    m_piano = new GrandPiano_Class(m_content);
    m_piano->setGeometry(57, 250, 754, 92);
    m_piano->Backcolor = QColor(0x29, 0x29, 0x29);
    m_piano->DragMe = false;
    m_piano->LastN = 0;
    m_piano->xqx = 0;
    connect(m_piano, &GrandPiano_Class::Key_ON, this, &SeqEdit::GrandP_Key_ON);
    // Key_OFF: a released key changes nothing.
    for (int i = 0; i < 2; ++i) {
        // The left octave button at x 33 lowers the transposition; the right one at 815 raises it.
        auto *button = new DrawnBox(m_content, QRect(i == 0 ? 33 : 815, 252, 20, 90),
                                    [this, i](QPainter &g) { paintOctaveButton(g, i, 20, 90); });
        button->pressed = [this, i] { ButO_MouseDown(i); };
        button->released = [this, i] { ButO_MouseUp(i); };
        m_butO[std::size_t(i)] = button;
    }
    for (int s = 0; s < 16; ++s) {
        auto *button = new DrawnBox(m_content, QRect(StepLefts[std::size_t(s)], 186, 40, 19),
                                    [this, s](QPainter &g) { paintStepButton(g, s, 40, 19); });
        button->pressed = [this, s] { ChangeStepNo(s); };
        m_butS[std::size_t(s)] = button;
    }
    m_kBar = new DrawnBox(m_content, QRect(33, 234, 802, 16), [this](QPainter &g) { paintOctaveBar(g, false); });
    m_nBar = new DrawnBox(m_content, QRect(33, 343, 802, 16), [this](QPainter &g) { paintOctaveBar(g, true); });
    for (int s = 0; s < 16; ++s)
        m_butN[std::size_t(s)] = new DrawnBox(m_content, QRect(StepLefts[std::size_t(s)], 206, 40, 19),
                                              [this, s](QPainter &g) { paintValueBox(g, s); });
    m_ok = new QPushButton(QStringLiteral("OK"), m_content);
    m_ok->setGeometry(755, 393, 80, 20);
    m_ok->setFont(SkinFonts::System(11));
    // Neither Return nor Escape presses it.
    m_ok->setAutoDefault(false);
    m_ok->setDefault(false);
    connect(m_ok, &QPushButton::clicked, this, &QWidget::close);
    m_transS = new UpDownArrows(m_content);
    m_transS->setGeometry(814, 115, 13, 23);
    connect(m_transS, &UpDownArrows::Up, this, &SeqEdit::TransS_Up);
    connect(m_transS, &UpDownArrows::Down, this, &SeqEdit::TransS_Down);
    m_transO = new UpDownArrows(m_content);
    m_transO->setGeometry(833, 115, 13, 23);
    connect(m_transO, &UpDownArrows::Up, this, &SeqEdit::TransO_Up);
    connect(m_transO, &UpDownArrows::Down, this, &SeqEdit::TransO_Down);
    m_ofsKey = new QComboBox(m_content);
    m_ofsKey->setGeometry(99, 368, 72, 20);
    m_ofsKey->addItems({QStringLiteral("-4 Oct"), QStringLiteral("-3 Oct"), QStringLiteral("-2 Oct"),
                        QStringLiteral("-1 Oct"), QStringLiteral("NONE"), QStringLiteral("+1 Oct"),
                        QStringLiteral("+2 Oct"), QStringLiteral("+3 Oct"), QStringLiteral("+4 Oct")});
    // KeyOffset -4 to +4 maps to items 0-8, with "NONE" at item 4 for offset 0.
    m_ofsKey->setCurrentIndex(int(KeyOffset + 4));
    connect(m_ofsKey, &QComboBox::currentIndexChanged, this, &SeqEdit::OfsKey_Change);
    m_label = new QLabel(QStringLiteral("Key offset:"), m_content);
    m_label->setGeometry(33, 369, 66, 20);
    m_label->setFont(SkinFonts::Font(QStringLiteral("Arial"), 11));
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, QColor(0xC0, 0xC0, 0xC0));
    m_label->setPalette(palette);
    m_label->setFocusPolicy(Qt::NoFocus);
    m_autoI = new QCheckBox(m_content);
    m_autoI->setGeometry(42, 398, 11, 11);
    m_autoI->setChecked(true);
    for (int s = 0; s < 16; ++s) {
        auto *slider = new QScrollBar(Qt::Vertical, m_content);
        slider->setGeometry(SliderLefts[std::size_t(s)], 21, 16, 153);
        // Sliders run inverted: position 0 at the top means step value 127, and position 127 means
        // 0.
        slider->setRange(0, 127);
        slider->setSingleStep(1);
        slider->setPageStep(10);
        slider->setTracking(true);
        slider->setFocusPolicy(Qt::StrongFocus);
        connect(slider, &QScrollBar::valueChanged, this, [this, s] { SlidS_ValueChanged(s); });
        m_slidS[std::size_t(s)] = slider;
    }
}

void SeqEdit::ShowMe(Layer layer, qint64 track)
{
    // GO_NOT keeps ChangeStepVal from sending each loaded value back to the gate model.
    GO_NOT = true;
    SeqN = track;
    L_ID = layer;
    for (qint64 s = 0; s < 16; ++s) {
        // Without a gate model, every step loads as 0.
        qint64 v = Declaration_Module::EVL_GATE() ? Declaration_Module::EVL_GATE()->get_StepValue(layer, track, s) : 0;
        // A damaged byte above 127 shows as the highest value rather than what was there before.
        ChangeStepVal(s, std::min<qint64>(v, 127));
    }
    // The current step resets to 0, and the old and new step buttons are both repainted.
    const qint64 previous = Cur_Pos;
    Cur_Pos = 0;
    ButS(int(previous))->update();
    ButS(0)->update();
    GO_NOT = false;
    bringToFront(this);
}

void SeqEdit::ChangeStepVal(qint64 step, qint64 value)
{
    // A value outside 0-127 or a step outside 0-15 is ignored without any change.
    if (value < 0 || value > 127 || step < 0 || step > 15)
        return;
    const qint64 old = StepVal[std::size_t(step)];
    // The piano key is value / 2 - 12 x transp; for example, value 100 with transp 2 marks key 26.
    // The old key is released before the new one is marked.
    m_piano->PaintKeyUP(old / 2 - 12 * transp, true);
    m_piano->PaintKeyDN(value / 2 - 12 * transp, true);
    StepVal[std::size_t(step)] = value;
    ButS(int(step))->update();
    ButN(int(step))->update();
    // Set from here, the slider does not run its handler: the current step stays.
    QScrollBar *slider = SlidS(int(step));
    // Blocking the slider's signals keeps SlidS_ValueChanged from running again and moving the
    // current step.
    const QSignalBlocker quiet(slider);
    slider->setValue(int(127 - value));
    // Steps are numbered across tracks, 16 to a track: track 2, step 5 is sent as 37.
    if (!GO_NOT && Declaration_Module::EVL_GATE())
        Declaration_Module::EVL_GATE()->Send_SeqStep(L_ID, 16 * SeqN + step, value);
}

void SeqEdit::ChangeStepNo(qint64 step)
{
    // Choosing the step that is already current does nothing.
    if (step > 15 || step < 0 || step == Cur_Pos)
        return;
    const qint64 previous = Cur_Pos;
    Cur_Pos = step;
    // repaint draws both buttons at once rather than waiting for the next event loop pass.
    ButS(int(previous))->repaint();
    ButS(int(step))->repaint();
}

void SeqEdit::ChangeTrans(qint64 delta)
{
    // transp stays within 0-5, and both octave bars are redrawn to show the new range.
    transp = std::clamp<qint64>(transp + delta, 0, 5);
    m_kBar->update();
    m_nBar->update();
}

void SeqEdit::IncrementSteps()
{
    // Auto Increment wraps from step 15 back to step 0.
    if (m_autoI->isChecked())
        ChangeStepNo(Cur_Pos == 15 ? 0 : Cur_Pos + 1);
}

void SeqEdit::ChangeByKey(qint64 note)
{
    // Worked example: note 30 with offset -1 gives 2 x 18 = 36. A result outside 0-127 is dropped
    // by ChangeStepVal, but the current step still advances.
    ChangeStepVal(Cur_Pos, 2 * (note + 12 * KeyOffset));
    IncrementSteps();
}

void SeqEdit::GrandP_Key_ON(qint64 key)
{
    // A key transposed above 127 is dropped and the current step stays where it is; for example,
    // key 70 with transp 5 gives 130.
    const qint64 note = key + 12 * transp;
    if (note > 127)
        return;
    ChangeStepVal(Cur_Pos, 2 * note);
    IncrementSteps();
}

void SeqEdit::SlidS_ValueChanged(int step)
{
    // Moving a slider first makes its step the current one.
    ChangeStepNo(step);
    ChangeStepVal(step, 127 - SlidS(step)->value());
}

void SeqEdit::ButO_MouseDown(int i)
{
    ButO_Down[std::size_t(i)] = true;
    ButO(i)->repaint();
    // Each press shifts the transposition by one octave; the release only redraws the button.
    ChangeTrans(i == 0 ? -1 : 1);
}

void SeqEdit::ButO_MouseUp(int i)
{
    ButO_Down[std::size_t(i)] = false;
    ButO(i)->repaint();
}

void SeqEdit::moveAll(qint64 amount)
{
    for (qint64 s = 0; s < 16; ++s)
        ChangeStepVal(s, StepVal[std::size_t(s)] + amount);
}

void SeqEdit::TransS_Up()
{
    // The +1 shift applies only when every step is 124 or less, so all steps stay within 0-125
    // afterwards.
    if (*std::max_element(StepVal.begin(), StepVal.begin() + 16) <= 124)
        moveAll(1);
}

void SeqEdit::TransS_Down()
{
    // The -1 shift applies only when every step is 1 or more, so no step falls below 0.
    if (*std::min_element(StepVal.begin(), StepVal.begin() + 16) >= 1)
        moveAll(-1);
}

void SeqEdit::TransO_Up()
{
    // The +12 shift needs every step at 112 or less, so the highest result is 124.
    if (*std::max_element(StepVal.begin(), StepVal.begin() + 16) <= 112)
        moveAll(12);
}

void SeqEdit::TransO_Down()
{
    // The -12 shift needs every step at 13 or more, so the lowest result is 1.
    if (*std::min_element(StepVal.begin(), StepVal.begin() + 16) >= 13)
        moveAll(-12);
}

// Items 0-8 map back to offsets -4 to +4.
void SeqEdit::OfsKey_Change() { KeyOffset = m_ofsKey->currentIndex() - 4; }

void SeqEdit::PaintBUFF()
{
    QPainter g(&BUFF);
    g.fillRect(BUFF.rect(), QColor::fromRgb(Background));
    g.setFont(SkinFonts::System(12));
    g.setPen(QColor(0xCC, 0x94, 0x1E));
    g.drawText(210, 380, QStringLiteral("To change Sequencer Step values select a step and press keys on your keyboard."));
    g.setPen(Qt::white);
    for (int s = 0; s < 16; ++s)
        g.drawText(SliderLefts[std::size_t(s)] + (s < 9 ? 7 : 4), 20, QString::number(s + 1) + QLatin1Char('.'));
    g.setFont(SkinFonts::System(10));
    g.drawText(813, 105, QStringLiteral("Xpose:"));
    g.drawText(m_autoI->x() + 18, m_autoI->y() + 8, QStringLiteral("Auto Increment"));
}

void SeqEdit::paintStepButton(QPainter &g, int step, int w, int h) const
{
    const bool current = step == Cur_Pos;
    // The current step swaps its light and dark edge colours and gets a darker fill, so it looks
    // pressed in.
    const QColor a = current ? QColor(0x0E, 0x4D, 0x91) : QColor(0x3D, 0x91, 0xED);
    const QColor b = current ? QColor(0x3D, 0x91, 0xED) : QColor(0x0E, 0x4D, 0x91);
    g.setPen(Qt::black);
    g.drawRect(0, 0, w - 2, h - 2);
    g.setPen(a);
    g.drawLine(1, 1, w - 2, 1);
    g.drawLine(1, 1, 1, h - 3);
    g.setPen(b);
    g.drawLine(w - 3, 1, w - 3, h - 3);
    g.drawLine(1, h - 3, w - 3, h - 3);
    g.fillRect(2, 2, w - 5, h - 5, current ? QColor(0x04, 0x1A, 0x31) : QColor(0x07, 0x27, 0x4B));
    const qint64 value = StepVal[std::size_t(step)];
    // The note name comes from KeyListSeq only for values 0-127; any other value leaves the button
    // without a caption.
    const QString caption = value >= 0 && value < 128 ? Declarations::KeyListSeq[std::size_t(value)] : QString();
    if (!caption.isEmpty()) {
        g.setFont(SkinFonts::System(11));
        g.setPen(current ? QColor(Qt::white) : QColor(0x04, 0xC8, 0xA6));
        g.drawText(current ? 10 : 9, current ? 14 : 13, caption);
    }
}

void SeqEdit::paintValueBox(QPainter &g, int step) const
{
    g.setFont(SkinFonts::System(10));
    g.setPen(Qt::white);
    g.drawText(10, 14, QString::number(StepVal[std::size_t(step)]));
}

void SeqEdit::paintOctaveButton(QPainter &g, int i, int w, int h) const
{
    const bool down = ButO_Down[std::size_t(i)];
    const QColor light(0x80, 0x80, 0x80);
    g.setPen(down ? QColor(Qt::black) : light);
    g.drawLine(0, 0, w, 0);
    g.drawLine(0, 0, 0, h);
    g.setPen(down ? light : QColor(Qt::black));
    g.drawLine(w - 1, 0, w - 1, h - 1);
    g.drawLine(0, h - 1, w, h - 1);
}

void SeqEdit::paintOctaveBar(QPainter &g, bool numbers) const
{
    g.setFont(SkinFonts::System(12));
    g.setPen(Qt::white);
    for (int i = 0; i < 7; ++i) {
        // The seven labels start at 12 x transp and go up an octave each: transp 2 gives 24, 36
        // and so on up to 96. The upper bar shows names and the lower bar shows numbers.
        const qint64 note = 12 * transp + 12 * i;
        g.drawText(20 + 125 * i, 10, numbers ? QString::number(note) : CaptionModule::KeyListCol(note));
    }
}

void SeqEdit::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    // Only the window background is painted here; the menu bar and content area cover the rest.
    g.fillRect(rect(), QColor::fromRgb(Background));
}

void SeqEdit::resizeEvent(QResizeEvent *event)
{
    // BUFF follows the content area's size, with at least 1 x 1 pixels.
    BUFF = QImage(std::max(1, m_content->width()), std::max(1, m_content->height()), QImage::Format_ARGB32_Premultiplied);
    BUFF.fill(QColor::fromRgb(Background));
    QWidget::resizeEvent(event);
}

void SeqEdit::closeEvent(QCloseEvent *event)
{
    // Closing clears the open flag at once, so existing() returns nullptr from then on.
    Gate_Module::SeqEdit_Win() = false;
    QWidget::closeEvent(event);
}

void SeqEdit::keyPressEvent(QKeyEvent *event)
{
    // Key presses go to KeyboardKeys and are accepted, so the parent never receives them.
    KeyboardKeys::keyDown(*event, true);
    event->accept();
}

void SeqEdit::keyReleaseEvent(QKeyEvent *event)
{
    KeyboardKeys::keyUp(*event);
    event->accept();
}
