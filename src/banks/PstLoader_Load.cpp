// The Bank Loader's loads, its lists and the choice of source and destination.
#include "banks/PstLoader.h"

#include "core/app/UserMessage.h"
#include "banks/BankClass.h"
#include "banks/Transmit_Support.h"
#include "banks/StagingBankCopy.h"
#include "controls/List_BoxClass.h"
#include "core/files/Library_Class.h"
#include "core/app/NewLibrary_Module.h"
#include "controls/PROG_Lib_Module.h"
#include "core/model/ProgramLayout.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

namespace {

BankClass *staging(int bank)
{
    if (bank < 0 || bank >= Transmit_Support::StagingBanks)
        return nullptr;
    return Transmit_Support::S5_Bank()[size_t(bank)].get();
}

void setColumnWidths(QTableWidget &list, std::initializer_list<int> widths)
{
    int c = 0;
    for (int w : widths)
        list.setColumnWidth(c++, w);
}

// The program list's columns: the number, the 20-character name, and the category in what is
// left beside the scroll bar, so that no column runs under it.
constexpr int NumberColumnWidth = 70;
constexpr int NameColumnWidth = 160;
constexpr int LeastCategoryWidth = 60;

} // namespace

void PstLoader::setProgramColumnWidths()
{
    const int shown = m_ldBank->width() - 2 * m_ldBank->frameWidth() - m_ldBank->verticalScrollBar()->sizeHint().width();
    setColumnWidths(*m_ldBank, {NumberColumnWidth, NameColumnWidth,
                                std::max(shown - NumberColumnWidth - NameColumnWidth, LeastCategoryWidth)});
}

QString PstLoader::BankNameShort(int bank)
{
    return bank < 4 ? QStringLiteral("U-") + QString::number(bank + 1) : QStringLiteral("F-") + QString::number(bank - 3);
}

void PstLoader::Load_BanksToBanks(const QByteArray &data, const QString &name, int destination)
{
    m_statC->setText(name);
    reset_ALL();
    // Every load starts from eight empty staging banks, also when the data holds no whole bank.
    Transmit_Support::renewStagingBanks();
    Transmit_Support::LoadBankColection(data);
    if (!listBanks())
        return;
    int found = 0;
    for (int k = 0; k < Banks; ++k)
        found += m_noP[size_t(k)]->isVisibleTo(this) ? 1 : 0;
    if (found == 1) {
        if (destination >= 0 && destination < Banks) {
            button_Source(0);
            button_Destination(destination);
        }
        m_pushAll->setVisible(false);
    }
    showInFront();
}

void PstLoader::Load_SysexToBanks(const QList<ZUZ_FileL_Module::SysexProgramDump> &dumps, const QString &name,
                                  int destination)
{
    m_statC->setText(name);
    reset_ALL();
    Transmit_Support::LoadSysexDumps(dumps);
    if (!listBanks())
        return;
    if (destination >= 0 && destination < Banks) {
        // The first bank the dumps filled is the one to load.
        int source = 0;
        while (source < Banks - 1 && !(staging(source) && staging(source)->Bank_OK))
            ++source;
        button_Source(source);
        button_Destination(destination);
        // The bank goes where it was asked to go, not back to its own place.
        m_pushAll->setVisible(false);
    }
    showInFront();
}

bool PstLoader::listBanks()
{
    bool any = false;
    for (int k = 0; k < Banks; ++k)
        any = any || (staging(k) && staging(k)->Bank_OK);
    if (!any) {
        UserMessage::show(QStringLiteral("No VER2 Programs Data found in this file!"));
        return false;
    }
    m_pushAll->setVisible(true);
    setColumnWidths(*m_contList, {10, 100});
    for (int r = 0; r < 2; ++r)
        m_contList->insertRow(m_contList->rowCount());
    for (int k = 0; k < Banks; ++k) {
        const BankClass *bank = staging(k);
        if (!bank || !bank->Bank_OK)
            continue;
        const int row = m_contList->rowCount();
        m_contList->insertRow(row);
        m_contList->setItem(row, 0, new QTableWidgetItem(QString()));
        m_contList->setItem(row, 1, new QTableWidgetItem(QStringLiteral("Bank: ") + BankNameShort(k)));
        m_contList->setItem(row, 2,
                            new QTableWidgetItem(QString::number(bank->NumberOfProg) + QStringLiteral("  programs.")));
        m_pushL[size_t(k)]->setVisible(true);
        m_noP[size_t(k)]->setVisible(true);
        m_noP[size_t(k)]->setText(QString::number(bank->NumberOfProg));
    }
    m_contList->setVisible(true);
    return true;
}

