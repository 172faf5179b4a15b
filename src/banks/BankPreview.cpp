/*
 * Builds the Program Bank Names window and fills its text area with program names read from the
 * bank store. The constructor makes every control at a fixed place, chains the tab order and
 * connects each button to its action, then captions the bank buttons through Event_Open. Each bank
 * button, and each of the two all-banks buttons, replaces the whole text with the output of
 * PrintBank, which reads the two check boxes at the moment of the click. Changing a check box does
 * not rebuild the text already shown; only the next click does.
 */
#include "banks/BankPreview.h"

#include "controls/WindowUtils.h"
#include "core/app/CommandDispatch.h"
#include "core/app/Declaration_Module.h"
#include "controls/SkinFonts.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr int FontSize = 12;
// Every line of the text ends so, on the clipboard too.
constexpr char LineEnd = '\n';
// Between a name and its category.
const QByteArray CategoryGap("    ");

QFont buttonFont() { return SkinFonts::Font(QStringLiteral("Arial"), FontSize); }

// Every button leaves auto-default off, so focusing one does not make it the default; only OK is
// made default, so Return means OK.
QPushButton *pushButton(QWidget *parent, const QString &name, const QString &caption, const QRect &bounds)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(bounds);
    b->setFont(buttonFont());
    b->setAutoDefault(false);
    return b;
}

QCheckBox *checkBox(QWidget *parent, const QString &name, const QString &caption, const QRect &bounds, bool ticked)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    c->setGeometry(bounds);
    c->setFont(SkinFonts::Font(QStringLiteral("System"), FontSize));
    c->setChecked(ticked);
    return c;
}

} // namespace

void BankPreview::showWindow()
{
    // The one window that instance() gives, created if needed.
    BankPreview *window = instance();
    // Only a window that is not yet showing is sized and centred; one already open keeps the place
    // the user gave it.
    if (!window->isVisible())
        Declaration_Module::CenterWithSize(window);
    // Clears only the minimised flag, so a minimised window comes back in whatever other state it
    // had.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
}

BankPreview::BankPreview(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BankPreview"));
    setWindowTitle(QStringLiteral("Program Bank Names"));
    // Closing deletes the window, so it holds no state between openings.
    setAttribute(Qt::WA_DeleteOnClose);
    // An ordinary window of fixed size: title, close box and minimise button, no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(497, 385);

    m_oks = pushButton(this, QStringLiteral("oks"), QStringLiteral("OK"), QRect(434, 343, 55, 22));
    m_oks->setDefault(true);
    m_scl = pushButton(this, QStringLiteral("scl"), QStringLiteral("Copy to clipboard"), QRect(372, 285, 117, 22));

    m_EditField1 = new QPlainTextEdit(this);
    m_EditField1->setObjectName(QStringLiteral("EditField1"));
    m_EditField1->setGeometry(38, 71, 308, 294);
    m_EditField1->setFrameShape(QFrame::StyledPanel);
    m_EditField1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_EditField1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_EditField1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_EditField1->setFont(SkinFonts::Font(QStringLiteral("courier"), FontSize));
    QPalette textColours = m_EditField1->palette();
    textColours.setColor(QPalette::Text, Qt::black);
    textColours.setColor(QPalette::Base, Qt::white);
    m_EditField1->setPalette(textColours);

    // Lays out the eight bank buttons four to a row: the user banks at top 10 and the factory
    // banks at top 34, each 60 pixels wide. For example, button 5 (a factory bank) has left 38 +
    // 60 * 1 = 98 and top 34.
    for (int i = 0; i < int(m_pBut.size()); ++i) {
        const int left = 38 + 60 * (i % 4);
        const int top = i < ProgramLayout::UserBanks ? 10 : 34;
        m_pBut[size_t(i)] = pushButton(this, QStringLiteral("pBut%1").arg(i), QString(), QRect(left, top, 60, 22));
        // The lambda keeps its own copy of i, so each button passes its own index.
        connect(m_pBut[size_t(i)], &QPushButton::clicked, this, [this, i] { pBut_Action(i); });
    }
    m_QlbButU = pushButton(this, QStringLiteral("QlbButU"), QString(), QRect(362, 10, 115, 22));
    m_QlbButF = pushButton(this, QStringLiteral("QlbButF"), QString(), QRect(362, 34, 115, 22));
    // Numbers start ticked and categories unticked, so the first text holds numbers and plain
    // names.
    m_CheckB_num = checkBox(this, QStringLiteral("CheckB_num"), QStringLiteral("Include numbers"),
                            QRect(362, 100, 117, 20), true);
    m_CheckB_cat = checkBox(this, QStringLiteral("CheckB_cat"), QStringLiteral("Include categories"),
                            QRect(362, 132, 125, 20), false);

    QWidget *order[] = {m_oks, m_scl, m_EditField1, m_pBut[0], m_pBut[1], m_pBut[2], m_pBut[3], m_pBut[4],
                        m_pBut[5], m_pBut[6], m_pBut[7], m_QlbButU, m_QlbButF, m_CheckB_num, m_CheckB_cat};
    // Links each control to the next in the array, which sets the tab order from OK through to the
    // categories box.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(m_oks, &QPushButton::clicked, this, [this] { oks_Action(); });
    connect(m_scl, &QPushButton::clicked, this, [this] { scl_Action(); });
    connect(m_QlbButU, &QPushButton::clicked, this, [this] { QlbButU_Action(); });
    connect(m_QlbButF, &QPushButton::clicked, this, [this] { QlbButF_Action(); });
    connect(m_CheckB_cat, &QCheckBox::toggled, this, [this] { CheckB_cat_Action(); });

    Event_Open();
}

