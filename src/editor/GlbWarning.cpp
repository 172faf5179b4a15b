/*
 * Shows a fixed-size modal notice telling the user to enter and leave Global mode on the unit,
 * with a "Don't show this again" box and an OK button. install stores a callback in the main
 * window that calls showHint. showHint builds a dialog on the stack and blocks in exec until OK
 * closes it. Ticking the box sets V2_FunctionsModule::GlbNoShow().
 */
#include "editor/GlbWarning.h"

#include "controls/SkinFonts.h"
#include "editor/EditX.h"
#include "editor/V2_FunctionsModule.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

GlbWarning::GlbWarning(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("GlbWarning"));
    setWindowTitle(QStringLiteral("Global Settings"));
    // The title bar keeps its close button, so the hint can still be dismissed there even though
    // Escape does nothing.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The children are placed at absolute positions, so the fixed size keeps them inside the
    // window.
    setFixedSize(362, 115);
    setModal(true);

    m_StaticText1 = new QLabel(
        QStringLiteral("Please use GLOBAL button  on the unit to apply the changes by entering and exiting the Global mode.\n"),
        this);
    m_StaticText1->setGeometry(20, 14, 333, 67);
    m_StaticText1->setWordWrap(true);
    m_StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_StaticText1->setFont(SkinFonts::Font(QStringLiteral("System"), 12));
    m_StaticText1->setStyleSheet(QStringLiteral("color: #000000;"));
    m_StaticText1->setTextInteractionFlags(Qt::NoTextInteraction);

    m_CheckBox1 = new QCheckBox(QStringLiteral("Don't show this again "), this);
    m_CheckBox1->setGeometry(27, 81, 161, 20);
    connect(m_CheckBox1, &QCheckBox::toggled, this, [this](bool ticked) { CheckBox1_Action(ticked); });

    m_PushButton1 = new QPushButton(QStringLiteral("OK"), this);
    m_PushButton1->setGeometry(262, 80, 80, 22);
    m_PushButton1->setDefault(true);
    m_PushButton1->setAutoDefault(true);
    connect(m_PushButton1, &QPushButton::clicked, this, &QDialog::accept);
}

void GlbWarning::CheckBox1_Action(bool ticked)
{
    // Clearing the box again does not bring the hint back.
    if (ticked)
        V2_FunctionsModule::GlbNoShow() = true;
}

void GlbWarning::keyPressEvent(QKeyEvent *event)
{
    // Accepting the event and returning skips QDialog's handling, which would reject the dialog on
    // Escape. Other keys reach the base class, so Enter still presses the default OK button.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void GlbWarning::showHint(QWidget *parent)
{
    GlbWarning hint(parent);
    hint.exec();
}

void GlbWarning::install(EditX &window)
{
    // The callback captures the window by reference; it is stored in that same window, so it lives
    // no longer than the window it points to.
    window.GlbWarning = [&window] { showHint(&window); };
}
