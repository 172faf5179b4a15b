#pragma once

#include <QMainWindow>

// The main window until the editor window takes its place: the dark window with the
// application menu bar. Closing it asks before quitting and saves everything.
class MainWindowShell : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindowShell(QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
};

namespace Preferences_Module {

// Sizes and places the main window from the stored size (EditXBounds on the free area of its
// screen).
void set_EditXposition(QWidget *window);

} // namespace Preferences_Module
