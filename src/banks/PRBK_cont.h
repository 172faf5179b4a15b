#pragma once

#include "core/midi/TimerService.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class BankLista_cont;
class CatBankCont;
class HorScrollClass;
class QlbBut;
class SingleShotTimer;

// The banks view of the main window: a strip of buttons (VIEW, USER, FACTORY, CATEGORY,
// LIBRARIAN, PHANTOM, SEARCH) and a bank scroll bar over either the banks panel (the eight
// bank lists side by side, slid sideways so that a chosen bank's list stands at the left edge)
// or the category view. The main window holds one, hidden until the banks view is chosen.
class PRBK_cont : public QWidget
{
    Q_OBJECT
public:
    // The banks panel's exchange timer comes from timers.
    explicit PRBK_cont(QWidget *parent = nullptr, const TimerService &timers = TimerService::qt());

    // The items of the VIEW pop-up, and the view mode each one chooses.
    static const QStringList ViewItems;
    static int viewModeOfItem(int item);

    CatBankCont *CatBank() const { return m_CatBank; }
    BankLista_cont *BankHolder() const { return m_BankHolder; }
    QlbBut *BUT_CT() const { return m_BUT_CT; }
    QlbBut *BUT_UB() const { return m_BUT_UB; }
    QlbBut *BUT_FB() const { return m_BUT_FB; }
    QlbBut *BUT_LB() const { return m_BUT_LB; }
    QlbBut *BUT_PH() const { return m_BUT_PH; }
    HorScrollClass *BankScr() const { return m_BankScr; }
    QlbBut *BUT_SEARCH() const { return m_BUT_SEARCH; }
    QlbBut *BUT_VIEW() const { return m_BUT_VIEW; }

    // The buttons' clicks and the scroll bar's change.
    void BUT_CT_Changed();
    void BUT_UB_Changed();
    void BUT_FB_Changed();
    void BUT_LB_Changed();
    void BUT_PH_Changed();
    void BankScr_Changed();
    void BUT_SEARCH_Changed();
    void BUT_VIEW_Changed();

    // Sets left, top, width and height, each only when it changes.
    void setBounds(int left, int top, int width, int height);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QlbBut *button(int left, int width, const QString &caption, void (PRBK_cont::*changed)());
    // Shows the banks panel with bank list `bank` at the view's left edge.
    void showBankList(int bank);

    CatBankCont *m_CatBank = nullptr;
    BankLista_cont *m_BankHolder = nullptr;
    QlbBut *m_BUT_CT = nullptr;
    QlbBut *m_BUT_UB = nullptr;
    QlbBut *m_BUT_FB = nullptr;
    QlbBut *m_BUT_LB = nullptr;
    QlbBut *m_BUT_PH = nullptr;
    HorScrollClass *m_BankScr = nullptr;
    QlbBut *m_BUT_SEARCH = nullptr;
    QlbBut *m_BUT_VIEW = nullptr;
};
