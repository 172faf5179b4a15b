/*
 * Builds the Bank Loader window: a menu bar from the shared MenuPst above a content area. The
 * content area holds a status label, a source button, count label and destination button per bank,
 * the list of banks found, a program list and the SEND, send-all and Done buttons. The constructor
 * places these at fixed spots and binds the shared menu's File items to this window through a
 * guarded pointer; the destructor unbinds them. No control takes focus, so keys reach the window
 * itself and pass through Event_KeyDown. An accepted close hands the window to forget(), so the
 * next request makes a new window.
 */
#include "banks/PstLoader.h"

#include "core/app/Key_Play_Module.h"
#include "banks/MenuPst.h"
#include "banks/Transmit_Support.h"
#include "controls/List_BoxClass.h"
#include "controls/SkinFonts.h"
#include "core/files/File_Manager.h"
#include "core/files/Files_Module.h"
#include "core/files/ZUZ_FileL_Module_Sysex.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {

// Tops of the rows of banks 0-7: the user banks 24 apart, a wider step before the factory banks.
constexpr std::array<int, PstLoader::Banks> RowTop{60, 84, 108, 132, 162, 186, 210, 234};

// The given alignment is always combined with vertical centring in the row.
QLabel *label(QWidget *parent, const QString &text, QRect place, Qt::Alignment align = Qt::AlignLeft)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(place);
    l->setFont(SkinFonts::System(11));
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

// A bevel button whose pressed state the window sets; it never takes the keyboard.
QPushButton *bevel(QWidget *parent, const QString &caption, QRect place)
{
    auto *b = new QPushButton(caption, parent);
    b->setGeometry(place);
    b->setFont(SkinFonts::System(11));
    b->setCheckable(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    return b;
}

// Like bevel, but not checkable: a plain click button.
QPushButton *push(QWidget *parent, const QString &caption, QRect place)
{
    auto *b = new QPushButton(caption, parent);
    b->setGeometry(place);
    b->setFont(SkinFonts::System(11));
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    return b;
}

// The list of banks found: every cell black, the text amber, cyan and blue by column, black on
// a selected row over the list's own highlight.
class ContCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *g, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The painter state is saved and restored so the pen and font set here do not leak into
        // the list's other painting.
        g->save();
        // Black is painted first and the highlight over it, so a selected row shows the palette's
        // highlight on a black ground.
        g->fillRect(option.rect, Qt::black);
        const bool selected = option.state & QStyle::State_Selected;
        if (selected)
            g->fillRect(option.rect, option.palette.color(QPalette::Highlight));
        static constexpr std::array<QRgb, 3> Colours{0xB58B0F, 0x0AD2F5, 0x6098D7};
        const int column = index.column();
        // The column is clamped to 0..2, so a column past the third would take the third colour;
        // selected rows always draw black text.
        g->setPen(QColor::fromRgb(selected ? 0x000000 : Colours[size_t(qBound(0, column, 2))]));
        g->setFont(option.font);
        // The text is inset 2 pixels on each side and kept to one line.
        g->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    index.data(Qt::DisplayRole).toString());
        g->restore();
    }
};

} // namespace

PstLoader::PstLoader() : QWidget(nullptr, Qt::Window)
{
    // Closing deletes the window; closeEvent also forgets it, so a closed window is never handed
    // out again.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Bank Loader"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFocusPolicy(Qt::StrongFocus);

    // The menu bar along the top, the controls in the area below it.
    m_bar = MenuPst::instance().create(this);
    // The bar's height is measured once here and reused by ResizeMe and the minimum size.
    m_barHeight = m_bar->sizeHint().height();
    m_content = new QWidget(this);
    // The bar's height is added so that the content area below it is never smaller than MinWidth
    // by MinHeight.
    setMinimumSize(MinWidth, MinHeight + m_barHeight);
    setMaximumSize(32000, 32000);
    resize(MinWidth, MinHeight + m_barHeight);
    m_bar->setGeometry(0, 0, MinWidth, m_barHeight);
    m_content->setGeometry(0, m_barHeight, MinWidth, MinHeight);

    CreateControls();
    AddMenuHandlers();
}