void PstLoader::display_Content(int bank)
{
    m_contList->setVisible(false);
    m_ldBank->setVisible(false);
    m_ldBank->clearContents();
    m_ldBank->setRowCount(0);
    m_ldBank->setColumnCount(3);
    setProgramColumnWidths();
    const BankClass *source = staging(bank);
    m_ldBank->setRowCount(BankClass::Programs);
    for (int i = 0; i < BankClass::Programs; ++i) {
        QStringList cells{QString(), QString(), QStringLiteral("          empty")};
        if (source) {
            const V2_program &program = source->PRG[size_t(i)];
            if (program.image().size() == ProgramLayout::ImageSize) {
                // Read only: listing a program never changes the image that a send writes.
                const int category = program.byteAt(ProgramLayout::CategoryByte);
                cells = {source->get_Prog_Format(i), QString::fromLatin1(program.Name()),
                         V2_program::categoryName(category > ProgramLayout::MaxCategory ? 0 : category)};
            }
        }
        for (int c = 0; c < 3; ++c)
            m_ldBank->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
    m_ldBank->setVisible(true);
    // The list applies its own widths when it first shows; a listing's widths win.
    setProgramColumnWidths();
}

void PstLoader::button_Source(int bank)
{
    if (bank < 0 || bank >= Banks)
        return;
    for (int k = 0; k < Banks; ++k)
        if (k != bank)
            m_pushL[size_t(k)]->setChecked(false);
    m_pushL[size_t(bank)]->setChecked(true);
    source_Bank = bank;
    if (destin_Bank >= 0)
        m_pushA[size_t(destin_Bank)]->setChecked(false);
    destin_Bank = -1;
    display_Content(bank);
}

void PstLoader::button_Destination(int bank)
{
    if (bank < 0 || bank >= Banks)
        return;
    for (int k = 0; k < Banks; ++k)
        if (k != bank)
            m_pushA[size_t(k)]->setChecked(false);
    destin_Bank = bank;
    m_pushA[size_t(bank)]->setChecked(true);
    m_pushSend->move(m_pushSend->x(), m_pushA[size_t(bank)]->y());
    m_pushSend->setVisible(true);
}

void PstLoader::reset_ALL()
{
    m_ldBank->setVisible(false);
    source_Bank = -1;
    destin_Bank = -1;
    // SEND stands beside a chosen destination only: a new load has none yet.
    m_pushSend->setVisible(false);
    for (int k = 0; k < Banks; ++k) {
        m_pushL[size_t(k)]->setVisible(false);
        m_pushL[size_t(k)]->setChecked(false);
        m_pushA[size_t(k)]->setChecked(false);
        m_noP[size_t(k)]->setVisible(false);
    }
    m_ldBank->clearContents();
    m_ldBank->setRowCount(0);
    m_contList->clearContents();
    m_contList->setRowCount(0);
}

void PstLoader::CopyFrom_Bank(int bank)
{
    if (!NewLibrary_Module::PLIB())
        return;
    QList<qint64> rows;
    for (int row : PROG_Lib_Module::Get_ProgramRange(*m_ldBank, -1))
        rows.append(row);
    // Rows of empty slots are left out: a program without an image must not reach a paste.
    StagingBankCopy::copy_Add_ProgramsFromPstLoader(*NewLibrary_Module::PLIB(), bank, rows);
}
