/*
 * Implements the poly "Sequencer Functions" dialog, which is window-modal over the poly sequencer
 * window. The six track checks toggle the shared Track_E flags in EVL_SEQ. The two bars set
 * SeqFunStart and SeqFunEnd through the Fun_set_Range setters, and SetFunRange then shows back
 * whatever the setters kept. A function or riff click runs through applyToTicked, which stores one
 * undo step, changes each ticked track and sends one edit. When no track is ticked, Warning shows
 * a message for WarningTime. The poly surface is redrawn after changes and loses its step
 * highlight when the dialog closes or deactivates.
 */
#include "sequencer/SeqPFun.h"

#include "controls/KeyboardKeys.h"
#include "controls/WindowUtils.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Declaration_Module_Sequencers.h"
#include "controls/HorScrollClass.h"
#include "controls/LedCheckBox.h"
#include "controls/QlbBut.h"
#include "controls/Sequen_Module_Background.h"
#include "controls/SimpleLabel.h"
#include "controls/SkinFonts.h"
#include "core/model/V2_program.h"
#include "core/model/newUpdateModule.h"
#include "sequencer/PolySeq_Functions_Module.h"
#include "sequencer/SeqEditCon.h"
#include "sequencer/SeqFunSheets.h"
#include "sequencer/SeqPolyClass.h"
#include "sequencer/SequencerWindow.h"
#include "sequencer/SqS_Surface_Control.h"
#include "sequencer/seqPOLY.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>

