#pragma once

#include "controls/GeneratorView.h"

#include <functional>
#include <map>

class ArrowButton;
class GeneticsList;
class GenFilters_cont;
class LedCheckClass;
class PadControl;
class QlbBut;
class QlbGridCont;
class V2_program;

// The "Program Genetics" view: parent 1 and parent 2 are picked in two pickers (each filled
// from a bank, the arpeggiator programs, a category or the last offspring), a breed button
// makes the exclusion panel's generator breed 128 offspring, which are listed in "The Kids".
// Choosing an offspring auditions it (it becomes the edit buffer and goes to the instrument);
// kept programs collect in "Top Offspring" (the arrow, or a drag onto that list). "Write" asks
// the instrument for its edit buffer and opens the Write Program dialog, "Add to Lib" the Add
// To Librarian dialog.
class SndMutCont : public GeneratorView
{
    Q_OBJECT

public:
    explicit SndMutCont(QWidget *parent = nullptr);
    ~SndMutCont() override;

    // The offspring row and the top offspring row last chosen.
    qint64 kdrow = 0;
    qint64 torow = 0;
    // "Auto Audition": a chosen row or parent is sent to the instrument while it is true.
    bool AutoSend = true;

    // ---- Controls ----
    GenFilters_cont *GFT() const { return m_gft; }
    GeneratParClass *GEN_OBJ() const override;
    void LoadPref() override;
    QlbBut *BUT_M(int index) const;
    QlbBut *BUT_D(int index) const;
    QlbBut *ButGen(int index) const;
    QlbBut *BUT_ADD() const { return m_add; }
    QlbBut *BUT_WRITE() const { return m_write; }
    QlbGridCont *PrGM() const { return m_prgm; }
    QlbGridCont *PrGD() const { return m_prgd; }
    QlbBut *BUT_CT() const { return m_clear; }
    PadControl *PadC() const override { return m_pad; }
    ArrowButton *AButton() const { return m_arrow; }
    GeneticsList *List_Kids() const { return m_kids; }
    GeneticsList *Top_List() const { return m_top; }
    LedCheckClass *AutoD() const { return m_auto; }

    // ---- The view's operations ----
    void OpenMe() override;
    // Breeds with mode 0 "Mix", 1 "Morph", 2 "Mutate" or 3 "Random" from the two picked
    // parents and lists the 128 offspring.
    void Generate(qint64 mode);
    // Appends a copy of a complete program to the top offspring and their list. Always false.
    bool AddToTopOf(const V2_program &program);
    void SetSize();
    void setBounds(int left, int top, int width, int height) override;

    // True while a breeding fills the offspring; requests that come meanwhile are refused.
    bool breeding() const { return m_breeding; }

    // ---- Handlers ----
    void BUT_M_Changed(int index);
    void BUT_D_Changed(int index);
    void ButGen_Changed(int index);
    void BUT_ADD_Changed();
    void BUT_WRITE_Changed();
    QString PrGM_GetCaption(qint64 row, qint64 column) const;
    QString PrGD_GetCaption(qint64 row, qint64 column) const;
    void PrGM_ValueChanged(qint64 row);
    void PrGD_ValueChanged(qint64 row);
    void BUT_CT_Changed();
    void AButton_Action();
    void List_Kids_ACTION(int row);
    void Top_List_ACTION(int row);
    void AutoD_Clicked();
    // File > Quit while the view holds the focus: the view hides, and the main window's own
    // Quit follows (false).
    bool _FileQuit_Action();

    // The programs the lists show, as the drag manager takes them: offspring row and top
    // offspring row (nullptr past the end or for an empty offspring).
    static const V2_program *Kid(qint64 row);
    static const V2_program *TopKid(qint64 row);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void sourceChosen(QlbGridCont *grid, int index);
    void parentPicked(const QlbGridCont *grid, qint64 row);
    void audition(const V2_program &program);
    void setBreedingControls(bool enabled);

    GenFilters_cont *m_gft = nullptr;
    std::map<int, QlbBut *> m_butM;
    std::map<int, QlbBut *> m_butD;
    std::map<int, QlbBut *> m_gen;
    QlbBut *m_add = nullptr;
    QlbBut *m_write = nullptr;
    QlbGridCont *m_prgm = nullptr;
    QlbGridCont *m_prgd = nullptr;
    QlbBut *m_clear = nullptr;
    PadControl *m_pad = nullptr;
    ArrowButton *m_arrow = nullptr;
    GeneticsList *m_kids = nullptr;
    GeneticsList *m_top = nullptr;
    LedCheckClass *m_auto = nullptr;
    bool m_breeding = false;
};
