/*
 * Rename dialog whose target is chosen by a two-letter code. Set_Rename fills it from a program
 * and Set_RenameLib from a library item, and OK dispatches on the code (SN, BN, ED, LR or LL) to
 * store the text. The category labels open a category menu, whose choice comes back through the
 * handler registered under "RN" for the window's lifetime. m_bankX and m_progX hold a bank and
 * slot, a snapshot index, or a library category and item, depending on the code.
 */
#include "banks/renwin.h"

#include "controls/PopupMenus.h"
#include "controls/WindowUtils.h"
#include "core/app/CommandDispatch.h"
#include "core/app/Declaration_Module.h"
#include "core/app/DragTargets.h"
#include "core/app/Session.h"
#include "controls/SkinFonts.h"
#include "core/files/FileServices.h"
#include "core/files/QSnapShots.h"
#include "core/files/ZUZ_FileL_Module_Snapshots.h"
#include "core/files/Library_Class.h"
#include "core/app/NewLibrary_Module.h"
#include "core/midi/ZZZZZ_ProgramSend.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// This key is used both to register the window's category handler and to pop the menu that answers
// through it.
const QString CategoryMode = QStringLiteral("RN");

QFont renameFont(int points, bool bold = false)
{
    return SkinFonts::Font(QStringLiteral("System"), points, bold);
}

} // namespace

void renwin::renameBankProgram(qint64 bank, qint64 program)
{
    // A bank or program out of range returns before any window is created.
    if (bank < 0 || bank >= ProgramLayout::Banks || program < 0 || program >= ProgramLayout::ProgramsPerBank)
        return;
    // The program is only read here to fill the fields. OK looks the slot up again.
    instance()->Set_Rename(Declaration_Module::V2_PROG()[size_t(bank)][size_t(program)], bank, program,
                           QStringLiteral("BN"));
}

renwin::renwin(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Rename "));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint);
    setFixedSize(291, 101);

    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setGeometry(71, 68, 69, 22);
    m_cancel->setFont(SkinFonts::Font(QStringLiteral("Arial"), 11));
    m_cancel->setAutoDefault(false);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setGeometry(152, 68, 69, 22);
    m_ok->setFont(SkinFonts::Font(QStringLiteral("Arial"), 11));
    m_ok->setDefault(true);

    m_text = new QLineEdit(this);
    m_text->setGeometry(42, 14, 209, 23);
    m_text->setFont(renameFont(12));
    QPalette textPalette = m_text->palette();
    textPalette.setColor(QPalette::Text, Qt::black);
    textPalette.setColor(QPalette::Base, Qt::white);
    m_text->setPalette(textPalette);

    m_categ = new QLabel(QStringLiteral("Category"), this);
    m_categ->setGeometry(163, 40, 108, 20);
    m_categ->setFont(renameFont(12, true));
    m_categ->installEventFilter(this);

    m_categ1 = new QLabel(QStringLiteral("Program Category:"), this);
    m_categ1->setGeometry(40, 40, 111, 20);
    m_categ1->setFont(renameFont(12));
    m_categ1->installEventFilter(this);
    // Called only after both labels exist, because the colour may be taken from m_categ1's
    // palette.
    applyCategColour();

    setTabOrder(m_cancel, m_ok);
    setTabOrder(m_ok, m_text);

    connect(m_ok, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    // Only the category of the handler's three values is used.
    Declaration_Module::setCategoryHandler(CategoryMode,
                                           [this](qint64 category, qint64, qint64) { categoryChosen(category); });
}

// Unregisters the handler so that a later menu choice cannot call into a deleted window.
renwin::~renwin() { Declaration_Module::setCategoryHandler(CategoryMode, {}); }

void renwin::applyCategColour()
{
    // With the dark appearance the label takes the text colour of its neighbours.
    QPalette palette = m_categ->palette();
    // Otherwise the fixed colour (0, 0, 64) is used.
    const QColor color = Additions_Module::isDarkAppearance() ? m_categ1->palette().color(QPalette::WindowText)
                                                              : QColor(0, 0, 64);
    palette.setColor(QPalette::WindowText, color);
    m_categ->setPalette(palette);
}

void renwin::changeEvent(QEvent *event)
{
    // Re-applied on palette changes so that the label follows a change of appearance while the
    // window is open.
    if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange)
        applyCategColour();
    QDialog::changeEvent(event);
}

void renwin::hideEvent(QHideEvent *event)
{
    // Hidden means closed: the next caller gets a new window, even before this one is deleted.
    forget(this);
    QDialog::hideEvent(event);
}

