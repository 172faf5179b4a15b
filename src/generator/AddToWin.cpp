/*
 * Builds the floating Add To Librarian dialog and files a renamed, recategorised copy of a
 * program. AddToLib resets ATL from the program's image, reads its category into categX and its
 * name into the field, then centres the dialog. Presses on either category label open PopCatAP,
 * whose choice updates categX and the shown label. OK writes the typed name and categX into ATL
 * and hands its image to FileInLibrary. Escape and reject are swallowed, so only the two buttons
 * close it.
 */
#include "generator/AddToWin.h"

#include "controls/WindowUtils.h"
#include "core/app/CommandDispatch.h"
#include "core/app/Declaration_Module.h"
#include "core/app/DragTargets.h"
#include "core/app/MenuPresenter.h"
#include "controls/SkinFonts.h"
#include "core/model/ProgramLayout.h"

#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// Empty for a category outside 0 to MaxCategory; otherwise the library's label when a library is
// there, else the built-in category name.
QString categoryLabel(qint64 category)
{
    if (category < 0 || category > ProgramLayout::MaxCategory)
        return QString();
    if (const DragTargets::LibraryRecords *library = DragTargets::Library())
        return library->Cat_Label(category);
    return V2_program::categoryName(category);
}

} // namespace

AddToWin::AddToWin(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint)
{
    setObjectName(QStringLiteral("AddToWin"));
    // Closing deletes the dialog, so ATL and categX live only as long as one showing.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFixedSize(291, 110);

    const QFont buttonFont = SkinFonts::Font(QStringLiteral("Arial"), 11);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("PushButton1"));
    m_cancel->setGeometry(71, 83, 69, 22);
    m_cancel->setFont(buttonFont);
    // Cancel does not become default on focus, so Return reaches OK, the default button.
    m_cancel->setAutoDefault(false);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("PushButton2"));
    m_ok->setGeometry(152, 83, 69, 22);
    m_ok->setFont(buttonFont);
    m_ok->setDefault(true);
    connect(m_cancel, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { PushButton2_Action(); });

    const auto label = [this](const char *name, const QString &text, QRect bounds, bool bold, QRgb colour) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(bounds);
        l->setFont(SkinFonts::Font(QStringLiteral("System"), 12, bold));
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, QColor::fromRgb(colour));
        l->setPalette(pal);
        return l;
    };
    m_sText = label("SText", QStringLiteral("Add To Librarian:"), QRect(42, 8, 209, 20), false, 0x000000);
    m_eText = new QLineEdit(this);
    m_eText->setObjectName(QStringLiteral("EText"));
    m_eText->setGeometry(42, 29, 209, 23);
    m_eText->setFont(SkinFonts::Font(QStringLiteral("System"), 12));
    QPalette field = m_eText->palette();
    field.setColor(QPalette::Base, QColor::fromRgb(0xFFFFFF));
    field.setColor(QPalette::Text, QColor::fromRgb(0x000000));
    m_eText->setPalette(field);
    // In the dark appearance the category name takes the other labels' black.
    m_categ = label("Categ", QStringLiteral("Category"), QRect(163, 55, 108, 20), true,
                    Additions_Module::isDarkAppearance() ? 0x000000 : 0x000040);
    m_categ1 = label("Categ1", QStringLiteral("Program Category:"), QRect(40, 55, 111, 20), false, 0x000000);
    // Both labels are filtered so a press on either opens the category pop-up.
    m_categ->installEventFilter(this);
    m_categ1->installEventFilter(this);

    setTabOrder(m_cancel, m_ok);
    setTabOrder(m_ok, m_eText);
    m_eText->setFocus();
}

void AddToWin::AddToLib(const V2_program &program)
{
    // Starting from a fresh V2_program keeps nothing from an earlier fill.
    ATL = V2_program();
    ATL.SetData(program.image());
    m_sText->setText(QStringLiteral("Add To Librarian:"));
    // A stored category above 25 counts as 0, in the copy too.
    categX = ATL.image().size() > ProgramLayout::CategoryByte ? ATL.Cat() : 0;
    // The name is shown only for an image of exactly ImageSize bytes; any other length leaves the
    // field empty.
    m_eText->setText(ATL.image().size() == ProgramLayout::ImageSize ? ATL.trimName() : QString());
    showCategory();
    Declaration_Module::CenterWithSize(this);
    raise();
    activateWindow();
}

void AddToWin::showCategory()
{
    m_categ->setText(categoryLabel(categX));
}

void AddToWin::PopCatAP()
{
    MenuNode menu;
    for (int i = 0; i <= ProgramLayout::MaxCategory; ++i) {
        const QString name = categoryLabel(i);
        // Categories with no label are left out of the menu, so their numbers are not offered as a
        // choice.
        if (!name.isEmpty())
            menu.children.push_back(MenuNode::entry(name, i));
    }
    const qint64 chosen = MenuPresenter::popUp(menu, 0);
    // Any result outside 0 to MaxCategory leaves categX and the label as they were.
    if (chosen < 0 || chosen > ProgramLayout::MaxCategory)
        return;
    categX = chosen;
    showCategory();
}

void AddToWin::PushButton1_Action()
{
    close();
}

void AddToWin::PushButton2_Action()
{
    // The name and category go into ATL before filing, so FileInLibrary receives the image with
    // both applied.
    ATL.SetNameA(m_eText->text());
    ATL.SetCat(categX);
    // The bank manager files the copy and shows its category; it opens when it is closed.
    if (CommandTargets::Windows *windows = CommandTargets::windows())
        windows->FileInLibrary(ATL.image(), categX);
    close();
}

void AddToWin::keyPressEvent(QKeyEvent *event)
{
    // Escape is taken here so QDialog never turns it into reject().
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void AddToWin::reject()
{
    // Escape and the like leave the dialog open: only Cancel and OK close it.
}

void AddToWin::closeEvent(QCloseEvent *event)
{
    // Closed without asking reject(), which does nothing here.
    event->accept();
}

bool AddToWin::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true consumes the press so the label does nothing further with it.
    if ((watched == m_categ || watched == m_categ1) && event->type() == QEvent::MouseButtonPress) {
        PopCatAP();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
