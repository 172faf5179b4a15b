#pragma once

#include "controls/SingleWindow.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;

// The help window "VER 2 Global Settings": how the instrument's global parameters are set from
// its own front panel. The text can be edited but is never kept; the text area follows the
// window's size.
class Global_Setup : public QWidget, public SingleWindow<Global_Setup, WhenMade::Shown>
{
    Q_OBJECT
public:

    // The help text as laid out.
    static QString helpText();

    ~Global_Setup() override;

    QPlainTextEdit *EditField1() const { return m_EditField1; }
    QLabel *StaticText1() const { return m_StaticText1; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend SingleWindow;
    Global_Setup();

    QPlainTextEdit *m_EditField1 = nullptr;
    QLabel *m_StaticText1 = nullptr;
};
