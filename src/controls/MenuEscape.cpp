#include "controls/MenuEscape.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

namespace MenuEscape {

namespace {

class Watcher : public QObject
{
public:
    explicit Watcher(QMenuBar *bar) : QObject(bar), m_bar(bar) {}

    void watch(QMenu *menu)
    {
        menu->installEventFilter(this);
        connect(menu, &QMenu::aboutToShow, this, [this] {
            QWidget *focus = QApplication::focusWidget();
            if (focus && focus != m_bar && focus->window() == m_bar->window())
                m_before = focus;
            else
                m_before = nullptr;
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape
            && qobject_cast<QMenu *>(watched)) {
            // The menu closes and puts the bar into its keyboard mode while it handles the
            // key; once that is done, the keyboard goes back.
            QTimer::singleShot(0, this, [this] { giveKeyboardBack(); });
        }
        return false;
    }

private:
    void giveKeyboardBack()
    {
        if (!m_bar || QApplication::activePopupWidget())
            return; // another menu is open: the user is still in the menus
        QWidget *target = m_before ? m_before.data() : m_bar->window();
        QWidget *focus = QApplication::focusWidget();
        // The bar's losing the focus ends its keyboard mode and its highlight. Clearing the
        // highlight with setActiveAction(nullptr) instead would leave the bar in its open-menu
        // state: the pointer passing over another title would open that menu, and the click
        // on it would close it again.
        if (target && (!focus || focus == m_bar))
            target->setFocus(Qt::OtherFocusReason);
    }

    QPointer<QMenuBar> m_bar;
    QPointer<QWidget> m_before;
};

} // namespace

void install(QMenuBar *bar)
{
    if (!bar)
        return;
    auto *watcher = new Watcher(bar);
    for (QAction *action : bar->actions()) {
        if (QMenu *menu = action->menu())
            watcher->watch(menu);
    }
}

} // namespace MenuEscape