PstLoader::~PstLoader()
{
    // The shared items stay; a later Bank Loader connects them again.
    MenuPst &menu = MenuPst::instance();
    // A newer Bank Loader may already have bound these items; they are cleared only when no window
    // is held or this one is, so that newer window keeps its handlers.
    if (!held() || held() == this) {
        for (const QString &name : {MenuPst::FileLoadAllData, MenuPst::FileLoadProgramBank,
                                    MenuPst::FileLoadSysexFile, MenuPst::FileQuit})
            menu.setHandler(name, {});
    }
}

void PstLoader::CreateControls()
{
    QWidget *c = m_content;
    // A dash until a load writes the file name or "Factory Presets" here.
    m_statC = label(c, QStringLiteral("-"), {11, 8, 655, 16});
    m_staticText1 = label(c, QStringLiteral("Data:"), {11, 36, 75, 16});
    m_staticText2 = label(c, QStringLiteral("Contents:"), {145, 36, 117, 16});
    m_staticText3 = label(c, QStringLiteral("Load to:"), {511, 36, 75, 16});

    for (int k = 0; k < Banks; ++k) {
        const QString caption = Transmit_Support::get_BankDest_Format_Ext(k);
        m_pushL[size_t(k)] = bevel(c, caption, {11, RowTop[size_t(k)], 80, 18});
        // The buttons of banks 0-4 show before any load; reset_ALL hides them all and listBanks
        // shows only the banks found.
        m_pushL[size_t(k)]->setVisible(k <= 4);
        connect(m_pushL[size_t(k)], &QPushButton::clicked, this, [this, k] { button_Source(k); });
        m_noP[size_t(k)] = label(c, QStringLiteral("0"), {100, RowTop[size_t(k)], 35, 18}, Qt::AlignHCenter);
    }

    // The list of banks found; listBanks fills it with two blank rows and then one row per loaded
    // bank.
    m_contList = new QTableWidget(c);
    m_contList->setGeometry(140, 59, 346, 245);
    m_contList->setColumnCount(3);
    m_contList->horizontalHeader()->hide();
    m_contList->verticalHeader()->hide();
    m_contList->setFont(SkinFonts::Font(QStringLiteral("Arial"), 12));
    m_contList->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_contList->verticalHeader()->setDefaultSectionSize(18);
    m_contList->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_contList->horizontalHeader()->setStretchLastSection(true);
    m_contList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_contList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_contList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_contList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_contList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_contList->setShowGrid(false);
    m_contList->setSortingEnabled(false);
    m_contList->setFocusPolicy(Qt::NoFocus);
    m_contList->setItemDelegate(new ContCellDelegate(m_contList));
    QPalette contPalette = m_contList->palette();
    contPalette.setColor(QPalette::Base, Qt::black);
    m_contList->setPalette(contPalette);

    // The program list stands almost over the bank list and starts hidden; display_Content hides
    // the bank list and shows this one in its place.
    m_ldBank = new List_BoxClass(c);
    m_ldBank->setGeometry(145, 56, 350, 249);
    m_ldBank->setFont(SkinFonts::Font(QStringLiteral("Arial"), 12));
    m_ldBank->setColumnCount(3);
    m_ldBank->setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("Program"), QStringLiteral("Category")});
    m_ldBank->horizontalHeader()->show();
    m_ldBank->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_ldBank->horizontalHeader()->setSectionsClickable(true);
    m_ldBank->setSortingEnabled(false);
    m_ldBank->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_ldBank->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_ldBank->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_ldBank->setFocusPolicy(Qt::NoFocus);
    m_ldBank->setVisible(false);
    connect(m_ldBank, &List_BoxClass::OpenMe, this, [this] { LDbank_OpenMe(); });
    // A secondary click opens the context menu before the list would change its selection.
    m_ldBank->viewport()->installEventFilter(this);

    for (int k = 0; k < Banks; ++k) {
        m_pushA[size_t(k)] = bevel(c, Transmit_Support::get_BankDest_Format_Ext(k), {511, RowTop[size_t(k)], 80, 18});
        connect(m_pushA[size_t(k)], &QPushButton::clicked, this, [this, k] { button_Destination(k); });
    }

    // SEND uses the bevel look but is not checkable; it stays hidden until button_Destination
    // moves it to the chosen destination's row.
    m_pushSend = bevel(c, QStringLiteral("SEND"), {617, 60, 80, 18});
    m_pushSend->setCheckable(false);
    m_pushSend->setVisible(false);
    connect(m_pushSend, &QPushButton::clicked, this, [this] { PushSend_Action(); });

    m_pushAll = push(c, QStringLiteral("Send to Oridinal Locations"), {392, 312, 200, 24});
    connect(m_pushAll, &QPushButton::clicked, this, [this] { PushAll_Action(); });

    m_butClose = push(c, QStringLiteral("Done"), {617, 312, 80, 24});
    m_butClose->setDefault(true);
    connect(m_butClose, &QPushButton::clicked, this, [this] { ButClose_Action(); });
}

