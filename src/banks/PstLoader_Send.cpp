// The Bank Loader's sending, its program list's context menu and its button handlers.
#include "banks/PstLoader.h"

#include "app/PopupMenus.h"
#include "app/YesNoBox.h"
#include "core/app/Declaration_Module.h"
#include "core/app/NewLibrary_Module.h"
#include "core/app/UserMessage.h"
#include "banks/BankClass.h"
#include "controls/PROG_Lib_Module.h"
#include "banks/Transmit_Support.h"
#include "controls/List_BoxClass.h"
#include "core/midi/TimerService.h"
#include "core/midi/ZZZZZ_ProgramSend.h"
#include "core/model/ProgramLayout.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

namespace {

// Out-of-range indices give null, so a -1 from no chosen source reaches no bank.
BankClass *sendStaging(int bank)
{
    if (bank < 0 || bank >= Transmit_Support::StagingBanks)
        return nullptr;
    return Transmit_Support::S5_Bank()[size_t(bank)].get();
}

} // namespace

QString PstLoader::replaceQuestion(const QList<int> &banks)
{
    QStringList names;
    for (int b : banks)
        names << (b < 4 ? QStringLiteral("User Bank ") + QString::number(b + 1)
                        : QStringLiteral("Factory Bank ") + QString::number(b - 3));
    return QStringLiteral("This will replace ") + names.join(QStringLiteral(", ")) + QStringLiteral(". Are you sure?");
}

void PstLoader::PushSend_Action()
{
    // The source is checked before the destination, so with neither chosen only the source message
    // shows.
    if (source_Bank < 0) {
        UserMessage::show(QStringLiteral("Please select source."));
        return;
    }
    if (destin_Bank < 0) {
        UserMessage::show(QStringLiteral("Please select destination."));
        return;
    }
    Send_Bank(source_Bank, destin_Bank);
}

void PstLoader::Send_Bank(int source, int destination)
{
    BankClass *bank = sendStaging(source);
    if (!bank || destination < 0 || destination >= Banks)
        return;
    // A whole bank of the instrument and of the editor is replaced: ask first.
    if (!App::askYesNo(replaceQuestion({destination})))
        return;
    bank->Send_Bank(destination, true, TimerService::qt());
    // After the send, the library refreshes its view of the destination bank.
    NewLibrary_Module::UpdateProgramBanks(destination);
}

void PstLoader::PushAll_Action()
{
    Send_All();
}

void PstLoader::Send_All()
{
    QList<int> banks;
    for (int k = 0; k < Banks; ++k)
        if (m_pushL[size_t(k)]->isVisibleTo(this) && sendStaging(k))
            banks.append(k);
    if (banks.isEmpty())
        return;
    // After "Load Factory Presets" the four banks stand as U-1 to U-4: this replaces the user
    // banks, so it is asked as the transmit command asks.
    if (!App::askYesNo(replaceQuestion(banks)))
        return;
    // The same list serves as sources and destinations, so each bank goes to the bank of its own
    // number; the first bank's object carries out the send.
    sendStaging(banks.first())->Send_Selected(banks, banks, true, TimerService::qt());
}

void PstLoader::ButClose_Action()
{
    close();
}

void PstLoader::LDbank_OpenMe()
{
    // Three columns and the listing's widths are set again whenever the list asks to open.
    m_ldBank->setColumnCount(3);
    setProgramColumnWidths();
}

bool PstLoader::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ldBank->viewport()) {
        // A right press or double click opens the menu at once; the ContextMenu event that follows
        // is swallowed so no second menu appears.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::RightButton) {
                const QPoint at = mouse->position().toPoint();
                if (LDbank_MouseDown(at.x(), at.y()))
                    return true;
            }
        } else if (event->type() == QEvent::ContextMenu) {
            return true; // handled at the press
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool PstLoader::LDbank_MouseDown(int x, int y)
{
    // A disabled list consumes the click and shows no menu.
    if (!m_ldBank->isEnabled())
        return true;
    int f = -1;
    // The last checked and visible source button names the bank; with none, f stays -1, there is
    // no bank and the click is left to the list.
    for (int k = 0; k < Banks; ++k)
        if (m_pushL[size_t(k)]->isChecked() && m_pushL[size_t(k)]->isVisibleTo(this))
            f = k;
    BankClass *bank = sendStaging(f);
    if (!bank)
        return false;
    // The menu's single-program item names the current row, while the selection only decides
    // between one program and several.
    const int r = m_ldBank->ListIndex();
    if (r < 0 || r >= BankClass::Programs)
        return false;
    const QList<int> rows = PROG_Lib_Module::Get_ProgramRange(*m_ldBank, -1);
    V2_program &program = bank->PRG[size_t(r)];
    const bool present = program.image().size() == ProgramLayout::ImageSize;
    QStringList items;
    if (rows.size() == 1) {
        items << QStringLiteral("Copy  ") + Declaration_Module::FormatPrg(f, r) + QStringLiteral("  ") + program.trimName();
        // An empty slot has nothing to audition.
        if (present)
            items << QStringLiteral("-") << QStringLiteral("Audit - send to edit buffer");
    } else {
        items << QStringLiteral("Copy  Programs");
    }
    const QPoint global = m_ldBank->viewport()->mapToGlobal(QPoint(x, y));
    QPointer<PstLoader> self(this);
    const qint64 chosen = Program_Module::PopMenu(items, global.x(), global.y());
    // The menu runs while the window may be closed and deleted, so nothing is touched if it is
    // gone.
    if (!self)
        return true;
    if (chosen == 0)
        CopyFrom_Bank(f);
    else if (chosen == 2 && present)
        // A send that failed, or a damaged program, has been reported by the sender.
        (void)ZZZZZ::Send_Edit_Program(program, true);
    return true;
}
