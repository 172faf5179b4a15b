#pragma once

#include <QWidget>

#include <map>
#include <memory>

#include "controls/GeneratParClass.h"

class GF_CheckClass;
class LscrollClass;
class QlbBut;
class QTableWidget;
class QTableWidgetItem;

// The parameter exclusion panel: the generator's 158 entries with an exclude tick each, group
// boxes that switch whole groups of entries, two boxes that include layer A and layer B, and
// "Reset All". Every choice goes at once into the panel's own generator object, GEN_OBJ, which
// the hosting view breeds or morphs through.
//
// The host connects to OpenMe and Changed and then calls Event_Open (a panel shown before
// that opens itself). OpenMe comes once, after the list is filled; Changed once after each
// change the user makes. Ticks set by code (group boxes, "Reset All", LoadPref, the host's
// own defaults) never count as the user's.
class GenFilters_cont : public QWidget
{
    Q_OBJECT

public:
    explicit GenFilters_cont(QWidget *parent = nullptr);
    ~GenFilters_cont() override;

    // The generator object; it lives as long as the panel.
    GeneratParClass *GEN_OBJ() const { return m_gen.get(); }

    QTableWidget *PPGrid() const { return m_list; }
    LscrollClass *LS() const { return m_ls; }
    QlbBut *ResetBut() const { return m_reset; }
    // The group box or layer box of that index, nullptr when there is none.
    GF_CheckClass *EXCLF(int index) const;
    GF_CheckClass *INCLAY(int index) const;

    // Fills the list, includes both layers, raises OpenMe and binds the scroll bar. Once.
    void Event_Open();
    bool isOpen() const { return m_open; }

    // Ticks (or unticks) the exclusion of one entry from code: the row's tick and the filter
    // byte, without raising anything.
    void setExcluded(int entry, bool excluded);
    bool isTicked(int entry) const;
    // Records the box's byte and switches its group's entries.
    void ExcludeParameters(int boxIndex, int group, bool on);
    // The panel takes that height (10 or more) and the list follows it.
    void ResizeMe(int height);
    // Shows the generator's filter and group-box bytes as ticks. Raises nothing.
    void LoadPref();

    // What the user's actions do (also reached by clicks on the controls).
    void PPGrid_CellAction(int row, int column);
    void PPGrid_CellClick(int row, int column);
    void ResetBut_Changed();
    void EXCLF_Clicked(GF_CheckClass *box);
    void INCLAY_Clicked(GF_CheckClass *box);

signals:
    void OpenMe();
    void Changed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void SetParGrid();
    void setTick(int row, bool on);
    void syncBarToList();

    std::unique_ptr<GeneratParClass> m_gen;
    QTableWidget *m_list = nullptr;
    LscrollClass *m_ls = nullptr;
    QlbBut *m_reset = nullptr;
    std::map<int, GF_CheckClass *> m_exclf;
    std::map<int, GF_CheckClass *> m_inclay;
    bool m_open = false;
};
