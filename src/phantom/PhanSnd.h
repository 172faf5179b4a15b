#pragma once

#include "controls/SingleWindow.h"

#include <QMainWindow>

#include <functional>

class Menu_Phantom;
class Phantom_control;
class QAction;

// The "Phantom Banks" window: the phantom panel PCON filling it, and the menu bar Menu_Phantom,
// whose commands go to the phantom bank store. One window at a time: File > Close hides it (it
// keeps its mode and lists); the close box destroys it, and the next opening makes a new one,
// which starts with the phantom banks shown.
class PhanSnd : public QMainWindow, public SingleWindow<PhanSnd>
{
    Q_OBJECT
public:
    static constexpr int ContentWidth = 465;
    static constexpr int ContentHeight = 558;
    static constexpr int MinimumContentHeight = 64;

    // Makes (when needed) and shows the window, in front.
    static void showPhantomBanks();

    Phantom_control *PCON() const { return m_pcon; }
    Menu_Phantom *menu() const;

    // The item of that name (and index for the indexed names); nullptr when there is none.
    QAction *item(const QString &name, int index = -1) const;
    // Runs the handler of the item, as choosing it does. False when the item runs nothing, or
    // it (or a menu holding it) is hidden.
    bool runItem(const QString &name, int index = -1);

    // The ten items that change the collection: shown in phantom mode only.
    static const QStringList &collectionItems();

    void PCON_Switch_Panels();
    void ResizeMe();
    // Each time the window becomes active: the store takes this window's lists again (and
    // refills the bank list); in factory mode the factory bank shown is filled in again.
    void Event_Activate();

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

public:
    ~PhanSnd() override;

private:
    friend SingleWindow;
    PhanSnd();
    void AddMenuHandlers();
    void Event_Open();
    bool itemShown(const QAction *action) const;

    Phantom_control *m_pcon = nullptr;
    QHash<QString, std::function<void(int)>> m_handlers; // by lower-case item name
};
