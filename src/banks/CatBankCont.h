#pragma once

#include "controls/QlbBut.h"
#include "core/app/NewLibrary_Module.h"
#include "core/model/ProgramLayout.h"

#include <QWidget>

#include <array>

class List_Box_Class;
class QLabel;
class QPainter;

// The category view of the banks view: the programs of the bank store listed in one list,
// either every program of the eight banks that belongs to one of the 26 categories or the 128
// programs of one bank. A grid of 26 category buttons (ButC), two rows of four bank buttons
// (ButB), the status label (Stat) and the program list (PrCat). The rows hold only their slot;
// each is painted from the bank store when it is painted, in the row style of the view mode.
// Selecting a row selects that program on the instrument as the bank lists do.
//
// The fills run in one go: the list is full, and the status written, before the next event is
// handled, so a click while a fill runs cannot start a second one.
class CatBankCont : public QWidget
{
    Q_OBJECT
public:
    static constexpr int CategoryButtons = ProgramLayout::Categories;
    static constexpr int BankButtons = ProgramLayout::Banks;

    // A category button: its index is its category (0-25).
    class ButC_Class : public QlbBut
    {
    public:
        ButC_Class(int index, CatBankCont *owner);
    };
    // A bank button: its index is its bank (0-3 U1-U4, 4-7 F1-F4).
    class ButB_Class : public QlbBut
    {
    public:
        ButB_Class(int index, CatBankCont *owner);
    };

    explicit CatBankCont(QWidget *parent = nullptr);
    ~CatBankCont() override;

    // The category the view's category pop-up changes; the banks view sets 0.
    int CatToChange = 0;

    // The controls. A button index out of range gives nullptr.
    QlbBut *ButC(int index) const;
    QLabel *Stat() const { return m_Stat; }
    QlbBut *ButB(int index) const;
    List_Box_Class *PrCat() const { return m_PrCat; }

    // The controls' handlers, each with the button that raised the event.
    void ButC_OpenMe(QlbBut &button);
    void ButC_Changed(QlbBut &button);
    void ButB_OpenMe(QlbBut &button);
    void ButB_Changed(QlbBut &button);
    void PrCat_ACTION(int bank, int program);
    bool PrCat_CellBackgroundPaint(QPainter &g, int row, int column, const QRect &cell);
    bool PrCat_CellTextPaint(QPainter &g, int row, int column, const QRect &cell);
    int PrCat_get_BankNo(int row) const;
    int PrCat_get_ProgNo(int row) const;

    // A library category got a new name: category button `index` of every category view shows
    // it (the rename of the bank manager's category boxes).
    static void RenameCategoryButton(int index, const QString &name);

    // The texts the status label shows after a click.
    static QString categoryStatus(const QString &caption, int count);
    static QString bankStatus(const QString &caption, int count);
    // The caption of a bank button: "U - 1" to "U - 4", "F - 1" to "F - 4".
    static QString bankCaption(int bank);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Paints row `row` of the list as the row style of the list's row height draws it.
    void drawRow(QPainter &g, const QRect &cell, int row, bool selected) const;

    std::array<ButC_Class *, CategoryButtons> m_ButC{};
    QLabel *m_Stat = nullptr;
    std::array<ButB_Class *, BankButtons> m_ButB{};
    List_Box_Class *m_PrCat = nullptr;
    // Which buttons have been set up: a button opens once, whether the view opened it or
    // its first showing did.
    std::array<bool, CategoryButtons> m_openC{};
    std::array<bool, BankButtons> m_openB{};
    NewLibrary_Module::ListRegistration m_viewModeListener;
};
