#pragma once

#include <QDialog>

class EditX;
class QCheckBox;
class QLabel;
class QPushButton;

// The hint shown, modally, each time the user leaves the global settings view: changes sent to
// the instrument take effect only after its Global mode was entered and left on its panel.
// Ticking "Don't show this again " turns the hint off until the program ends.
class GlbWarning : public QDialog
{
    Q_OBJECT
public:
    explicit GlbWarning(QWidget *parent = nullptr);

    // Shows a new hint window modally over the parent and waits until it is closed.
    static void showHint(QWidget *parent);
    // Makes the main window show this hint over itself when its global settings view is left.
    static void install(EditX &window);

    QLabel *StaticText1() const { return m_StaticText1; }
    QCheckBox *CheckBox1() const { return m_CheckBox1; }
    QPushButton *PushButton1() const { return m_PushButton1; }

protected:
    // Escape does not close the hint: it has no cancel button.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void CheckBox1_Action(bool ticked);

    QLabel *m_StaticText1 = nullptr;
    QCheckBox *m_CheckBox1 = nullptr;
    QPushButton *m_PushButton1 = nullptr;
};
