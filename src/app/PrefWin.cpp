#include "app/PrefWin.h"

#include "controls/MenuBarApp.h"
#include "core/app/Prefer_Module.h"
#include "controls/SkinFonts.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

namespace {

// Places of the controls on the tab, in window coordinates.
constexpr QRect kLabelRects[] = {{43, 79, 201, 20}, {43, 111, 201, 20}};
constexpr QRect kComboRects[] = {{256, 79, 202, 20}, {256, 111, 202, 20}};

// Wide desktop fonts can leave the items a few pixels too long for their fixed field: make the
// field's font just small enough that every item shows whole.
void fitItemsInField(QComboBox *combo)
{
    QLineEdit *edit = combo->lineEdit();
    if (!edit)
        return;
    const int room = edit->width() - 6; // the line edit's own margins and cursor
    QFont f = combo->font();
    for (int px = f.pixelSize(); px > 9; --px) {
        f.setPixelSize(px);
        const QFontMetrics fm(f);
        int widest = 0;
        for (int i = 0; i < combo->count(); ++i)
            widest = std::max(widest, fm.horizontalAdvance(combo->itemText(i)));
        if (widest <= room)
            break;
    }
    edit->setFont(f);
}

} // namespace

PrefWin *PrefWin::showPreferences()
{
    if (!existing()) {
        adopt(new PrefWin);
        existing()->setAttribute(Qt::WA_DeleteOnClose);
    }
    bringToFront(existing());
    return existing();
}

PrefWin *PrefWin::instance()
{
    return existing();
}

PrefWin::PrefWin(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Preferences"));
    setFont(SkinFonts::Font(QStringLiteral("System"), 12));

    // The window has no menu bar of its own: it carries the application's, above its content.
    QMenuBar *bar = MenuBarApp::instance().create(this);
    const int barHeight = bar->sizeHint().height();
    bar->setGeometry(0, 0, 492, barHeight);
    m_content = new QWidget(this);
    m_content->setGeometry(0, barHeight, 492, 311);
    setFixedSize(492, 311 + barHeight);

    m_tabPanel = new QTabWidget(m_content);
    m_tabPanel->setGeometry(20, 14, 452, 269);
    auto *page = new QWidget;
    m_tabPanel->addTab(page, QStringLiteral("Editor Controls"));

    const QString labels[] = {QStringLiteral("Mouse wheel value adjustment:"), QStringLiteral("Knob value adjustments")};
    const QStringList items[] = {
        {QStringLiteral("Scroll Down to Increase values"), QStringLiteral("Scroll Up to Increase values")},
        {QStringLiteral("Circular motion"), QStringLiteral("Linear - vertical motion"),
         QStringLiteral("Linear -vertical/horizontal")},
    };
    for (int i = 0; i < 2; ++i) {
        auto *label = new QLabel(labels[i], page);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setTextInteractionFlags(Qt::NoTextInteraction);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(pal);
        m_ST[size_t(i)] = label;

        auto *combo = new QComboBox(page);
        combo->setEditable(true);
        combo->setCompleter(nullptr);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(items[i]);
        combo->setCurrentIndex(0);
        combo->lineEdit()->setCursorPosition(0);
        connect(combo, &QComboBox::currentIndexChanged, this, [this, i] { ECcom_Change(i); });
        connect(combo, &QComboBox::editTextChanged, this, [this, i] { ECcom_Change(i); });
        m_ECcom[size_t(i)] = combo;
    }
    placeOnTab();

    auto *ok = new QPushButton(QStringLiteral("OK"), m_content);
    ok->setGeometry(361, 284, 80, 22);
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
}

PrefWin::~PrefWin() = default;

void PrefWin::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PrefWin::placeOnTab()
{
    // The places are given in content coordinates; the controls live on the tab's page.
    QWidget *page = m_tabPanel->widget(0);
    m_tabPanel->ensurePolished();
    const QPoint origin = page->mapTo(m_content, QPoint(0, 0));
    for (size_t i = 0; i < 2; ++i) {
        m_ST[i]->setGeometry(kLabelRects[i].translated(-origin));
        m_ECcom[i]->setGeometry(kComboRects[i].translated(-origin));
        fitItemsInField(m_ECcom[i]);
    }
}

void PrefWin::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    placeOnTab();
}

bool PrefWin::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        Event_Activate();
    return QWidget::event(event);
}

void PrefWin::Event_Activate()
{
    // Showing the stored values is no change by the user: the values stay as they are.
    m_filling = true;
    const qint64 wheel = Prefer_Module::Pref_Control()[0];
    m_ECcom[0]->setCurrentIndex(wheel == 1 ? 0 : 1);
    m_ECcom[0]->setEditText(m_ECcom[0]->itemText(m_ECcom[0]->currentIndex()));
    const qint64 knob = Prefer_Module::Pref_Control()[1];
    if (knob >= 0 && knob < m_ECcom[1]->count()) {
        m_ECcom[1]->setCurrentIndex(int(knob));
        m_ECcom[1]->setEditText(m_ECcom[1]->itemText(int(knob)));
    } else {
        // A value no item stands for (a hand-edited settings file): show none.
        m_ECcom[1]->setCurrentIndex(-1);
    }
    // Show each text from its start, however narrow the font leaves the field.
    for (QComboBox *combo : m_ECcom)
        combo->lineEdit()->setCursorPosition(0);
    m_filling = false;
}

void PrefWin::ECcom_Change(int index)
{
    if (m_filling)
        return;
    QComboBox *combo = m_ECcom[size_t(index)];
    // The typed text picks the item only when it matches one exactly.
    const int item = combo->findText(combo->currentText(), Qt::MatchExactly);
    if (item < 0)
        return;
    if (index == 0)
        Prefer_Module::Pref_Control()[0] = item == 0 ? 1 : -1;
    else
        Prefer_Module::Pref_Control()[size_t(index)] = item;
}
