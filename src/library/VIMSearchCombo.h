#pragma once

#include <QComboBox>
#include <QStringList>

#include <vector>

class SelectionPacer;

// The search box of the program search: an editable combo box whose list holds the trimmed
// layer-A names of the 1024 bank programs (U1 program 1 first, F4 program 128 last). A text
// that equals a listed name (letter case ignored; the first such row), or a row picked from
// the list, selects that program as the bank lists do.
class VIMSearchCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit VIMSearchCombo(QWidget *parent = nullptr);
    ~VIMSearchCombo() override;

    // Row j's tag: bank * 1000 + program.
    std::vector<int> ENO;
    // "4" after a fill with the bank programs, else empty: a found row is applied only then.
    QString SearchMode;
    // Row j's text.
    QStringList ITEMZ;
    // The last row's index: 1023 after a fill with the bank programs, -1 after an empty fill.
    int ListUBound = 0;

    // Fills the list: mode "4" lists the bank programs; any other mode leaves it empty.
    void PREPARESEARCH(const QString &mode);
    // The first row whose text equals the text (letter case ignored), -1 for none or an empty
    // text.
    int FindSelected(const QString &text) const;
    // Selects the row's program in the bank lists, sends it (bank select, program change,
    // program request) at the pace of the instrument's answers and raises FOUND; -1 does
    // nothing.
    void SEARCH(int row);
    // Opens the drop-down list on the row that the box's text names (FindSelected),
    // highlighted and scrolled into view; the text stays as typed and nothing is applied.
    void showPopup() override;
    // Closes the drop-down list (before the list hands on a pick).
    void hidePopup() override;

signals:
    void CHANGED();
    void Changing(int row);
    void FOUND(int bank, int program, const QString &name);
    // Return, Enter or Esc in the box, or Return or Enter in the open list.
    void CloseIt();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Event_TextChanged(const QString &text);
    void Event_Change(int row);
    void apply(int row);
    // Return or Enter with no row of the list taken: the row that the text names (a completion
    // shown in the field included), then the window closes.
    void takeText();

    // A row is being picked from the list: the text that the pick writes applies nothing.
    bool m_picking = false;
    // Return or Enter went to the open list: the pick it makes closes the window too.
    bool m_pickedByKey = false;
    SelectionPacer *m_pacer;
};