BankPreview::~BankPreview() = default;

QPushButton *BankPreview::pBut(int index) const
{
    if (index < 0 || index >= int(m_pBut.size()))
        return nullptr;
    return m_pBut[size_t(index)];
}

void BankPreview::Event_Open()
{
    for (int i = 0; i < int(m_pBut.size()); ++i) {
        // Button 5 reads "F - 2": 5 - 4 user banks + 1.
        m_pBut[size_t(i)]->setText(i < ProgramLayout::UserBanks
                                       ? QStringLiteral("U - ") + QString::number(i + 1)
                                       : QStringLiteral("F - ") + QString::number(i - ProgramLayout::UserBanks + 1));
    }
    m_QlbButF->setText(QStringLiteral("All Factory Banks"));
    m_QlbButU->setText(QStringLiteral("All User Banks"));
}

QString BankPreview::PrintBank(int bank) const
{
    // A bank outside 0-7 gives an empty string, adding nothing to a four-bank text.
    if (bank < 0 || bank >= ProgramLayout::Banks)
        return {};
    const bool numbers = m_CheckB_num->isChecked();
    const bool categories = m_CheckB_cat->isChecked();
    QByteArray text;
    // The heading names the bank as its button does, with "Bank " in front.
    text += bank < ProgramLayout::UserBanks ? "Bank U - " + QByteArray::number(bank + 1)
                                            : "Bank F - " + QByteArray::number(bank - ProgramLayout::UserBanks + 1);
    text += LineEnd;
    text += LineEnd;
    // The text is built as UTF-8 bytes and converted to a QString once, at the end.
    for (int p = 0; p < ProgramLayout::ProgramsPerBank; ++p) {
        V2_program &program = Declaration_Module::V2_PROG()[size_t(bank)][size_t(p)];
        if (numbers) {
            const QByteArray number = QByteArray::number(p + 1);
            // Pads to two digits: program 1 gives "01", 10 gives "10", and 100 and above keep
            // their three digits.
            text += number.size() < 2 ? "0" + number : number;
            text += ' ';
        }
        // With categories the name keeps its stored padding, so the gap and the category that
        // follow line up in a fixed-pitch font; without them the name is trimmed. A slot whose
        // Cat() is 0 or less gets no category.
        if (categories) {
            text += program.Name();
            if (program.Cat() > 0) {
                text += CategoryGap;
                text += program.Category().toUtf8();
            }
        } else {
            text += program.Name().trimmed();
        }
        text += LineEnd;
    }
    return QString::fromUtf8(text);
}

QString BankPreview::fourBanks(int first) const
{
    QString text;
    // Each bank's text is followed by two more line ends, so a bank's rows and the next heading
    // are separated by two empty lines.
    for (int bank = first; bank < first + 4; ++bank) {
        text += PrintBank(bank);
        text += QLatin1Char(LineEnd);
        text += QLatin1Char(LineEnd);
    }
    return text;
}

void BankPreview::pBut_Action(int index)
{
    if (index < 0 || index >= int(m_pBut.size()))
        return;
    m_EditField1->setPlainText(PrintBank(index));
}

void BankPreview::QlbButU_Action()
{
    m_EditField1->setPlainText(fourBanks(0));
}

void BankPreview::QlbButF_Action()
{
    // The factory banks start right after the user banks, at index 4.
    m_EditField1->setPlainText(fourBanks(ProgramLayout::UserBanks));
}

void BankPreview::CheckB_cat_Action()
{
    // The category column lines up only in a fixed-pitch font; the text itself stays.
    m_EditField1->setFont(SkinFonts::Font(m_CheckB_cat->isChecked() ? QStringLiteral("Courier")
                                                                    : QStringLiteral("System"),
                                          FontSize));
}

void BankPreview::scl_Action()
{
    // Copies the text as it stands in the area, edits included, not as PrintBank would make it
    // again.
    QGuiApplication::clipboard()->setText(m_EditField1->toPlainText());
}

void BankPreview::oks_Action()
{
    close();
}

void BankPreview::keyPressEvent(QKeyEvent *event)
{
    // OK is the default button: Return outside the text area closes the window.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_oks->click();
        return;
    }
    // Escape closes it as its close box does.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