void renwin::Set_Rename(V2_program &program, qint64 bank, qint64 number, const QString &code)
{
    m_typex = code;
    m_bankX = bank;
    m_progX = number;
    // The category starts as the program's own, so OK without choosing one keeps it.
    m_categX = program.Cat();
    // For LR the field shows layer B's name, and the category labels are hidden because only that
    // name changes.
    const bool layerB = code == QLatin1String("LR");
    m_text->setText(QString::fromUtf8(layerB ? program.LayerNameB() : program.Name()).trimmed());
    m_categ->setText(program.Category());
    m_categ->setVisible(!layerB);
    m_categ1->setVisible(!layerB);
    m_text->setFocus();
    m_text->selectAll();
}

void renwin::Set_RenameLib(qint64 category, qint64 item, const QString &code)
{
    m_typex = code;
    // Category and item are kept in the bank and slot fields, and renameLibraryItem reads them
    // back that way.
    m_bankX = category;
    m_progX = item;
    QByteArray name;
    // Without a library, the field starts empty.
    if (Library_Class *library = NewLibrary_Module::PLIB().get())
        name = library->get_Name(category, item);
    m_text->setText(QString::fromUtf8(name).trimmed());
    m_categ->hide();
    m_categ1->hide();
    m_text->setFocus();
    m_text->selectAll();
}

bool renwin::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_categ || watched == m_categ1) && event->type() == QEvent::MouseButtonPress) {
        Categ_MouseDown();
        // The press is consumed, so a click on either label only opens the menu.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void renwin::Categ_MouseDown() { Declaration_Module::PopCatMenu(CategoryMode, 0, 0); }

void renwin::categoryChosen(qint64 category)
{
    m_categX = category;
    m_categ->setText(V2_program::categoryName(category));
}

void renwin::PushButton2_Action()
{
    const QString text = m_text->text();
    // An unknown code renames nothing, but the window still closes.
    if (m_typex == QLatin1String("SN"))
        renameSnapshot(text);
    else if (m_typex == QLatin1String("BN"))
        renameBankProgram(text);
    else if (m_typex == QLatin1String("ED"))
        renameEditBuffer(text);
    else if (m_typex == QLatin1String("LR"))
        renameLayerB(text);
    else if (m_typex == QLatin1String("LL"))
        renameLibraryItem(text);
    close();
}

void renwin::PushButton1_Action() { close(); }

void renwin::renameSnapshot(const QString &text)
{
    const qint64 index = m_progX;
    // An index that is not a valid snapshot leaves every snapshot unchanged.
    if (!QSnapShots::isValidSnapshot(index))
        return;
    V2_program &program = session().snapshots.SnapPrg[size_t(index)];
    // Both the name and the category are set, and m_categX keeps the category unless the menu
    // changed it.
    program.SetNameA(text);
    program.SetCat(m_categX);
    // A renamed snapshot is saved like an added one, so the new name survives the next start.
    session().snapshots.SnapShots_Modified = true;
    FileServices::snapshotChanged(index);
}

void renwin::renameBankProgram(const QString &text)
{
    // The slot is looked up now: it may hold another program than when the window opened.
    if (m_bankX < 0 || m_bankX >= ProgramLayout::Banks || m_progX < 0 || m_progX >= ProgramLayout::ProgramsPerBank)
        return;
    V2_program &program = Declaration_Module::V2_PROG()[size_t(m_bankX)][size_t(m_progX)];
    program.SetNameA(text);
    program.SetCat(m_categX);
    // Stores the program in its slot, redraws the bank's lists and writes the instrument's slot.
    ZZZZZ::Send_Write_Program(program, int(m_bankX), int(m_progX), true);
}

void renwin::renameEditBuffer(const QString &text)
{
    V2_program &edit = Declaration_Module::EVL_EDIT();
    edit.SetNameA(text);
    // The chosen category is applied to the edit buffer together with the name.
    edit.SetCat(m_categX);
    // Shown on the panels and sent as the instrument's edit buffer.
    // A send that failed, or a damaged program, has been reported by the sender.
    (void)ZZZZZ::Send_Edit_Program(edit, true);
}

void renwin::renameLayerB(const QString &text)
{
    // Layer B's name only: the program's name and category stay.
    V2_program &edit = Declaration_Module::EVL_EDIT();
    edit.SetNameB(text);
    // A send that failed, or a damaged program, has been reported by the sender.
    (void)ZZZZZ::Send_Edit_Program(edit, true);
}

void renwin::renameLibraryItem(const QString &text)
{
    Library_Class *library = NewLibrary_Module::PLIB().get();
    // Without a library, nothing is renamed.
    if (!library)
        return;
    // m_bankX and m_progX hold the library category and item here, as Set_RenameLib stored them.
    library->set_Name(m_bankX, m_progX, text);
    // The bank manager shows the library's names; nothing goes to the instrument.
    if (DragTargets::LibraryView *view = DragTargets::BankManagerLibrary())
        view->DISPLAY_CATS();
}
