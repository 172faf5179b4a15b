#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

#include "controls/List_Box_Class.h"
#include "core/app/NewLibrary_Module.h"
#include "core/midi/TimerService.h"
#include "core/model/ProgramLayout.h"

class QMimeData;
class SingleShotTimer;

// The banks panel: the eight banks of the bank store side by side as eight lists, U1-U4 then
// F1-F4, each under its heading ("USER 1" ... "FACTORY 4"). Row r of list i is program r of
// bank i, painted from the store when the list paints it; the lists hold no program data.
// A click on a row selects that slot on the instrument; a click in a row's category zone
// offers the categories; rows drag between lists; an all-banks file dropped on the panel goes
// to the Bank Loader. The panel is 1910 pixels of lists wide whatever its own width: the
// banks view slides it sideways.
class BankLista_cont : public QWidget
{
    Q_OBJECT
public:

    static constexpr int ListCount = ProgramLayout::Banks;
    static constexpr int ListPitch = 240;
    static constexpr int ListWidth = 230;
    static constexpr int ListTop = 20;
    static constexpr int BottomMargin = 4;
    static constexpr int MinListHeight = 20;
    static constexpr int RowsPerList = ProgramLayout::ProgramsPerBank;
    // The text of the drags that start in this panel.
    static const QString DragTag;

    // A bank list of the panel: its index is its bank.
    class PgGridElement : public List_Box_Class
    {
    public:
        PgGridElement(int index, QWidget *parent) : List_Box_Class(parent), Index(index) {}
        const int Index;
    };

    // The exchange timer comes from timers.
    explicit BankLista_cont(QWidget *parent = nullptr, const TimerService &timers = TimerService::qt());
    ~BankLista_cont() override;

    SingleShotTimer &TimerEX() const { return *m_timerEX; }
    // The list of bank index (0-7); nullptr for any other index.
    List_Box_Class *PgGrid(int index) const;

    // The exchange timer's action: the echo window of a swap is over.
    void TimerEX_Action();

    // The lists' handlers, each with the list that raised the event and its index.
    void PgGrid_OpenMe(List_Box_Class &list, int index);
    int PgGrid_get_BankNo(List_Box_Class &list, int index, int row) const;
    int PgGrid_get_ProgNo(List_Box_Class &list, int index, int row) const;
    void PgGrid_ACTION(List_Box_Class &list, int index, int bank, int program);
    bool PgGrid_CellBackgroundPaint(List_Box_Class &list, int index, QPainter &g, int row, int column,
                                    const QRect &cell);
    bool PgGrid_CellTextPaint(List_Box_Class &list, int index, QPainter &g, int row, int column, const QRect &cell);
    void PgGrid_Pop_Menu(List_Box_Class &list, int index, int bank, int program, int x, int y);
    void PgGrid_Pop_Cat(List_Box_Class &list, int index, int bank, int program, int x, int y);
    bool PgGrid_DragRow(List_Box_Class &list, int index, QDrag &drag, int row);
    bool PgGrid_DragOver(List_Box_Class &list, int index, int x, int y, const QMimeData &data);
    void PgGrid_DropObject(List_Box_Class &list, int index, const QMimeData &data);

    // The panel's own events.
    void Event_Open();
    // A dropped file: an all-banks file goes to the Bank Loader; an empty path does nothing.
    void Event_DropObject(const QString &path);
    // Every key goes to the keyboard playing and shortcuts; none goes further.
    bool Event_KeyDown(const QKeyEvent &event);

    // Lays the lists out for a mode of 0 or more; a negative mode changes nothing.
    void setGridMode(int mode);
    // The lists' height: the panel's height less their top and a bottom margin, at least 20.
    int getGridH() const;
    void setGridHeight();
    // Shows each list that lies wholly inside the parent where the panel stands now, and hides
    // one that the parent's edge would cut (it shows whole once the panel slides to it).
    void showWholeLists();

    // One row drawn as the lists draw it (row below 0 or past the list's rows: black).
    static void drawRow(QPainter &g, const QRect &cell, int rowHeight, int bank, int row, int rowCount,
                        bool selected);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void PositionAllGrids();
    void routeEvents(PgGridElement &list);

    std::unique_ptr<SingleShotTimer> m_timerEX;
    std::array<PgGridElement *, ListCount> m_lists{};
    NewLibrary_Module::ListRegistration m_refresher;
    NewLibrary_Module::ListRegistration m_viewModeListener;
};
