#pragma once

#include <QWidget>

class PhantomBankListClass;
class PhantomProgListClass;
class QLabel;
class QTimer;
class QlbBut;

// The content of the Phantom Banks window: the phantom bank list (or, in factory mode, the list
// of the four factory banks in its place) above the program list, the buttons "PHANTOM BANKS",
// "FACTORY BANKS" and "EDIT", and a status line that empties itself a second after each
// message. The mode is the phantom bank store's ACTIVE; the panel switches it and says so
// through Switch_Panels. The bank lists keep four rows; the program list shows as many whole
// rows as the panel's height leaves room for.
class Phantom_control : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ListLeft = 10;
    static constexpr int ListWidth = 445;
    static constexpr int HiddenLeft = -2000;

    explicit Phantom_control(QWidget *parent = nullptr);

    PhantomProgListClass *Combo_Prog() const { return m_prog; }
    PhantomBankListClass *Combo_Bank() const { return m_bank; }
    PhantomBankListClass *FacList() const { return m_factory; }
    QLabel *Stat() const { return m_stat; }
    QLabel *LabelB() const { return m_labelB; }
    QLabel *LabelP() const { return m_labelP; }
    QTimer *TimerStat() const { return m_timerStat; }
    QlbBut *ButPhantomBanks() const { return m_butPhantom; }
    QlbBut *But_Factory() const { return m_butFactory; }
    QlbBut *But_Edit() const { return m_butEdit; }

    // Places the labels and lists for the panel's height.
    void ResizeMe();
    // Phantom mode (true) or factory mode (false): the store's mode, the bank list shown, the
    // program list filled from the phantom or factory bank; then Switch_Panels.
    void SwitchPhan(bool phantom);

    // The status line shows the text; the timer empties it a second later.
    void Combo_Prog_updateStatus(const QString &text);
    void TimerStat_Action();
    void FacList_Change();
    void But_Edit_Changed();

signals:
    void Switch_Panels();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void CreateControls();
    void FacList_Open();
    void Event_Open();

    QTimer *m_timerStat = nullptr;
    PhantomProgListClass *m_prog = nullptr;
    PhantomBankListClass *m_bank = nullptr;
    QLabel *m_stat = nullptr;
    PhantomBankListClass *m_factory = nullptr;
    QlbBut *m_butPhantom = nullptr;
    QlbBut *m_butFactory = nullptr;
    QlbBut *m_butEdit = nullptr;
    QLabel *m_labelB = nullptr;
    QLabel *m_labelP = nullptr;
};