void PstLoader::AddMenuHandlers()
{
    MenuPst &menu = MenuPst::instance();
    QPointer<PstLoader> self(this);
    auto bind = [&](const QString &name, bool (PstLoader::*handler)()) {
        // The handler holds a QPointer: once this window is gone it reports the item handled
        // without calling anything.
        menu.setHandler(name, [self, handler] { return self ? (self->*handler)() : true; });
    };
    bind(MenuPst::FileLoadAllData, &PstLoader::_FileLoadAllData_Action);
    bind(MenuPst::FileLoadProgramBank, &PstLoader::_FileLoadProgramBank_Action);
    bind(MenuPst::FileLoadSysexFile, &PstLoader::_FileLoadSysexFile_Action);
    bind(MenuPst::FileQuit, &PstLoader::_FileQuit_Action);
}

bool PstLoader::_FileLoadAllData_Action()
{
    Files_Module::F_LOAD(FileKind::AllBanks);
    return true;
}

bool PstLoader::_FileLoadProgramBank_Action()
{
    // A program bank file by the road of the main window's bank loads, with no destination.
    File_Manager::Load_Single_Bank_As(-1);
    return true;
}

bool PstLoader::_FileLoadSysexFile_Action()
{
    Files_Module::F_LOAD(FileKind::RawSysex, SysexTarget::Banks);
    return true;
}

bool PstLoader::_FileQuit_Action()
{
    close();
    return true;
}

bool PstLoader::Event_KeyDown(const QString &key)
{
    // A key with no text is not used.
    if (key.isEmpty())
        return false;
    // Only the first character decides; codes 1 and 27 are the ones keyPressEvent makes for Home
    // and Escape.
    const char16_t code = key.at(0).unicode();
    if (code == 1) // Home
        return false;
    if (code == 27) { // Escape
        close();
        return false;
    }
    // Every other key goes to the player, whose answer tells whether the key was used.
    return Key_Play_Module::PlayNoteON(key);
}

void PstLoader::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Home:
        // Home and Escape are turned into text so that both paths share Event_KeyDown.
        Event_KeyDown(QString(QChar(1)));
        return;
    case Qt::Key_Escape:
        Event_KeyDown(QString(QChar(27)));
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // "Done" is the window's default button.
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            m_butClose->click();
            return;
        }
        break;
    default:
        break;
    }
    // Releases are caught for the whole application; here only the presses are played.
    if (!Event_KeyDown(event->text()))
        QWidget::keyPressEvent(event);
}

void PstLoader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ResizeMe();
}

void PstLoader::ResizeMe()
{
    m_bar->setGeometry(0, 0, width(), m_barHeight);
    // The content area takes the full width and all the height below the bar.
    m_content->setGeometry(0, m_barHeight, width(), height() - m_barHeight);
    const int w = m_content->width();
    const int h = m_content->height();
    // At the minimum content size of 710 by 348, Done stands at (620, 312).
    m_butClose->move(w - 90, h - 36);
    // The send-all button keeps its x and follows Done's row.
    m_pushAll->move(m_pushAll->x(), m_butClose->y());
    // The program list reaches down to 40 pixels above the bottom: with the content 348 high and
    // the list at y 56, it is 252 high.
    m_ldBank->resize(m_ldBank->width(), h - m_ldBank->y() - 40);
}

void PstLoader::closeEvent(QCloseEvent *event)
{
    // forget() is called only when the base handling left the close accepted.
    QWidget::closeEvent(event);
    // A closed window waits for its deletion: the next request makes a new one.
    if (event->isAccepted())
        forget(this);
}

bool PstLoader::event(QEvent *event)
{
    // The buttons and lists never take the keyboard: the window itself gets the keys.
    if (event->type() == QEvent::WindowActivate && !focusWidget())
        setFocus(Qt::ActiveWindowFocusReason);
    return QWidget::event(event);
}

void PstLoader::showInFront()
{
    bringToFront(this);
}
