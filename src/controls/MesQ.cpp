#include "controls/MesQ.h"

#include "controls/SharedControls.h"

#include "core/app/Declaration_Module.h"
#include "controls/SkinFonts.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

QFont pixelFont(int pixels)
{
    return SkinFonts::Font(QStringLiteral("System"), pixels);
}

// Room left for the window's title bar and frame when the box grows to the screen's height.
constexpr int FrameAllowance = 48;

struct ButtonPlace
{
    int index;
    const char *caption;
    int left;
};

// Left to right, which is also the tab order: Cancel, NO, OK.
constexpr ButtonPlace kButtons[] = {{0, "&Cancel", 43}, {2, "&NO", 130}, {1, "&OK", 217}};

// The question's text, centred and wrapped; a question longer than the label shows only the
// lines that fit whole, and the label keeps its size. A line break in the text starts a line.
class QuestionLabel : public QLabel
{
public:
    using QLabel::QLabel;

    // Long words (a file's path) are broken too, so no line runs past the label's side.
    void setBreakAnywhere(bool anywhere)
    {
        m_breakAnywhere = anywhere;
        update();
    }

    // The height of the whole text laid out at that width.
    int textHeight(int width) const
    {
        QTextLayout layout(shownText(), font());
        layout.setTextOption(textOption());
        layout.beginLayout();
        qreal y = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            y += line.height();
        }
        layout.endLayout();
        return int(std::ceil(y));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QTextLayout layout(shownText(), font());
        layout.setTextOption(textOption());
        layout.beginLayout();
        qreal y = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width());
            if (y + line.height() > height()) {
                line.setPosition(QPointF(0, height())); // left out
                break;
            }
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout.endLayout();
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setClipRect(QRectF(0, 0, width(), y));
        layout.draw(&painter, QPointF(0, 0));
    }

private:
    QString shownText() const
    {
        QString shown = text();
        return shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    }

    QTextOption textOption() const
    {
        QTextOption option(Qt::AlignHCenter);
        option.setWrapMode(m_breakAnywhere ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::WordWrap);
        return option;
    }

    bool m_breakAnywhere = false;
};

} // namespace

MesQ::MesQ(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Corvanel"));
    setModal(true);
    setFixedSize(327, 88);
    setSizeGripEnabled(false);

    m_label = new QuestionLabel(QStringLiteral("-"), this);
    m_label->setGeometry(7, 5, 316, 48);
    m_label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_label->setWordWrap(true);
    m_label->setFont(pixelFont(12));
    m_label->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette pal = m_label->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    m_label->setPalette(pal);
    m_label->setFocusPolicy(Qt::NoFocus);

    QWidget *previous = nullptr;
    for (const ButtonPlace &place : kButtons) {
        auto *button = new QPushButton(QString::fromLatin1(place.caption), this);
        button->setGeometry(place.left, 59, 75, 20);
        button->setFont(pixelFont(11));
        button->setAutoDefault(false);
        const int index = place.index;
        connect(button, &QPushButton::clicked, this, [this, index] { cmdOK_Action(index); });
        m_buttons[size_t(index)] = button;
        if (previous)
            setTabOrder(previous, button);
        previous = button;
    }
    m_buttons[1]->setDefault(true);
}

int MesQ::textHeight(int width) const
{
    return static_cast<const QuestionLabel *>(m_label)->textHeight(width);
}

void MesQ::growToText()
{
    auto *label = static_cast<QuestionLabel *>(m_label);
    label->setBreakAnywhere(true);
    const QRect place = label->geometry();
    const int needed = textHeight(place.width());
    if (needed <= place.height())
        return;
    // The rest of the box (buttons, margins, the window's frame) stays on the screen too.
    const int around = height() - place.height() + FrameAllowance;
    const QScreen *shownOn = screen();
    const int room = shownOn ? shownOn->availableGeometry().height() - around : needed;
    const int shown = std::max(place.height(), std::min(needed, room));
    if (shown < needed) {
        auto *scroll = new QScrollArea(this);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        scroll->setGeometry(place.x(), place.y(), place.width(), shown);
        const int inner = place.width() - scroll->verticalScrollBar()->sizeHint().width();
        label->setFixedSize(inner, textHeight(inner));
        scroll->setWidget(label);
    } else {
        label->setGeometry(place.x(), place.y(), place.width(), needed);
    }
    const int grow = shown - place.height();
    for (QPushButton *button : m_buttons)
        button->move(button->x(), button->y() + grow);
    setFixedSize(width(), height() + grow);
}

void MesQ::cmdOK_Action(int index)
{
    Declaration_Module::OKSelect() = index;
    m_answer = index;
    m_answered = true;
    done(index);
}

void MesQ::keyPressEvent(QKeyEvent *event)
{
    // No cancel key: Escape neither answers nor closes. Return still reaches the default OK.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void MesQ::closeEvent(QCloseEvent *event)
{
    if (m_answered)
        event->accept();
    else
        event->ignore();
}

void MesQ::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

namespace ZZZZZ {
namespace {
MOKBoxHook &hook()
{
    return sharedControls().questionBoxHook;
}
} // namespace

Answer MOKBox(const QString &text, bool showCancel, bool showOK, bool showNO, BoxSize size)
{
    // Each question starts from the layout again; the box is gone when the call returns.
    MesQ box;
    box.label()->setText(text);
    if (size == BoxSize::FitText)
        box.growToText();
    box.cmdOK(0)->setVisible(showCancel);
    box.cmdOK(1)->setVisible(showOK || (!showCancel && !showNO));
    box.cmdOK(2)->setVisible(showNO);
    if (hook()) {
        const MOKBoxHook h = hook();
        QTimer::singleShot(0, &box, [&box, h] { h(box); });
    }
    box.exec();
    return static_cast<Answer>(box.answer());
}

void setMOKBoxHook(MOKBoxHook h)
{
    hook() = std::move(h);
}

} // namespace ZZZZZ