namespace {

const QString WarningText = QStringLiteral("No track selected. Select tracks 1 - 6.");
// The last step index of a range bar, 0-based.
constexpr qint64 LastStep = 63;

// Translucent, so the painted background shows behind the text.
QLabel *makeLabel(QWidget *parent, const QString &text, QRect bounds)
{
    QLabel *label = SeqFunSheets::label(parent, text, bounds, 12, false, Qt::AlignLeft);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

// One column without heading or scroll bars, the rows on a dark ground with dotted lines
// between them: white text, black on the selected row. Around the rows the window shows through.
QListWidget *polyMakeList(QWidget *parent, QRect bounds, const QStringList &rows)
{
    // Tab focus only, so a mouse click does not move keyboard focus into the list. Each row's size
    // hint sets the row height to RowHeight and its width to the list's inner width.
    QListWidget *list = SeqFunSheets::sheet(parent, bounds);
    list->setFocusPolicy(Qt::TabFocus);
    list->setAttribute(Qt::WA_MacShowFocusRect, false);
    list->viewport()->setAutoFillBackground(false);
    list->setStyleSheet(QStringLiteral("QListWidget { background: transparent; border: 1px solid #808080; outline: 0; }"
                                       "QListWidget::item { background: #3D3D3D; color: #FFFFFF;"
                                       " border-bottom: 1px dotted #808080; }"
                                       "QListWidget::item:selected { color: #000000; background: #B0C8E8; }"));
    for (const QString &row : rows) {
        auto *item = new QListWidgetItem(row, list);
        item->setSizeHint(QSize(bounds.width() - 2, SeqPFun::RowHeight));
    }
    return list;
}

SimpleLabel *makeCaption(QWidget *parent, QRect bounds, bool transparent)
{
    auto *label = new SimpleLabel(parent);
    label->setGeometry(bounds);
    label->InitializeMe(QString(), QStringLiteral("System"), 12, true, 0, QColor(0, 0, 0), QColor(0xF3, 0xF3, 0xF3),
                        transparent);
    return label;
}

// A horizontal bar over steps 0–LastStep, starting at 0. ActivateMe lowers the maximum to the
// sequence's length.
HorScrollClass *makeRangeBar(QWidget *parent, QRect bounds)
{
    auto *bar = new HorScrollClass(parent);
    bar->setGeometry(bounds);
    bar->Orient = 1;
    bar->Max = LastStep;
    bar->LargeChange = 2;
    bar->Value = 0;
    return bar;
}

// Returns nullptr unless the poly window is open and has a panel, so callers skip the surface
// then.
SqS_Surface_Control *polySurface()
{
    seqPOLY *w = seqPOLY::existing();
    return w && w->SeqPE() ? w->SeqPE()->SqS_Surf() : nullptr;
}

} // namespace

// Window-modal, so the parent poly window takes no input while this dialog is open. With a parent,
// the dialog is centred on it.
SeqPFun::SeqPFun(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Sequencer Functions"));
    setWindowModality(Qt::WindowModal);
    setFixedSize(WindowWidth, WindowHeight);
    CreateControls();
    if (parent)
        move(parent->geometry().center() - QPoint(WindowWidth / 2, WindowHeight / 2));
    Declaration_Module::sequencers().SeqPFun_Win = true;
}

SeqPFun::~SeqPFun()
{
    if (held() == this)
        Declaration_Module::sequencers().SeqPFun_Win = false;
}

// The new dialog is parented to the poly window when that window is open.
SeqPFun *SeqPFun::instance()
{
    // A closed window may still wait for its deletion: a new one is made all the same.
    if (!held() || !Declaration_Module::sequencers().SeqPFun_Win) {
        adopt(new SeqPFun(seqPOLY::existing()));
        held()->show();
    }
    return held();
}

SeqPFun *SeqPFun::existing() { return Declaration_Module::sequencers().SeqPFun_Win ? held() : nullptr; }

void SeqPFun::showFor(Layer layer)
{
    SeqPFun *w = instance();
    w->ShowMe(layer);
    w->raise();
    w->activateWindow();
}

void SeqPFun::CreateControls()
{
    m_list2 = polyMakeList(this, QRect(502, 20, 119, 200),
                       {QStringLiteral("Reset Track"), QStringLiteral("Transpose Up"), QStringLiteral("Transpose Dn"),
                        QStringLiteral("Transpose Oct. Up"), QStringLiteral("Transpose Oct. Dn"),
                        QStringLiteral("Randomize"), QStringLiteral("Shift Left"), QStringLiteral("Shift Right"),
                        QStringLiteral("Cycle Left"), QStringLiteral("Cycle Right")});
    connect(m_list2, &QListWidget::itemPressed, this, [this](QListWidgetItem *item) { List2_CellClick(m_list2->row(item)); });
    m_static1 = makeLabel(this, QStringLiteral("Functions"), QRect(502, 0, 100, 20));
    // The row texts are handed to PolySeq_Functions_Module::MakeChord, and the function list is
    // dispatched by its row text. Renaming a row changes what it does.
    m_list11 = polyMakeList(this, QRect(382, 20, 108, 200),
                        {QStringLiteral("Basic"), QStringLiteral("Major"), QStringLiteral("Minor"),
                         QStringLiteral("Major(2)"), QStringLiteral("Minor(2)"), QStringLiteral("Major 7"),
                         QStringLiteral("Minor 7"), QStringLiteral("Major 7 (2)"), QStringLiteral("Minor 7 (2)"),
                         QStringLiteral("Roll Up"), QStringLiteral("Roll Down")});
    connect(m_list11, &QListWidget::itemPressed, this, [this](QListWidgetItem *item) { List11_CellClick(m_list11->row(item)); });
    m_chords1 = makeLabel(this, QStringLiteral("Riffs:"), QRect(382, 0, 100, 20));
    setTabOrder(m_list2, m_list11);

    for (int i = 0; i < 6; ++i) {
        auto *check = new GF_CheckClass(this);
        check->setGeometry(27, 40 + 30 * i, 79, 13);
        check->Caption = QString();
        check->fcolor = QColor(0xFF, 0xFF, 0xFF);
        check->tSize = 11;
        check->Value = false;
        // The stored flag decides what the check shows, when it opens and after each click.
        connect(check, &LedCheckBox::OpenMe, this, [this, i] {
            if (Declaration_Module::EVL_SEQ)
                TrE(i)->SetValue(Declaration_Module::EVL_SEQ->Track_E[std::size_t(i)]);
        });
        connect(check, &LedCheckBox::Clicked, this, [this, i] { TrE_Clicked(i); });
        m_trE[std::size_t(i)] = check;
    }

    m_ok = new QlbBut(this);
    m_ok->setGeometry(529, 315, 64, 18);
    // The button gets its caption when it opens. A change of the button closes the dialog.
    connect(m_ok, &QlbBut::OpenMe, this, [this] {
        m_ok->SetMe(QString(), QlbBut::NoCommand, 202);
        m_ok->SetCaption(QStringLiteral("OK"));
    });
    connect(m_ok, &QlbBut::Changed, this, &QWidget::close);

    m_scrStart = makeRangeBar(this, QRect(27, 242, 536, 15));
    connect(m_scrStart, &HorScrollClass::Changed, this, &SeqPFun::ScrStart_Changed);
    m_scrEnd = makeRangeBar(this, QRect(27, 279, 536, 15));
    connect(m_scrEnd, &HorScrollClass::Changed, this, &SeqPFun::ScrEnd_Changed);
    m_startCap = makeCaption(this, QRect(575, 240, 46, 16), false);
    m_endCap = makeCaption(this, QRect(575, 277, 46, 16), false);

    // Single shot, so each warning hides once unless Warning restarts it.
    m_timer1.setSingleShot(true);
    m_timer1.setInterval(WarningTime);
    connect(&m_timer1, &QTimer::timeout, this, &SeqPFun::Timer1_Action);

    // The status caption starts hidden above the top edge. Warning moves it into view.
    m_stat = makeCaption(this, QRect(27, -51, 328, 16), true);
    m_stat->setVisible(false);
}

void SeqPFun::ShowMe(Layer layer)
{
    Layer_ID = layer;
    ActivateMe();
}

// Resets the range to the whole sequence of the layer's first track. Example: with length 15 the
// end bar runs 0–15 and the start bar 0–14, and the range asked for is 0–15.
void SeqPFun::ActivateMe()
{
    SeqPolyClass *seq = Declaration_Module::EVL_SEQ.get();
    if (!seq)
        return;
    const qint64 last = seq->SequencerLen(Layer_ID, 0);
    // A sequence without a step keeps both bars (and the range) on step 1.
    m_scrEnd->SetMax(qMax<qint64>(last, 0));
    m_scrStart->SetMax(qMax<qint64>(last - 1, 0));
    seq->Fun_set_Range_L(Layer_ID, 0);
    seq->Fun_set_Range_R(Layer_ID, last);
    SetFunRange();
}

// The captions are 1-based, so SeqFunEnd 15 shows "16". The bars are set from what the setters
// kept, not from what was asked.
void SeqPFun::SetFunRange()
{
    SeqPolyClass *seq = Declaration_Module::EVL_SEQ.get();
    if (!seq)
        return;
    m_startCap->Caption(QString::number(seq->SeqFunStart + 1));
    m_endCap->Caption(QString::number(seq->SeqFunEnd + 1));
    m_scrEnd->SetValue(seq->SeqFunEnd);
    m_scrStart->SetValue(seq->SeqFunStart);
}

// With no ticked track, this returns false before the undo step, so nothing is recorded or sent.
// Otherwise each ticked track changes in index order, and one Send_Edit follows them all.
template <typename PerTrack>
bool SeqPFun::applyToTicked(const QString &caption, PerTrack perTrack)
{
    SeqPolyClass &seq = *Declaration_Module::EVL_SEQ;
    bool any = false;
    for (int t = 0; t < 6; ++t)
        any = any || seq.Track_E[std::size_t(t)];
    if (!any)
        return false;
    // The undo step keeps the program as it was before the first track changes.
    newUpdateModule::UNDO_PARAM().Add_Data(caption);
    for (int t = 0; t < 6; ++t) {
        if (seq.Track_E[std::size_t(t)])
            perTrack(seq, qint64(t));
    }
    Declaration_Module::EVL_EDIT().Send_Edit(QString());
    return true;
}

void SeqPFun::ApplyFunction(const QString &name)
{
    SeqPolyClass *seq = Declaration_Module::EVL_SEQ.get();
    if (!seq)
        return;
    const Layer layer = Layer_ID;
    const bool right = name == QLatin1String("Shift Right") || name == QLatin1String("Cycle Right");
    // A right shift or cycle with the start on the last step returns without a change or a
    // warning.
    if (right && seq->SeqFunStart == LastStep)
        return;
    bool done = false;
    if (name == QLatin1String("Reset Track")) {
        done = applyToTicked(name, [layer](SeqPolyClass &s, qint64 t) { s.PS_ApplyResetTrack(layer, t); });
    } else if (name.startsWith(QLatin1String("Transpose "))) {
        const qint64 by = name == QLatin1String("Transpose Up")        ? 1
                          : name == QLatin1String("Transpose Dn")      ? -1
                          : name == QLatin1String("Transpose Oct. Up") ? 12
                                                                       : -12;
        done = applyToTicked(name, [layer, by](SeqPolyClass &s, qint64 t) { s.PS_ApplyTranspose(layer, t, by); });
    } else if (name == QLatin1String("Randomize")) {
        // Each track draws its own offsets.
        done = applyToTicked(name, [layer](SeqPolyClass &s, qint64 t) {
            // The offsets are drawn from the range's span, SeqFunEnd − SeqFunStart, and 12.
            s.PS_ApplySteps(layer, t, PolySeq_Functions_Module::RandomizeSteps(s.SeqFunEnd - s.SeqFunStart, 12));
        });
    } else if (name == QLatin1String("Shift Left") || name == QLatin1String("Shift Right")) {
        const bool left = name == QLatin1String("Shift Left");
        done = applyToTicked(name, [layer, left](SeqPolyClass &s, qint64 t) {
            if (left)
                s.PS_ApplyShift_Left(layer, t);
            else
                s.PS_ApplyShift_Right(layer, t);
        });
        if (done) {
            // The range follows the notes; the setters keep it inside the sequence.
            const qint64 by = left ? -1 : 1;
            const qint64 s0 = seq->SeqFunStart;
            const qint64 e0 = seq->SeqFunEnd;
            seq->Fun_set_Range_L(layer, s0 + by);
            seq->Fun_set_Range_R(layer, e0 + by);
            SetFunRange();
        }
    } else if (name == QLatin1String("Cycle Left")) {
        done = applyToTicked(name, [layer](SeqPolyClass &s, qint64 t) { s.PS_ApplyCycle_Left(layer, t); });
    } else if (name == QLatin1String("Cycle Right")) {
        done = applyToTicked(name, [layer](SeqPolyClass &s, qint64 t) { s.PS_ApplyCycle_Right(layer, t); });
    } else {
        // An unknown name also returns without a warning.
        return;
    }
    Warning(done);
}

// Warns only when nothing was done. The caption moves onto the dialog at y 310 until Timer1_Action
// moves it off again.
void SeqPFun::Warning(bool done)
{
    if (done)
        return;
    m_stat->setVisible(true);
    m_stat->Caption(WarningText);
    m_timer1.start(); // a second warning starts the time again
    m_stat->move(m_stat->x(), 310);
}

void SeqPFun::Timer1_Action()
{
    m_stat->setVisible(false);
    m_stat->Caption(QString());
    m_stat->move(m_stat->x(), -20);
}

void SeqPFun::List2_CellClick(int row)
{
    m_list2->clearSelection();
    m_list2->setCurrentRow(-1);
    if (row >= 0 && row < m_list2->count())
        ApplyFunction(m_list2->item(row)->text());
    // The surface is redrawn even when no track was ticked.
    redrawSurface();
}

void SeqPFun::List11_CellClick(int row)
{
    // Only the function list is cleared here, and the riff list keeps its selection.
    m_list2->clearSelection();
    m_list2->setCurrentRow(-1);
    if (row < 0 || row >= m_list11->count() || !Declaration_Module::EVL_SEQ)
        return;
    const StepPattern pattern = PolySeq_Functions_Module::MakeChord(m_list11->item(row)->text());
    const Layer layer = Layer_ID;
    const bool done = applyToTicked(QStringLiteral("riffs"), [layer, &pattern](SeqPolyClass &s, qint64 t) {
        s.PS_ApplyRiffSeqence(layer, t, pattern);
    });
    if (done)
        redrawSurface();
    Warning(done);
}

void SeqPFun::TrE_Clicked(int index)
{
    if (!Declaration_Module::EVL_SEQ || index < 0 || index > 5)
        return;
    // The flag is shared through EVL_SEQ and stays as set after the dialog closes.
    bool &flag = Declaration_Module::EVL_SEQ->Track_E[std::size_t(index)];
    flag = !flag;
    TrE(index)->SetValue(flag);
}

void SeqPFun::ScrStart_Changed()
{
    if (!Declaration_Module::EVL_SEQ)
        return;
    // The setter may adjust the value it is given. SetFunRange then moves both bars to the stored
    // range.
    Declaration_Module::EVL_SEQ->Fun_set_Range_L(Layer_ID, m_scrStart->Value);
    SetFunRange();
}

void SeqPFun::ScrEnd_Changed()
{
    SeqPolyClass *seq = Declaration_Module::EVL_SEQ.get();
    if (!seq)
        return;
    // A bar longer than the sequence (its length changed meanwhile) sets nothing.
    if (m_scrEnd->Value > seq->SequencerLen(Layer_ID, 0))
        return;
    seq->Fun_set_Range_R(Layer_ID, m_scrEnd->Value);
    SetFunRange();
}

// Only drops the surface's highlight flag, and the surface is not redrawn here.
void SeqPFun::clearHighlight()
{
    if (SqS_Surface_Control *surface = polySurface())
        surface->HasStepsSelected = false;
}

void SeqPFun::redrawSurface()
{
    if (SqS_Surface_Control *surface = polySurface())
        surface->D_R_A_W();
}

// Losing activation drops the surface highlight and tells KeyboardKeys the keyboard is lost.
bool SeqPFun::event(QEvent *event)
{
    if (event->type() == QEvent::WindowDeactivate) {
        clearHighlight();
        KeyboardKeys::keyboardLost();
    }
    return QWidget::event(event);
}

void SeqPFun::closeEvent(QCloseEvent *event)
{
    clearHighlight();
    Declaration_Module::sequencers().SeqPFun_Win = false;
    QWidget::closeEvent(event);
}

void SeqPFun::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    // The skin background is painted only in the light appearance. The labels below are always
    // drawn white.
    if (!Additions_Module::isDarkAppearance())
        Sequen_Module::MakeBackGround(g, width(), height());
    g.setPen(QColor(0xFF, 0xFF, 0xFF));
    g.setFont(SkinFonts::Font(QStringLiteral("Helvetical"), 11, true));
    g.drawText(10, 20, QStringLiteral("Include Tracks:"));
    g.setFont(SkinFonts::Font(QStringLiteral("Helvetical"), 11));
    // Each track label is drawn 30 pixels to the right of its check.
    for (int i = 0; i < 6; ++i) {
        const QRect check = TrE(i)->geometry();
        g.drawText(check.left() + 30, check.top() + 10, QStringLiteral("Track: ") + QString::number(i + 1));
    }
    g.drawText(m_scrStart->x(), m_scrStart->y() - 8, QStringLiteral("From Step: "));
    g.drawText(m_scrStart->x(), m_scrEnd->y() - 8, QStringLiteral("To Step: "));
}

void SeqPFun::keyPressEvent(QKeyEvent *event)
{
    // Every key is taken here, used or not.
    KeyboardKeys::keyDown(*event, true);
    event->accept();
}

void SeqPFun::keyReleaseEvent(QKeyEvent *event)
{
    KeyboardKeys::keyUp(*event);
    event->accept();
}
