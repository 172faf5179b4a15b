#pragma once

#include <QDialog>

#include <array>
#include <functional>

class QLabel;
class QPushButton;

// The question box: a small modal window with up to three answers, Cancel (0), OK (1) and
// NO (2). It can be left only through one of its visible buttons: no close box, and Escape
// does nothing.
class MesQ : public QDialog
{
    Q_OBJECT
public:
    explicit MesQ(QWidget *parent = nullptr);

    QLabel *label() const { return m_label; }
    // The button whose answer is index: 0 Cancel, 1 OK, 2 NO.
    QPushButton *cmdOK(int index) const { return m_buttons.at(size_t(index)); }
    // The index of the button pressed last: 0 Cancel, 1 OK, 2 NO (0 before any press).
    int answer() const { return m_answer; }

    // Lets the box grow down to show the label's whole text (its width stays), the buttons
    // below it; beyond the screen's height the text scrolls. Call once the text is set.
    void growToText();
    // The height the label's text takes at that width.
    int textHeight(int width) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void cmdOK_Action(int index);

    QLabel *m_label;
    std::array<QPushButton *, 3> m_buttons{};
    bool m_answered = false;
    int m_answer = 0;
};

namespace ZZZZZ {

// The answer of the question box, valued as the index of its button.
enum class Answer { Cancel = 0, OK = 1, NO = 2 };

// How the box meets a long question: Fixed keeps its size and shows the lines that fit;
// FitText grows the box to the whole text (MesQ::growToText).
enum class BoxSize { Fixed, FitText };

// Asks the question and returns the answer once a button was pressed (the box's button also
// leaves it in Declaration_Module::OKSelect). With every button hidden the OK button still
// shows, so the box can always be answered.
[[nodiscard]] Answer MOKBox(const QString &text, bool showCancel, bool showOK, bool showNO,
                            BoxSize size = BoxSize::Fixed);

// Tests answer the box in place of a person: the hook runs once the box is showing, inside its
// modal loop, and presses a button (or a key). An empty function restores normal use.
using MOKBoxHook = std::function<void(MesQ &box)>;
void setMOKBoxHook(MOKBoxHook hook);

} // namespace ZZZZZ
